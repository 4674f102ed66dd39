/*
 * Takes dated copies of the data files, lists them, thins them out and sums up their contents. A
 * copy is a folder named after its time; take() builds it under a ".partial-" name and renames it
 * at the end, and removeCopy() goes the opposite way, so a folder with a dated name was complete
 * when it got that name. Whatever a stop leaves under the partial prefix is cleared by
 * removePartial(). The names are the only index: nothing is held in memory, and their order is the
 * order of time.
 */
#include "KeptCopies.h"

#include "DataFolder.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "ledger/AccountList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeptCopies {

namespace {

// Year first and fixed widths, so that sorting by name sorts by time. Both nameFor() and timeOf()
// use it, and the pattern in isCopyName() must change with it.
const QString NameFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");

QString partialPrefix()
{
    return QStringLiteral(".partial-");
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// lstat looks at the name itself, so a link to a folder is not a plain folder. This keeps copying
// and removal from working through a link into some other place.
bool isPlainFolder(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// On failure errno says why.
bool makeOwnFolder(const QString &path)
{
    if (::mkdir(native(path).constData(), 0700) == 0)
        return true;
    // The error is saved because the lstat in isPlainFolder() may overwrite errno, which
    // folderNotMade() needs afterwards.
    const int error = errno;
    if (error == EEXIST && isPlainFolder(path))
        return true;
    errno = error;
    return false;
}

// A new or renamed entry is recorded in its folder, so the folder must be synced for it to survive
// a power cut. This is best effort: a failure is not reported.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    // The bound is 26 + 26 + 10 = 62 characters, which leaves out the string's closing zero.
    for (int i = 0; i < 6; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return text;
}

// write may take fewer bytes than offered, so the loop moves on by what was taken. A signal only
// causes a retry; a result of 0 counts as failure, which also prevents an endless loop.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The bytes of `in` into `out`, a new file: in the kernel where it can, else through a
// buffer. Not synced one by one: that would make the day's first change wait for the disk
// (four times a plain copy); the renames keep a stopped program from leaving half a copy.
bool copyInto(int in, int out)
{
    struct stat st;
    if (::fstat(in, &st) != 0)
        return false;
    off_t left = st.st_size;
    while (left > 0) {
        // Null offsets make the call use and advance both files' own positions. If it stops after
        // 3 MB of 5, the read loop below therefore goes on at 3 MB, with nothing lost or doubled.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // An error and an early end of file both leave here; the buffered loop tells them apart,
        // as its read then fails or returns 0.
        if (n <= 0)
            break;
        left -= n;
    }
    if (left > 0) {
        // A file system that copies nothing in the kernel: the rest through a buffer.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                break;
            if (!writeAll(out, buffer, n))
                return false;
        }
    }
    return true;
}

// Copies to a temporary name beside the target, then renames it: the target is whole or
// absent.
bool copyFile(const QString &from, const QString &to)
{
    // O_NOFOLLOW refuses a link that has taken the file's place since the files were listed.
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    const QString temporary = to + u'.' + randomLetters();
    // O_EXCL makes an existing name a failure instead of overwriting it, and 0600 keeps the copy
    // to its owner from the first byte.
    const int out =
        ::open(native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    const bool copied = copyInto(in, out);
    ::close(in);
    // The result of close counts, since some file systems report a failed write only then.
    const bool closed = ::close(out) == 0;
    if (copied && closed && ::rename(native(temporary).constData(), native(to).constData()) == 0)
        return true;
    ::unlink(native(temporary).constData());
    return false;
}

QString failed(const QString &why)
{
    return QStringLiteral("La copie automatique des comptes n'a pas pu être faite : ") + why + u'.';
}

// The copy leaves its name for a temporary one before it is emptied: a stop halfway never
// leaves half a copy under a copy's name.
void removeCopy(const QString &copies, const QString &name)
{
    const QString doomed = QDir(copies).filePath(partialPrefix() + randomLetters());
    if (::rename(native(QDir(copies).filePath(name)).constData(), native(doomed).constData()) != 0)
        return;
    // The rename should reach the disk before the emptying starts; otherwise a power cut could
    // bring back the dated name over a half-emptied folder.
    syncFolder(copies);
    QDir(doomed).removeRecursively();
}

// Why a folder could not be made, as the user can act on it.
QString whyNotMade(int error, const QString &path)
{
    // EEXIST comes here only when the name is not a real folder, as makeOwnFolder() accepts one.
    // An error not listed gives an empty text, and folderNotMade() then leaves out the
    // parentheses.
    switch (error) {
    case EEXIST: {
        struct stat st;
        if (::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return QStringLiteral("un lien porte déjà ce nom");
        return QStringLiteral("un fichier porte déjà ce nom");
    }
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("le dossier qui le contient est protégé en écriture");
    default:
        return {};
    }
}

QString folderNotMade(const QString &path, int error)
{
    const QString why = whyNotMade(error, path);
    return failed(QStringLiteral("le dossier ") + path + QStringLiteral(" ne peut pas être créé") +
                  (why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')'));
}

// Gives paths relative to the folder: the settings file first if wanted, then "subfolder/name" for
// the files of the two data folders, sorted within each. Links are passed over at both levels, and
// so are temporaries of interrupted saves.
QStringList filesOf(const QString &folder, bool withSettings)
{
    const AppDir dir(folder);
    QStringList files;
    if (withSettings) {
        const QFileInfo settings(dir.path(DataFiles::settings()));
        if (settings.isFile() && !settings.isSymLink())
            files.append(settings.fileName());
    }
    for (const QString &sub : {DataFiles::listFolder(), DataFiles::sheetFolder()}) {
        const QString path = dir.path(sub);
        if (!isPlainFolder(path))
            continue;
        const QString spelled = QFileInfo(path).fileName();
        const QStringList names =
            QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString &name : names)
            if (!DataFolder::isTemporaryName(name))
                files.append(spelled + u'/' + name);
    }
    return files;
}

// Counts lines that hold something: "a", an empty line and "b" give 2, with or without a line end
// after "b". An unreadable file gives -1, to be told from an empty one, which gives 0.
qsizetype countLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qsizetype lines = 0;
    // Kept outside the chunk loop, so a line that crosses a boundary between two chunks counts
    // once.
    bool inLine = false;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 20);
        if (chunk.isEmpty())
            break;
        for (const char c : chunk) {
            if (c == '\n') {
                lines += inLine ? 1 : 0;
                inLine = false;
            } else if (c != '\r') {
                inLine = true;
            }
        }
    }
    return lines + (inLine ? 1 : 0);
}

} // namespace

