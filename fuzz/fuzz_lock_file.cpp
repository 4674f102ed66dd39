// The instance lock of the data folder over whatever its lock file holds. The lock file is
// read by Qt's QLockFile from the file itself, so the input goes through the scratch folder.
// Whatever it holds, the folder is either taken, with this process's number then written in
// the lock, or refused as open elsewhere, and only to a lock whose first line is a process
// number (a plain reading of it here); let go, the lock leaves nothing behind.

#include "FuzzCheck.h"
#include "FuzzFiles.h"

#include "app/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <cctype>

namespace {

// Whether the text is a process number as a lock file holds it: blanks, an optional plus
// sign and digits (leading zeros allowed), greater than zero; read as a C string, so up to a
// NUL byte.
bool processNumber(QByteArray line)
{
    if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
        line.truncate(nul);
    line.replace('\r', QByteArray());
    line = line.trimmed();
    if (line.startsWith('+'))
        line.remove(0, 1);
    // Leading zeros do not count: "0000003181795956718722492" is a number that fits.
    while (line.size() > 1 && line.startsWith('0'))
        line.remove(0, 1);
    if (line.isEmpty() || line.size() > 19)
        return false;
    for (char c : line)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return line.toLongLong() > 0;
}

// The first line, or the whole input when it has no line end; a reader that drops the last
// character of a line it takes for one is allowed for.
bool firstLineNamesAProcess(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray line = end < 0 ? bytes : bytes.left(end);
    return processNumber(line) || processNumber(line.chopped(line.isEmpty() ? 0 : 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FUZZ_CHECK(Fuzz::folder().isValid());
    const QString folder = Fuzz::folder().path();
    const QString lockPath = QDir(folder).filePath(QStringLiteral(".tirelyx.lock"));
    const QByteArray input = Fuzz::bytes(data, size);
    Fuzz::writeRaw(lockPath, input);
    {
        DataFolder::Lock lock = DataFolder::lock(folder);
        if (lock.file) {
            FUZZ_CHECK(lock.error.isEmpty());
            qint64 pid = 0;
            QString host, application;
            FUZZ_CHECK(QLockFile(lockPath).getLockInfo(&pid, &host, &application));
            FUZZ_EQUAL(pid, QCoreApplication::applicationPid());
        } else {
            FUZZ_CHECK(lock.error.startsWith(QStringLiteral("Tirelyx est déjà ouvert")));
            FUZZ_CHECK(firstLineNamesAProcess(input));
            QFile::remove(lockPath);
        }
    }
    FUZZ_CHECK(!QFile::exists(lockPath));
    FUZZ_EQUAL(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
        qsizetype(0));
    return 0;
}
