// The list file reader, through a file: ListFile::read must give the non-empty lines that
// TextFile::splitLines finds in the decoded bytes; written back, the file holds those lines
// with CR LF and reads again as the same list.

#include "FuzzCheck.h"
#include "FuzzFiles.h"

#include "core/TextFile.h"
#include "ledger/ListFile.h"

#include <QFile>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FUZZ_CHECK(Fuzz::folder().isValid());
    const QString path = Fuzz::folder().filePath(QStringLiteral("Libell.dat"));
    const QString copy = Fuzz::folder().filePath(QStringLiteral("Categ.dat"));
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList expected =
        TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Skip);

    Fuzz::writeRaw(path, input);
    const QStringList entries = ListFile::read(path);
    FUZZ_EQUAL(entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        FUZZ_EQUAL(entries.at(i), expected.at(i));

    FUZZ_CHECK(ListFile::write(copy, entries));
    const QByteArray written = Fuzz::readRaw(copy);
    FUZZ_EQUAL(written, TextFile::encodeLines(expected));
    FUZZ_CHECK(ListFile::read(copy) == expected);
    // The same entries again: the file already holds them.
    FUZZ_CHECK(ListFile::writeIfChanged(copy, expected));
    FUZZ_EQUAL(Fuzz::readRaw(copy), written);
    return 0;
}
