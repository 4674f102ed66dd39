// The audio back end, in a module of its own that QtSounds loads at the first cue: Qt
// Multimedia and the sound libraries under it (PulseAudio, the codecs) are then neither
// loaded nor relocated before the first window, and a run without a cue never loads them.

#include <QHash>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace {

QHash<QString, QSoundEffect *> &effects()
{
    static QHash<QString, QSoundEffect *> held;
    return held;
}

} // namespace

extern "C" {

// Plays the cue at `path` (a file, or ":/..." in the resources) without waiting for its end.
Q_DECL_EXPORT void tirelyxPlaySound(const QString &path)
{
    QSoundEffect *&effect = effects()[path];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path)
                                                : QUrl::fromLocalFile(path));
    }
    effect->play();
}

// Lets go of every cue, before the application ends.
Q_DECL_EXPORT void tirelyxReleaseSounds()
{
    qDeleteAll(effects());
    effects().clear();
}
}
