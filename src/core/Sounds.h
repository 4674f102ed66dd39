#pragma once

#include <QString>

// Sound cues ("save.wav", "Error.wav" …), played asynchronously; the outcome is ignored.
class Sounds
{
public:
    virtual ~Sounds() = default;
    virtual void play(const QString &cue) = 0;
};
