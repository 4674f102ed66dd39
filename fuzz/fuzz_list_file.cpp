// The list file reader, from the file's bytes: ListFile::entries must give the non-empty lines
// that TextFile::splitLines finds in the decoded bytes; the bytes a write would put in the
// file hold those lines with CR LF and read again as the same list.

#include "FuzzCheck.h"

#include "core/TextFile.h"
#include "ledger/ListFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList expected =
        TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Skip);

    const QStringList entries = ListFile::entries(input);
    FUZZ_EQUAL(entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        FUZZ_EQUAL(entries.at(i), expected.at(i));

    const QByteArray written = TextFile::encodeLines(entries);
    FUZZ_EQUAL(written, TextFile::encodeLines(expected));
    FUZZ_CHECK(ListFile::entries(written) == expected);
    return 0;
}
