#include "ui/widgets/services/QtSounds.h"

#include "core/AppDir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

using Play = void (*)(const QString &);
using Release = void (*)();

// The audio back end's module, loaded at the first cue: beside the program in the build
// tree, in the library folder of the installed tree. Null when it cannot be had.
struct Module
{
    Play play = nullptr;
    Release release = nullptr;
};

Module &module()
{
    static Module loaded = [] {
        Module m;
        const QString dir = QCoreApplication::applicationDirPath();
        for (const QString &path :
             {dir + QStringLiteral("/tirelyx_sound"),
              dir + QStringLiteral("/../" TIRELYX_SOUND_MODULE_DIR "/tirelyx_sound")}) {
            QLibrary library(path);
            if (!library.load())
                continue;
            m.play = reinterpret_cast<Play>(library.resolve("tirelyxPlaySound"));
            m.release = reinterpret_cast<Release>(library.resolve("tirelyxReleaseSounds"));
            if (m.play && m.release)
                break;
            m = {};
        }
        return m;
    }();
    return loaded;
}

} // namespace

QtSounds::QtSounds(const QString &appDir) : m_appDir(appDir) {}

void QtSounds::loadBackEnd()
{
    module();
}

QtSounds::~QtSounds()
{
    if (m_played && module().release)
        module().release();
}

QString QtSounds::locate(const QString &cue) const
{
    const QString local = AppDir(m_appDir).path(cue);
    if (QFileInfo::exists(local))
        return local;
    // Shipped cues are stored lower-case in the resources.
    const QString shipped = QStringLiteral(":/sounds/") + cue.toLower();
    if (QFileInfo::exists(shipped))
        return shipped;
    return {};
}

void QtSounds::play(const QString &cue)
{
    const QString path = locate(cue);
    if (path.isEmpty() || !module().play) {
        QApplication::beep();
        return;
    }
    m_played = true;
    module().play(path);
}
