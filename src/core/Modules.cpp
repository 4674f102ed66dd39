#include "core/Modules.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

namespace Modules {

namespace {

// The program's own folder; without an application object (a fuzz target, a tool) the
// kernel's own link to the running program gives it.
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

QFunctionPointer resolve(const char *name, const char *symbol)
{
    const QString dir = programFolder();
    const QString file = QString::fromLatin1(name);
    for (const QString &path :
         {dir + u'/' + file, dir + QStringLiteral("/../" TIRELYX_MODULE_DIR "/") + file}) {
        QLibrary library(path);
        if (!library.load())
            continue;
        if (const QFunctionPointer found = library.resolve(symbol))
            return found;
    }
    return nullptr;
}

} // namespace Modules
