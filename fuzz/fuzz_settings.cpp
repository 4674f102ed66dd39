// The settings reader: whatever REruz.ini holds, the record is its first 19 lines (empty
// ones included) completed with the default lines; loaded from the file it is the same, and
// saved then loaded again it does not change.

#include "FuzzCheck.h"
#include "FuzzFiles.h"

#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/TextFile.h"

#include <QFile>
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
    FUZZ_CHECK(Fuzz::folder().isValid());
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList expected =
        expectedRecord(TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Keep));

    Settings assigned;
    assigned.assign(TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Keep));
    checkRecord(assigned, expected);

    const AppDir dir(Fuzz::folder().path());
    const QString path = dir.path(DataFiles::settings());
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input) == input.size());
    }
    Settings loaded;
    FUZZ_CHECK(loaded.load(dir));
    checkRecord(loaded, expected);

    FUZZ_CHECK(loaded.save(dir));
    FUZZ_EQUAL(Fuzz::readRaw(path), TextFile::encodeLines(expected));
    Settings again;
    FUZZ_CHECK(again.load(dir));
    checkRecord(again, expected);
    return 0;
}
