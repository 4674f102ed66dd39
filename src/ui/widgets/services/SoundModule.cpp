// The audio back end, in a module of its own that QtSounds loads at the first cue: ALSA's
// library, played to its "default" device, which a desktop routes to its sound server
// (PulseAudio or PipeWire). The cues are short WAV files: read here, played on a thread of
// the module's own so that the window never waits for a card or a server. Qt Multimedia
// would map Qt Network, the codecs and their libraries for the same few samples.

#include "ui/widgets/services/WavCue.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <alsa/asoundlib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using SoundPtr = std::shared_ptr<const WavCue::Sound>;

snd_pcm_format_t alsaFormat(WavCue::Sample sample)
{
    switch (sample) {
    case WavCue::Sample::U8:
        return SND_PCM_FORMAT_U8;
    case WavCue::Sample::S16:
        return SND_PCM_FORMAT_S16_LE;
    case WavCue::Sample::S24:
        return SND_PCM_FORMAT_S24_3LE;
    case WavCue::Sample::S32:
        return SND_PCM_FORMAT_S32_LE;
    case WavCue::Sample::Float:
        return SND_PCM_FORMAT_FLOAT_LE;
    }
    return SND_PCM_FORMAT_S16_LE;
}

// ALSA writes its failures (no card, no server) to the terminal: a cue's outcome is ignored,
// as a missing cue's is.
void quiet(const char *, int, const char *, int, const char *, ...) {}

// The thread that plays the cues, one at a time. A cue asked for while another plays cuts it
// short at its next slice (as a restarted sound would), and only the newest waits.
class Player
{
public:
    Player() : m_thread([this] { run(); }) {}

    void play(SoundPtr sound)
    {
        {
            std::lock_guard lock(m_mutex);
            m_next = std::move(sound);
        }
        m_wake.notify_one();
    }

    // Stops the cue playing and ends the thread. A device that does not answer (a sound server
    // that hangs) is not waited for past a second: the thread is then left to the process's end,
    // with the player it uses.
    static void release(Player *player)
    {
        {
            std::unique_lock lock(player->m_mutex);
            player->m_stopping = true;
            player->m_next.reset();
            player->m_wake.notify_one();
            if (!player->m_wake.wait_for(lock, std::chrono::seconds(1),
                                         [player] { return player->m_ended; })) {
                player->m_thread.detach();
                return;
            }
        }
        player->m_thread.join();
        delete player;
    }

private:
    ~Player() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || m_next; });
            if (m_stopping)
                break;
            SoundPtr sound = std::move(m_next);
            m_next.reset();
            lock.unlock();
            output(*sound);
            lock.lock();
            // ALSA keeps its configuration once read; nothing plays now, so it goes.
            if (!m_next && !m_stopping)
                snd_config_update_free_global();
        }
        snd_config_update_free_global();
        m_ended = true;
        m_wake.notify_all();
    }

    bool interrupted()
    {
        std::lock_guard lock(m_mutex);
        return m_stopping || m_next;
    }

    void output(const WavCue::Sound &sound)
    {
        snd_pcm_t *pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
            return;
        // A tenth of a second of latency: the cue starts at once, and a slice is 50 ms.
        if (snd_pcm_set_params(pcm, alsaFormat(sound.sample), SND_PCM_ACCESS_RW_INTERLEAVED,
                               unsigned(sound.channels), unsigned(sound.rate), 1, 100000) < 0) {
            snd_pcm_close(pcm);
            return;
        }
        const qsizetype frameBytes = sound.frameBytes();
        const qsizetype slice = qMax(1, sound.rate / 20);
        const char *data = sound.frames.constData();
        bool cut = false;
        for (qsizetype at = 0, total = sound.frameCount(); at < total;) {
            if (interrupted()) {
                cut = true;
                break;
            }
            const snd_pcm_sframes_t n = snd_pcm_writei(pcm, data + at * frameBytes,
                                                       snd_pcm_uframes_t(qMin(slice, total - at)));
            if (n >= 0) {
                at += n;
                continue;
            }
            // An underrun or a suspended card is taken up again; anything else ends the cue.
            if (snd_pcm_recover(pcm, int(n), 1) < 0) {
                cut = true;
                break;
            }
        }
        if (cut)
            snd_pcm_drop(pcm);
        else
            snd_pcm_drain(pcm);
        snd_pcm_close(pcm);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    SoundPtr m_next;
    bool m_stopping = false;
    bool m_ended = false;
    std::thread m_thread; // last: it starts once the rest is in place
};

struct Cues
{
    QHash<QString, SoundPtr> read; // the cues read, by path
    Player *player = nullptr;
};

Cues &cues()
{
    static Cues held;
    return held;
}

SoundPtr readCue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > WavCue::LargestFile)
        return nullptr;
    const QByteArray bytes = file.readAll();
    auto sound = std::make_shared<WavCue::Sound>(WavCue::read(bytes));
    return sound->fault == WavCue::Fault::None ? sound : nullptr;
}

} // namespace

extern "C" {

// Plays the cue at `path` (a file, or ":/..." in the resources) without waiting for its end;
// false, with nothing played, when the file is not a WAV this back end plays.
Q_DECL_EXPORT bool tirelyxPlayCue(const QString &path)
{
    Cues &held = cues();
    SoundPtr &sound = held.read[path];
    if (!sound)
        sound = readCue(path);
    if (!sound) {
        held.read.remove(path);
        return false;
    }
    if (!held.player) {
        snd_lib_error_set_handler(quiet);
        held.player = new Player;
    }
    held.player->play(sound);
    return true;
}

// Stops the cue playing and lets go of every cue, before the application ends.
Q_DECL_EXPORT void tirelyxReleaseCues()
{
    Cues &held = cues();
    if (held.player)
        Player::release(held.player);
    held.player = nullptr;
    held.read.clear();
}
}
