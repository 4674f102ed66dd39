#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataFolder {

Choice choose(const QStringList &arguments, const QString &defaultFolder)
{
    Choice choice{defaultFolder, {}};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QStringLiteral("--appdir")) {
            if (i + 1 >= arguments.size())
                return {{}, QStringLiteral("L'option --appdir attend un dossier.")};
            choice.path = arguments.at(++i);
        } else if (arg.startsWith(QStringLiteral("--appdir="))) {
            choice.path = arg.mid(9);
        } else {
            return {{},
                    QStringLiteral("Option inconnue : ") + arg +
                        QStringLiteral("\nUsage : tirelyx [--appdir DOSSIER]")};
        }
    }
    if (choice.path.isEmpty())
        return {{}, QStringLiteral("Aucun dossier de données n'a été trouvé.")};
    choice.path = QDir(choice.path).absolutePath();
    return choice;
}

bool prepare(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

std::unique_ptr<QLockFile> lock(const QString &path)
{
    auto lockFile =
        std::make_unique<QLockFile>(QDir(path).filePath(QStringLiteral(".tirelyx.lock")));
    // No age limit: a long session is not stale; a dead owner's lock is taken over by
    // QLockFile itself, which checks whether the process that wrote it still runs.
    lockFile->setStaleLockTime(0);
    if (!lockFile->tryLock(0))
        return nullptr;
    return lockFile;
}

} // namespace DataFolder
