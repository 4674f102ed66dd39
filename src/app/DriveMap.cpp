/*
 * Answers which folder a drive letter stands for by passing each question to the options built on
 * the book, so no mapping is cached here. The two static functions need no object: volumeRoots()
 * gives the places to search and mountedVolumes() lists the folders in them.
 */
#include "DriveMap.h"

#include "Book.h"

#include <QDir>

DriveMap::DriveMap(Book &book) : m_options(book) {}

QString DriveMap::folder(const QString &letter) const
{
    return m_options.driveFolder(letter);
}

QStringList DriveMap::letters() const
{
    return m_options.driveLetters();
}

bool DriveMap::map(const QString &letter, const QString &folder)
{
    return m_options.setDriveFolder(letter, folder);
}

QStringList DriveMap::volumeRoots(const QString &user)
{
    return {QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user,
            QStringLiteral("/mnt")};
}

// Results follow the order of the roots, then names regardless of case. A root that does not exist
// adds nothing.
QStringList DriveMap::mountedVolumes(const QStringList &roots)
{
    QStringList found;
    for (const QString &root : roots) {
        const QDir dir(root);
        const QStringList names =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString &name : names)
            found.append(dir.filePath(name));
    }
    return found;
}
