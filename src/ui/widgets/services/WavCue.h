#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A cue's WAV file read for the sound card: the samples of its data chunk as they are stored,
// with what the card needs to know of them. Linear PCM of 8, 16, 24 or 32 bits and 32-bit
// floats, as plain "fmt " chunks or as WAVE_FORMAT_EXTENSIBLE ones, are taken; anything else
// (compressed formats, a file that is not a WAV, a header cut short) is refused, and the cue
// is then the desktop's beep.
namespace WavCue {

enum class Sample
{
    U8,   // unsigned 8 bits
    S16,  // signed 16 bits, little-endian
    S24,  // signed 24 bits in three bytes, little-endian
    S32,  // signed 32 bits, little-endian
    Float // 32-bit IEEE float, little-endian
};

enum class Fault
{
    None,
    NotWave,     // no RIFF/WAVE header
    NoFormat,    // no "fmt " chunk before the data, or one cut short
    Unsupported, // a format, sample size, channel count or rate it does not play
    NoData       // no "data" chunk, or one without a whole frame
};

struct Sound
{
    Fault fault = Fault::None;
    Sample sample = Sample::S16;
    int channels = 0;
    int rate = 0;      // frames a second
    QByteArray frames; // whole frames only
    int frameBytes() const;
    qsizetype frameCount() const { return fault == Fault::None ? frames.size() / frameBytes() : 0; }
};

// The largest cue file read: past it the file is not a cue (and is not held in memory).
constexpr qint64 LargestFile = 16 * 1024 * 1024;

// A data chunk cut short (a file whose copy stopped half way) plays the whole frames it holds.
Sound read(QByteArrayView file);

} // namespace WavCue