QString copiesFolder(const QString &dataFolder)
{
    return AppDir(dataFolder).path(DataFiles::copiesFolder());
}

QString folderOf(const QString &dataFolder, const QString &name)
{
    return QDir(copiesFolder(dataFolder)).filePath(name);
}

QString nameFor(const QDateTime &when)
{
    return when.toString(NameFormat);
}

// The pattern checks the shape and timeOf() the date: "2024-02-30 10-00-00" has the right shape
// but is no real day, and is refused.
bool isCopyName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}$"));
    return pattern.match(name).hasMatch() && timeOf(name).isValid();
}

QDateTime timeOf(const QString &name)
{
    return QDateTime::fromString(name, NameFormat);
}

// "2024-03-05 14-07-09" becomes "05/03/2024 à 14:07:09". The name should have passed isCopyName(),
// since an invalid time formats as empty text.
QString caption(const QString &name)
{
    const QDateTime when = timeOf(name);
    return when.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
           when.toString(QStringLiteral("HH:mm:ss"));
}

// Oldest first, which removeBeyondKept() relies on. Folders with other names are left out, so they
// are neither offered nor deleted as copies.
QStringList list(const QString &dataFolder)
{
    const QString copies = copiesFolder(dataFolder);
    if (!isPlainFolder(copies))
        return {};
    QStringList names;
    const QStringList entries =
        QDir(copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : entries)
        if (isCopyName(name))
            names.append(name);
    return names;
}

bool hasCopyOf(const QString &dataFolder, const QDate &day)
{
    const QString prefix = day.toString(QStringLiteral("yyyy-MM-dd "));
    const QStringList names = list(dataFolder);
    return std::any_of(names.cbegin(), names.cend(),
                       [&prefix](const QString &name) { return name.startsWith(prefix); });
}

QStringList dataFiles(const QString &folder)
{
    return filesOf(folder, true);
}

// The settings file is left out here, though dataFiles() puts it into each copy.
QStringList restoredFiles(const QString &folder)
{
    return filesOf(folder, false);
}

