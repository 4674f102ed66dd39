#pragma once

#include "core/Sounds.h"

#include <QString>

#include <functional>

// Plays a cue from the application directory (name matched without regard to case), else
// the cue shipped with the program, else the desktop's beep. Never waits for the end. The
// audio back end is a module loaded at the first cue (the beep without it).
class QtSounds : public Sounds
{
public:
    // `beep` stands for the desktop's beep (QApplication::beep when not given).
    explicit QtSounds(const QString &appDir, std::function<void()> beep = {});
    ~QtSounds() override;

    void play(const QString &cue) override;
    // Loads the audio back end's module ahead of a cue known to come (once the first window
    // is up), so that the cue does not wait for it.
    static void loadBackEnd();
    // Where a cue is looked up, for the tests of the lookup.
    QString locate(const QString &cue) const;

private:
    QString m_appDir;
    std::function<void()> m_beep;
    bool m_played = false;
};
