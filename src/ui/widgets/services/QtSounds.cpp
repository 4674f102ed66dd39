#include "ui/widgets/services/QtSounds.h"

#include "core/AppDir.h"
#include "core/Modules.h"
#include "ui/widgets/StartTrace.h"

#include <QApplication>
#include <QFileInfo>

namespace {

using Play = bool (*)(const QString &);
using Release = void (*)();

// The audio back end's module, loaded at the first cue (core/Modules.h): a run that plays
// nothing never maps the sound libraries. Null when it cannot be had.
struct Module
{
    Play play = nullptr;
    Release release = nullptr;
};

Module &module()
{
    static Module loaded = [] {
        Module m;
        m.play = reinterpret_cast<Play>(Modules::resolve("tirelyx_sound", "tirelyxPlayCue"));
        m.release =
            reinterpret_cast<Release>(Modules::resolve("tirelyx_sound", "tirelyxReleaseCues"));
        if (!m.play || !m.release)
            m = {};
        StartTrace::mark("sound-module");
        return m;
    }();
    return loaded;
}

} // namespace

QtSounds::QtSounds(const QString &appDir, std::function<void()> beep)
    : m_appDir(appDir), m_beep(beep ? std::move(beep) : [] { QApplication::beep(); })
{
}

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
        m_beep();
        return;
    }
    m_played = true;
    // A file the back end cannot play (damaged, cut short, compressed) is a missing cue.
    if (!module().play(path))
        m_beep();
}
