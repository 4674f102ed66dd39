// The QIF statement reader, from the file's bytes, with each order of day and month.
#include "StatementCheck.h"

#include "bankimport/QifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const Statement guessed = QifReader::read(input);
    Fuzz::checkStatement(input, guessed);
    const Statement monthFirst = QifReader::read(input, StatementText::DateOrder::MonthFirst);
    Fuzz::checkStatement(input, monthFirst);
    // The order chosen only matters where the dates leave it open.
    if (guessed.ok() && !guessed.ambiguousDates)
        FUZZ_CHECK(monthFirst.ok() && monthFirst.lines.size() == guessed.lines.size());
    return 0;
}
