#include "ui/widgets/services/QtSounds.h"

#include "core/AppDir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSounds::QtSounds(const QString &appDir) : m_appDir(appDir) {}

QtSounds::~QtSounds()
{
    qDeleteAll(m_effects);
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
    if (path.isEmpty()) {
        QApplication::beep();
        return;
    }
    QSoundEffect *&effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path)
                                                : QUrl::fromLocalFile(path));
    }
    effect->play();
}
