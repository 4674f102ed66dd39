// The list file reader, through a file: ListFile::read must give the non-empty lines that
// TextFile::splitLines finds in the decoded bytes; written back, the file holds those lines
// with CR LF and reads again as the same list.

#include "FuzzCheck.h"

#include "core/TextFile.h"
#include "ledger/ListFile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray readRaw(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FUZZ_CHECK(folder().isValid());
    const QString path = folder().filePath(QStringLiteral("Libell.dat"));
    const QString copy = folder().filePath(QStringLiteral("Categ.dat"));
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList expected =
        TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Skip);

    writeRaw(path, input);
    const QStringList entries = ListFile::read(path);
    FUZZ_EQUAL(entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        FUZZ_EQUAL(entries.at(i), expected.at(i));

    FUZZ_CHECK(ListFile::write(copy, entries));
    const QByteArray written = readRaw(copy);
    FUZZ_EQUAL(written, TextFile::encodeLines(expected));
    FUZZ_CHECK(ListFile::read(copy) == expected);
    // The same entries again: the file already holds them.
    FUZZ_CHECK(ListFile::writeIfChanged(copy, expected));
    FUZZ_EQUAL(readRaw(copy), written);
    return 0;
}
