// The OFX statement reader (our scan, then libofx on a private copy), from the file's bytes.
#include "StatementCheck.h"

#include "bankimport/OfxReader.h"

// libofx itself keeps a few objects of some malformed files it gives up on (its own
// allocations, freed by no call of its interface): that is the library's, not ours, and is
// not reported. A leak of anything this program allocates still fails the run.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libofx.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    Fuzz::checkStatement(input, OfxReader::read(input));
    return 0;
}
