// The book's operations of the archive, the backup and the review: copies to a drive
// outside the data folder, the removal of old lines, an archive shown read-only.
#include "Book.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int NoSource = 53;
constexpr int VolumeFull = 61;
constexpr int OtherFailure = 75;
constexpr int NoFolder = 76;

// What a copy left under its temporary name when the program was stopped or the volume
// pulled out: never a file of the user's.
QString partName(const QString &name)
{
    return u'.' + name + QStringLiteral(".tirelyx-part");
}

void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

Book::CopyOut failure(int number, const QString &why)
{
    return {false, number, why};
}

int numberOf(int error)
{
    return error == ENOSPC || error == EDQUOT ? VolumeFull : OtherFailure;
}

// Writes every byte of `source` into `fd`, synced; the errno of the first failure, or 0.
int copyInto(QFile &source, int fd)
{
    // In the kernel where it can: no pass of the bytes through the program.
    const int from = source.handle();
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, fd, nullptr, 1 << 30, 0);
        if (n > 0)
            continue;
        if (n == 0)
            return ::fdatasync(fd) == 0 ? 0 : errno;
        if (errno == EINTR)
            continue;
        // Across file systems on older kernels, or where the file system refuses it: the
        // bytes go through the program, from where the kernel stopped.
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
            return errno;
        break;
    }
    if (!source.seek(::lseek(from, 0, SEEK_CUR)))
        return EIO;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(chunk.data(), chunk.size());
        if (n < 0)
            return EIO;
        if (n == 0)
            break;
        const char *at = chunk.constData();
        qint64 left = n;
        while (left > 0) {
            const ssize_t written = ::write(fd, at, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            at += written;
            left -= written;
        }
    }
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

} // namespace

Book::CopyOut Book::copyOut(const QString &relative, const QString &targetFolder) const
{
    const QString sourcePath = m_dir.path(relative);
    const QString name = QFileInfo(relative).fileName();
    QFile source(sourcePath);
    if (!QFileInfo(sourcePath).isFile() ||
        !source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(NoSource, QStringLiteral("le fichier ") + sourcePath +
                                     QStringLiteral(" est introuvable ou illisible"));
    if (!QFileInfo(targetFolder).isDir()) {
        // The drive's own folder is made, never the folders above it: a volume that is not
        // mounted must not be stood in for by a folder of the system disk.
        if (!QFileInfo(QFileInfo(targetFolder).absolutePath()).isDir() ||
            !QDir().mkdir(targetFolder))
            return failure(NoFolder, QStringLiteral("le dossier ") + targetFolder +
                                         QStringLiteral(" ne peut pas être créé"));
        syncFolder(QFileInfo(targetFolder).absolutePath());
    }
    const QString part = QDir(targetFolder).filePath(partName(name));
    const QString target = QDir(targetFolder).filePath(name);
    const QByteArray partPath = QFile::encodeName(part);
    const int fd = ::open(partPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure(numberOf(errno), QStringLiteral("le fichier ") + target +
                                            QStringLiteral(" ne peut pas être écrit"));
    const int error = copyInto(source, fd);
    if (::close(fd) != 0 || error != 0) {
        ::unlink(partPath.constData());
        return failure(numberOf(error), QStringLiteral("le fichier ") + target +
                                            QStringLiteral(" n'a pas pu être écrit en entier"));
    }
    if (::rename(partPath.constData(), QFile::encodeName(target).constData()) != 0) {
        const int renameError = errno;
        ::unlink(partPath.constData());
        return failure(numberOf(renameError), QStringLiteral("le fichier ") + target +
                                                  QStringLiteral(" ne peut pas être remplacé"));
    }
    syncFolder(targetFolder);
    return {};
}

QStringList Book::filesOf(const QString &relativeFolder) const
{
    const QDir folder(m_dir.path(relativeFolder));
    return folder.entryList(QDir::Files, QDir::Name);
}

qsizetype Book::removeLinesBefore(qint64 dayNumber)
{
    if (!m_sheetOpen)
        return -1;
    const qsizetype removed = m_sheet.removeWhere([this, dayNumber](qsizetype i) {
        const std::optional<qint64> day = m_sheet.dayNumber(i);
        return day && *day < dayNumber;
    });
    if (removed > 0) {
        openSheetEdited();
        findDamagedLines();
        hintGesture(QStringLiteral("archivage de ") + m_account);
        noteSheetReplaced();
    }
    return removed;
}

void Book::showArchive(const Sheet &sheet)
{
    Batch batch(*this);
    setAccount(archivesMarker());
    m_sheet = sheet;
    findDamagedLines();
    // Whatever it holds, it is no sheet of this folder: nothing may write it back.
    m_sheetOpen = false;
    openSheetEdited();
    noteSheetReplaced();
}
