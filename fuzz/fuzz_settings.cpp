// The settings reader, from the file's bytes: whatever REruz.ini holds, the record is its
// first 19 lines (empty ones included) completed with the default lines; the bytes a save
// would write read again as the same record.

#include "FuzzCheck.h"

#include "app/Settings.h"
#include "core/TextFile.h"

#include <QStringList>

namespace {

QStringList expectedRecord(const QStringList &read)
{
    QStringList record = Settings::defaultLines();
    for (qsizetype i = 0; i < Settings::LineCount && i < read.size(); ++i)
        record[i] = read.at(i);
    return record;
}

void checkRecord(const Settings &settings, const QStringList &expected)
{
    FUZZ_EQUAL(settings.lines().size(), qsizetype(Settings::LineCount));
    for (int i = 0; i < Settings::LineCount; ++i) {
        FUZZ_EQUAL(settings.line(i), expected.at(i));
        FUZZ_EQUAL(Settings::readBool(settings.line(i)), expected.at(i) == QLatin1String("Vrai"));
    }
    FUZZ_EQUAL(settings.line(-1), QString());
    FUZZ_EQUAL(settings.line(Settings::LineCount), QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList expected =
        expectedRecord(TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Keep));

    Settings assigned;
    assigned.assign(TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Keep));
    checkRecord(assigned, expected);

    Settings loaded;
    loaded.assignBytes(input);
    checkRecord(loaded, expected);

    const QByteArray saved = TextFile::encodeLines(loaded.lines());
    FUZZ_EQUAL(saved, TextFile::encodeLines(expected));
    Settings again;
    again.assignBytes(saved);
    checkRecord(again, expected);
    return 0;
}
