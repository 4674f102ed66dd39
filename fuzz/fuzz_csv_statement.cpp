// The CSV statement reader, from the file's bytes: the columns its header suggests, and any
// layout text read back from the options as it was written.
#include "StatementCheck.h"

#include "bankimport/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const CsvLayout layout = CsvReader::guess(input);
    FUZZ_CHECK(CsvLayout::fromText(layout.toText()) == layout);
    Fuzz::checkStatement(input, CsvReader::read(input, layout));
    // The bytes taken as a layout kept in the options: refused, or read back as written.
    if (const std::optional<CsvLayout> kept = CsvLayout::fromText(QString::fromUtf8(input))) {
        FUZZ_CHECK(CsvLayout::fromText(kept->toText()) == kept);
        Fuzz::checkStatement(input, CsvReader::read(input, *kept));
    }
    return 0;
}
