/*
 * Settles which data folder is used, makes it, guards it with a lock file and keeps its
 * permissions and leftovers in order. The steps depend on each other: choose() gives an absolute
 * path, prepare() must have made the folder before lock() can write a file inside it, and
 * removeStaleTemporaries() needs a time taken from a lock already held. The functions share no
 * state in memory; the lock belongs to whoever holds the returned pointer, and destroying it frees
 * the folder. Failures come back as French texts or lists, not as exceptions.
 */
#include "DataFolder.h"

#include "CommandLine.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>

namespace DataFolder {

Choice choose(const QStringList &arguments, const QString &defaultFolder)
{
    const CommandLine::Request request = CommandLine::parse(arguments);
    if (request.action == CommandLine::Request::Action::Refused)
        return {{}, request.text.trimmed()};
    // The third member records whether the path came from the command line; the error returns
    // leave it false.
    Choice choice{
        request.appDir.isEmpty() ? defaultFolder : request.appDir, {}, !request.appDir.isEmpty()};
    if (choice.path.isEmpty())
        return {{}, QStringLiteral("Aucun dossier de données n'a été trouvé.")};
    // A relative path is fixed against the current directory now, so a later change of directory
    // cannot move the data.
    choice.path = QDir(choice.path).absolutePath();
    return choice;
}

// A folder already there keeps its permissions, which are privacyWarning()'s concern. When parents
// are missing too, mkpath makes them all, but only the last folder is set to 0700. A failure to
// set the mode counts as a failure even though the folder then exists.
bool prepare(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

QString creationQuestion(const QString &path)
{
    return QStringLiteral("Le dossier de données ") + path +
           QStringLiteral(" n'existe pas.\nVoulez-vous le créer et y commencer vos comptes ?");
}

namespace {

QString lockName()
{
    return QStringLiteral(".tirelyx.lock");
}

QString heldByAnother(const QString &path, const QString &host)
{
    // The computer is named only when the lock was written on another one, as can happen with a
    // shared folder; an unknown host is treated as this one.
    const QString where =
        host.isEmpty() || host == QSysInfo::machineHostName()
            ? QString()
            : QStringLiteral(" depuis l'ordinateur « ") + host + QStringLiteral(" »");
    return QStringLiteral("Tirelyx est déjà ouvert sur le dossier ") + path + where +
           QStringLiteral(".\nDeux programmes ouverts sur les mêmes comptes effaceraient l'un "
                          "les écritures de l'autre : fermez d'abord l'autre fenêtre Tirelyx.");
}

QString cannotWrite(const QString &path)
{
    // An unknown volume gives -1, not 0, and so falls through to the message about write access.
    if (QStorageInfo(path).bytesAvailable() == 0)
        return QStringLiteral("Le disque du dossier de données ") + path +
               QStringLiteral(" est plein : Tirelyx ne pourrait pas y enregistrer vos "
                              "comptes.\nLibérez de la place sur ce disque, puis relancez "
                              "Tirelyx.");
    return QStringLiteral("Le dossier de données ") + path +
           QStringLiteral(" n'est pas accessible en écriture : Tirelyx ne pourrait pas y "
                          "enregistrer vos comptes.\nDonnez-vous le droit d'écrire dans ce "
                          "dossier, ou choisissez-en un autre avec --appdir.");
}

// A lock whose owner cannot be read from it (empty, damaged, a folder in its place) was
// left by no running program: it goes, so that the next try can take the folder.
bool removeUnreadableLock(QLockFile &file, const QString &lockPath)
{
    const QFileInfo info(lockPath);
    // rmdir takes only an empty folder. One with contents stays, the result is false and lock()
    // gives up.
    if (info.isDir())
        return QDir().rmdir(lockPath);
    qint64 pid = 0;
    QString host, application;
    // Readable owner details mean the lock is a real one that tryLock has just declined to take
    // over, so it must stay.
    if (file.getLockInfo(&pid, &host, &application))
        return false;
    return QFile::remove(lockPath);
}

} // namespace

Lock lock(const QString &path)
{
    const QString lockPath = QDir(path).filePath(lockName());
    auto file = std::make_unique<QLockFile>(lockPath);
    // No age limit: a long session is not stale; a dead owner's lock is taken over by
    // QLockFile itself, which checks whether the process that wrote it still runs.
    file->setStaleLockTime(0);
    // The second attempt exists only for the case where an unreadable lock was just removed. With
    // tryLock(0) neither attempt waits, so start-up never hangs on another instance.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (file->tryLock(0))
            return {std::move(file), {}};
        if (file->error() == QLockFile::PermissionError)
            return {nullptr, cannotWrite(path)};
        if (!removeUnreadableLock(*file, lockPath))
            break;
    }
    qint64 pid = 0;
    QString host, application;
    // The other instance is blamed only if the lock's owner can be read; otherwise the folder
    // itself is taken to be the obstacle.
    if (file->error() == QLockFile::LockFailedError && file->getLockInfo(&pid, &host, &application))
        return {nullptr, heldByAnother(path, host)};
    return {nullptr, cannotWrite(path)};
}

QString privacyWarning(const QString &path)
{
    // Execute counts as well as read: with 0711 others cannot list the folder but can still open a
    // file whose name they know. A mode of 0700 gives no warning.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!(QFileInfo(path).permissions() & others))
        return {};
    return QStringLiteral("Le dossier de données ") + path +
           QStringLiteral(" peut être lu par les autres utilisateurs de cet ordinateur : ils "
                          "peuvent y lire vos comptes.");
}

QString privacyQuestion()
{
    return QStringLiteral("Voulez-vous le réserver à vous seul ? Tirelyx retirera aux autres "
                          "utilisateurs tout droit sur ce dossier, ses sous-dossiers et ses "
                          "fichiers.");
}

QStringList makePrivate(const QString &path)
{
    // Folders need the execute bit to be entered; files lose it, even where the owner had set it.
    const QFileDevice::Permissions folderMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QDir root(path);
    QStringList failed;
    // The folder first: once it is closed, nobody else reaches what lies inside while the
    // rest is done.
    if (!QFile::setPermissions(path, folderMode))
        failed.append(QStringLiteral("."));
    // Hidden and system entries are asked for explicitly, or they would keep their old modes.
    // Without the FollowSymlinks flag the walk does not go down into linked folders.
    QDirIterator entries(path,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        // Changing a link's mode would change what it points to, which may lie anywhere.
        if (entry.isSymLink())
            continue;
        // One failure does not stop the walk: the remaining entries are still closed and the
        // caller learns which ones were not.
        if (!QFile::setPermissions(entry.filePath(), entry.isDir() ? folderMode : fileMode))
            failed.append(root.relativeFilePath(entry.filePath()));
    }
    return failed;
}

// The whole name must fit: "Banque.dth" has no suffix and "Banque.dth.old" has three letters
// instead of six, so both are left alone.
bool isTemporaryName(const QString &name)
{
    // The temporary names of the program's own files: a data file's name and six letters.
    static const QRegularExpression pattern(QStringLiteral("^.+\\.(ini|dat|dth)\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QStringList removeStaleTemporaries(const QString &path, const QDateTime &before)
{
    QStringList removed;
    // The empty name stands for the data folder itself. Only these three folders are searched,
    // without going deeper.
    for (const QString &folder : {QString(), DataFiles::listFolder(), DataFiles::sheetFolder()}) {
        const QDir dir(folder.isEmpty() ? path : AppDir(path).path(folder));
        const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &entry : entries) {
            // A file as old as `before` or newer is kept, since it may belong to a save of the
            // present run.
            if (!isTemporaryName(entry.fileName()) || entry.lastModified() >= before)
                continue;
            if (QFile::remove(entry.absoluteFilePath()))
                removed.append(dir.relativeFilePath(entry.fileName()));
        }
    }
    return removed;
}

} // namespace DataFolder
