#include "AppDir.h"
#include "DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

// The existing entry of dir that matches name, or nullopt when there is none. Each save
// asks for a few paths: the exact spelling is tried first, the folder listed only then.
std::optional<QString> matchComponent(const QString &dir, const QString &name)
{
    if (QFileInfo::exists(dir + u'/' + name))
        return name;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

} // namespace

AppDir::AppDir(const QString &root) : m_root(QDir::cleanPath(root)) {}

QString AppDir::path(const QString &relative) const
{
    QString current = m_root;
    bool missing = false;
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // Once a component is missing nothing below it can exist: keep the spelling.
        std::optional<QString> name;
        if (!missing)
            name = matchComponent(current, part);
        missing = !name;
        current += u'/' + name.value_or(part);
    }
    return current;
}

bool AppDir::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

bool AppDir::ensureDir(const QString &relative) const
{
    const QString folder = path(relative);
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    // The program's own folders are the owner's alone, whatever the umask.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool AppDir::staysInside(const QString &relative) const
{
    return holds(path(relative));
}

namespace {

// Whether the path goes down from the root through real folders only: every component there
// is a plain name and, as far as it exists, neither a symbolic link nor missing before its
// first one. Then it stays inside whatever the root resolves to, which two lstat calls tell
// for a sheet, where resolving both paths whole takes four times as many (totals ask it of
// every account).
bool goesStraightDown(const QString &root, const QString &path)
{
    if (root.isEmpty() || !path.startsWith(root) || path.size() <= root.size() + 1 ||
        path.at(root.size()) != u'/')
        return false;
    const QStringList parts = path.mid(root.size() + 1).split(u'/');
    QString at = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
        at += u'/' + part;
        struct stat info;
        if (::lstat(QFile::encodeName(at).constData(), &info) != 0)
            // Nothing below a missing component exists; the root itself must, though.
            return errno == ENOENT && i > 0;
        if (S_ISLNK(info.st_mode))
            return false;
    }
    return true;
}

} // namespace

bool AppDir::holds(const QString &path) const
{
    if (goesStraightDown(m_root, path))
        return true;
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (root.isEmpty())
        return false;
    QFileInfo info(path);
    while (!info.exists() && info.absoluteFilePath() != m_root && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    const QString resolved = info.canonicalFilePath();
    return resolved == root || resolved.startsWith(root + u'/');
}

QString AppDir::sheetPath(const QString &accountName) const
{
    return path(DataFiles::sheet(accountName));
}
