#include "ui/about/FrmAbout.h"
#include "core/DataFiles.h"

#include "app/Book.h"
#include "app/DataFolder.h"
#include "app/FileIdDiz.h"
#include "app/Settings.h"
#include "core/Dialogs.h"

#include <QDir>

QString FrmAbout::windowCaption()
{
    return QStringLiteral("A propos de Tirelyx");
}
QString FrmAbout::versionCaption()
{
    return QStringLiteral("Tirelyx version 1.04");
}

FrmAbout::FrmAbout(Book &book, const Services &services, QObject *parent)
    : WindowState(parent), m_book(book), m_dir(book.dir()), m_settings(book.settings()),
      m_services(services)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    // A coarse timer of a second may end up to 50 ms late: every start would wait that too.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrmAbout::timerFired);
}

bool FrmAbout::kodIniFals()
{
    m_settings.assign(Settings::defaultLines());
    return m_book.saveSettings();
}

void FrmAbout::loadSettings()
{
    const Settings::Loaded loaded = m_settings.loadChecked(m_dir);
    if (loaded.status == TextFile::Bytes::Status::Read)
        return;
    if (loaded.status == TextFile::Bytes::Status::Missing) {
        // A first start: the file is made with the defaults (kept in memory if that fails).
        if (!kodIniFals())
            m_settings.assign(Settings::defaultLines());
        return;
    }
    // There, but unreadable: the defaults serve this run, and the file is left as it is.
    m_settings.assign(Settings::defaultLines());
    if (m_services.dialogs)
        m_services.dialogs->inform(loaded.error, QStringLiteral("Réglages"),
                                   Dialogs::Icon::Critical);
}

bool FrmAbout::start()
{
    visible = true;
    notifyChanged();
    loadSettings();
    const bool codeStored = !m_settings.line(Settings::AccessCode).isEmpty();
    // With a code and nobody to ask it, nothing opens.
    if (codeStored && !(m_accessCheck && m_accessCheck())) {
        visible = false;
        notifyChanged();
        return false;
    }
    // Only once the code is given: a refused start changes nothing in the folder.
    offerPrivacy();
    m_timer.start();
    const AppDir current(QDir::currentPath());
    if (auto item = FileIdDiz::read(current.path(DataFiles::aboutItem())))
        labVersion = QStringLiteral("[ ") + *item + QStringLiteral(" ]");
    notifyChanged();
    return true;
}

void FrmAbout::offerPrivacy()
{
    const QString warning = DataFolder::privacyWarning(m_dir.root());
    if (warning.isEmpty() || !m_services.dialogs)
        return;
    Dialogs &dialogs = *m_services.dialogs;
    const QString title = QStringLiteral("Confidentialité");
    if (!dialogs.askYesNo(warning + QStringLiteral("\n\n") + DataFolder::privacyQuestion(), title))
        return;
    const QStringList failed = DataFolder::makePrivate(m_dir.root());
    if (failed.isEmpty())
        return;
    dialogs.inform(QStringLiteral("Tirelyx n'a pas pu retirer aux autres utilisateurs leurs "
                                  "droits sur : ") +
                       failed.join(QStringLiteral(", ")) +
                       QStringLiteral(".\nCes éléments du dossier ") + m_dir.root() +
                       QStringLiteral(" ne vous appartiennent sans doute pas."),
                   title, Dialogs::Icon::Exclamation);
}

void FrmAbout::timerFired()
{
    m_timer.stop();
    Q_EMIT mainWindowDue();
}

void FrmAbout::endWait()
{
    if (m_timer.isActive())
        timerFired();
}

void FrmAbout::clicked()
{
    visible = false;
    notifyChanged();
    endWait();
}

void FrmAbout::keyPressed()
{
    endWait();
}

void FrmAbout::showAgain()
{
    // It is still shown most of the time, lowered behind the main window since the start.
    visible = true;
    notifyChanged();
    Q_EMIT frontRequested();
}

void FrmAbout::closed()
{
    visible = false;
    Q_EMIT closeRequested();
}
