#include "AppDir.h"
#include "DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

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

bool AppDir::holds(const QString &path) const
{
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
