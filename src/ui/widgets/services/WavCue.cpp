/*
 * Turns the bytes of a WAV file into a Sound ready to play, or into one that carries only a Fault.
 * The read function checks the header, then walks the chunks: the format chunk sets the sample
 * type, channels and rate, and the data chunk, which must come after it, is cut to whole frames
 * and ends the walk. Other chunks are stepped over. Samples are passed on unconverted.
 */
#include "ui/widgets/services/WavCue.h"

#include <cstring>

namespace WavCue {

namespace {

quint16 le16(const char *p)
{
    // Where char is signed, a byte of 0x80 or more would spread its sign over the high bits
    // without these casts. Bytes 0x44 0xAC give 0xAC44, or 44100.
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

quint32 le32(const char *p)
{
    return quint32(le16(p)) | quint32(le16(p + 2)) << 16;
}

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;

Sound refused(Fault fault)
{
    Sound sound;
    sound.fault = fault;
    return sound;
}

} // namespace

int Sound::frameBytes() const
{
    const int bytes = sample == Sample::U8    ? 1
                      : sample == Sample::S16 ? 2
                      : sample == Sample::S24 ? 3
                                              : 4;
    return bytes * channels;
}

Sound read(QByteArrayView file)
{
    const char *data = file.data();
    const qsizetype size = file.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return refused(Fault::NotWave);
    Sound sound;
    bool formatSeen = false;
    // The chunks follow one another, each padded to an even size; the RIFF size is not
    // trusted (writers that stopped early leave it wrong), the file's own size is.
    for (qsizetype at = 12; at + 8 <= size;) {
        const char *id = data + at;
        const qint64 declared = le32(data + at + 4);
        const qsizetype body = at + 8;
        const qsizetype held = qsizetype(qMin<qint64>(declared, size - body));
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (declared < 16 || held < 16)
                return refused(Fault::NoFormat);
            const char *f = data + body;
            quint16 format = le16(f);
            const int channels = le16(f + 2);
            const quint32 rate = le32(f + 4);
            const int blockAlign = le16(f + 12);
            const int bits = le16(f + 14);
            if (format == FormatExtensible) {
                // The sub-format's GUID begins with the plain format's tag.
                if (declared < 40 || held < 40)
                    return refused(Fault::NoFormat);
                format = le16(f + 24);
            }
            if (format == FormatPcm && bits == 8)
                sound.sample = Sample::U8;
            else if (format == FormatPcm && bits == 16)
                sound.sample = Sample::S16;
            else if (format == FormatPcm && bits == 24)
                sound.sample = Sample::S24;
            else if (format == FormatPcm && bits == 32)
                sound.sample = Sample::S32;
            else if (format == FormatFloat && bits == 32)
                sound.sample = Sample::Float;
            else
                return refused(Fault::Unsupported);
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
                return refused(Fault::Unsupported);
            sound.channels = channels;
            sound.rate = int(rate);
            // Only packed frames pass: 24-bit stereo must state 6 bytes, and the same samples in
            // 4-byte slots, 8 a frame, are refused.
            if (blockAlign != sound.frameBytes())
                return refused(Fault::Unsupported);
            formatSeen = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!formatSeen)
                return refused(Fault::NoFormat);
            // A format seen has at least one channel, so the divisor is never zero. Of 1003 bytes
            // in 16-bit stereo, 1000 are kept.
            const qsizetype whole = held - held % sound.frameBytes();
            if (whole <= 0)
                return refused(Fault::NoData);
            // Copies the bytes, so the Sound can outlive the buffer behind the view.
            sound.frames = QByteArray(data + body, whole);
            return sound;
        }
        // Steps by the declared size, so a chunk running past the end also ends the loop. A
        // 16-byte format chunk at 12 puts the next at 36.
        at = body + qsizetype(declared) + qsizetype(declared & 1);
    }
    return refused(formatSeen ? Fault::NoData : Fault::NoFormat);
}

} // namespace WavCue