void removePartial(const QString &dataFolder)
{
    const QString copies = copiesFolder(dataFolder);
    if (!isPlainFolder(copies))
        return;
    const QStringList entries = QDir(copies).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        if (!name.startsWith(partialPrefix()))
            continue;
        const QString path = QDir(copies).filePath(name);
        // Only a real folder is emptied. Anything else under the prefix is removed as a single
        // entry, so a link goes without its target being touched.
        if (isPlainFolder(path))
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

// Either the new copy's name comes back with no error, or an empty name with the reason. Each
// failure after the partial folder is made removes that folder again, so existing copies are never
// affected.
Taken take(const QString &dataFolder, const QDateTime &when)
{
    const QString copies = copiesFolder(dataFolder);
    if (!makeOwnFolder(copies))
        return {{}, folderNotMade(copies, errno)};
    removePartial(dataFolder);
    QDateTime at = when;
    // Two copies within one second would share a name: if 10-00-00 is taken, the new one becomes
    // 10-00-01, and so on to the first free second.
    while (QFileInfo::exists(folderOf(dataFolder, nameFor(at))))
        at = at.addSecs(1);
    const QString name = nameFor(at);
    const QString partial = QDir(copies).filePath(partialPrefix() + randomLetters());
    if (!makeOwnFolder(partial))
        return {{},
                failed(QStringLiteral("le dossier ") + copies +
                       QStringLiteral(" est protégé en écriture ou le disque est plein"))};
    const QStringList files = dataFiles(dataFolder);
    QStringList folders;
    for (const QString &relative : files) {
        const QString folder = QFileInfo(relative).path();
        // A file at the top, such as the settings, has "." as its path and needs no folder. Others
        // get theirs before their first file is copied.
        if (folder != u'.' && !folders.contains(folder)) {
            if (!makeOwnFolder(QDir(partial).filePath(folder))) {
                QDir(partial).removeRecursively();
                return {{}, failed(QStringLiteral("le disque est plein"))};
            }
            folders.append(folder);
        }
        if (!copyFile(AppDir(dataFolder).path(relative), QDir(partial).filePath(relative))) {
            QDir(partial).removeRecursively();
            return {{},
                    failed(QStringLiteral("le fichier ") + relative +
                           QStringLiteral(" n'a pas pu être copié (illisible, ou disque "
                                          "plein)"))};
        }
    }
    // From the inside out: the entries of the subfolders, then those of the partial folder, are
    // synced before the rename gives the copy its final name, and the rename itself is synced
    // last.
    for (const QString &folder : std::as_const(folders))
        syncFolder(QDir(partial).filePath(folder));
    syncFolder(partial);
    if (::rename(native(partial).constData(), native(folderOf(dataFolder, name)).constData()) !=
        0) {
        QDir(partial).removeRecursively();
        return {{}, failed(QStringLiteral("le dossier de la copie n'a pas pu être nommé"))};
    }
    syncFolder(copies);
    return {name, {}};
}

void removeBeyondKept(const QString &dataFolder, const QStringList &keep)
{
    const QString copies = copiesFolder(dataFolder);
    QStringList names = list(dataFolder);
    // A copy kept aside counts among the copies kept.
    qsizetype room = Kept;
    // Only names that are really in the list reduce the room, so an unknown or repeated name costs
    // nothing. Taking them out of the list also protects them from the loop below.
    for (const QString &name : keep)
        if (names.removeOne(name))
            --room;
    // Removal starts at the oldest: with five names left and room for three, i takes 0 and 1, and
    // the three newest stay.
    for (qsizetype i = 0; i + room < names.size(); ++i)
        removeCopy(copies, names.at(i));
}

Summary summaryOf(const QString &dataFolder, const QString &name)
{
    Summary summary;
    const AppDir copy(folderOf(dataFolder, name));
    const AccountList::Loaded loaded = AccountList::load(copy);
    // Only a failed read ends the summary, with an error and no accounts; any other status goes on
    // with the names that were loaded.
    if (loaded.status == TextFile::Bytes::Status::Failed) {
        summary.error = loaded.error;
        return summary;
    }
    for (const QString &account : loaded.list.names) {
        const QString sheet = copy.sheetPath(account);
        // An account whose sheet is not a regular file held by the copy is still listed, with -1
        // in place of a line count.
        summary.accounts.append(
            {account, copy.holds(sheet) && QFileInfo(sheet).isFile() ? countLines(sheet) : -1});
    }
    return summary;
}

} // namespace KeptCopies
