#include "ui/archive/ArchivePanel.h"

#include "app/Book.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/Drives.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

constexpr int DateLimit = 10;

QString errorTitle()
{
    return QStringLiteral("Erreur");
}

} // namespace

QString ArchivePanel::caption()
{
    return QStringLiteral("Archiver");
}

QStringList ArchivePanel::instructions()
{
    return {QStringLiteral("Sélection des comptes :"),
            QStringLiteral("Cette fonction retire les opérations listées d'une date antérieure "
                           "à celle que vous indiquez"),
            QStringLiteral("1 - Sélectionnez les comptes concernés . "),
            QStringLiteral("2 - Inscrivez la date d'antériorité"),
            QStringLiteral("3 - Rentrez une disquette  étiquetée "),
            QStringLiteral("4 -  OK")};
}

QString ArchivePanel::dateLabel()
{
    return QStringLiteral("Archiver Jusqu'au :   ( ex :   02/04/1997)");
}

QString ArchivePanel::helpText()
{
    return QStringLiteral(
               "Cette fonction va retirer toutes les opérations antérieures à la date que vous "
               "allez indiquer, ") +
           QStringLiteral("et enregistrer sur disquette sous le même nom ,toutes les écritures "
                          "du fichier en cours.") +
           QStringLiteral("\r\n1 - La date d'archive ne doit pas être la date du jour, vous "
                          "supprimeriez l'ensemble du compte.") +
           QStringLiteral("\r\n2 - Etiquetez et insérer une disquette avec la référence de "
                          "l'année,et éventuellement le Nom du compte concerné .") +
           QStringLiteral("\r\n3 - Pour revoir ces écritures , remettre la disquette , ' "
                          "Fichiers/Revoir une archive' , ") +
           QStringLiteral("\r\n");
}

ArchivePanel::ArchivePanel(const WindowContext &context)
    : WindowState(context.book), m_context(context)
{
    Command archiver = Command::menuItem(QStringLiteral("MnuOutils"), 20,
                                         QStringLiteral("MnuArchiver"), QStringLiteral("Archiver"));
    archiver.run = Command::always([this] { open(); });
    archiver.hidePanel = [this] { fermer(); };
    context.commands.add(archiver);
}

void ArchivePanel::open()
{
    // Every account is opened and saved by the purge: an entry typed is saved first.
    m_context.main.savePendingEntry();
    m_context.main.showSheetOnTop();
    listArchive = m_context.book.accounts().names;
    selected = QList<bool>(listArchive.size(), false);
    txtDatArchive = DateText::format(m_context.today());
    visible = true;
    notifyChanged();
}

void ArchivePanel::toggle(qsizetype row)
{
    if (row < 0 || row >= listArchive.size())
        return;
    selected[row] = !selected[row];
    notifyChanged();
}

void ArchivePanel::setDate(const QString &text)
{
    txtDatArchive = text.left(DateLimit);
    notifyChanged();
}

QStringList ArchivePanel::selection() const
{
    QStringList names;
    for (qsizetype i = 0; i < listArchive.size(); ++i)
        if (selected.value(i))
            names.append(listArchive.at(i));
    return names;
}

void ArchivePanel::fermer()
{
    if (!visible && listArchive.isEmpty())
        return;
    listArchive.clear();
    selected.clear();
    visible = false;
    notifyChanged();
}

void ArchivePanel::aide()
{
    m_context.dialogs().inform(helpText(), QStringLiteral("Sauvegarde"),
                               Dialogs::Icon::Exclamation);
}

bool ArchivePanel::ok()
{
    Dialogs &dialogs = m_context.dialogs();
    if (selection().isEmpty()) {
        dialogs.inform(QStringLiteral(" Sélectionnez les comptes que vous désirez épurer."), {},
                       Dialogs::Icon::Exclamation);
        return false;
    }
    // A date that does not read as one removes nothing: it is asked again, as an empty one.
    const std::optional<QDate> date = DateText::parse(txtDatArchive);
    if (!date) {
        dialogs.inform(QStringLiteral(" Quelle date ?"), {}, Dialogs::Icon::Exclamation);
        return false;
    }
    txtDatArchive = DateText::format(*date);
    notifyChanged();
    if (!archiveCopy())
        return false;
    dialogs.inform(QStringLiteral("L'archivage des comptes  ") +
                       QStringLiteral("est correctement effectué .") +
                       QStringLiteral("Le programme va se poursuivre."),
                   QStringLiteral("Sauvegarde"), Dialogs::Icon::Information);
    return archivePurge(DateText::dayNumber(*date));
}

void ArchivePanel::copyFailed(int number)
{
    Dialogs &dialogs = m_context.dialogs();
    const Drives *drives = m_context.services.drives;
    // A volume pulled out in the middle of the copy is said as such.
    const Drives::Status status =
        drives ? drives->status(driveLetter()) : Drives::Status::Unavailable;
    if (status == Drives::Status::Unavailable)
        dialogs.inform(QStringLiteral(" Erreur de lecteur "), errorTitle(),
                       Dialogs::Icon::Critical);
    else if (status == Drives::Status::NoMedium)
        dialogs.inform(QStringLiteral(" Pas de disquette dans le lecteur A:"), errorTitle(),
                       Dialogs::Icon::Critical);
    else
        dialogs.inform(QStringLiteral("Les fichiers n'ont") + QStringLiteral(" pas été archivés !"),
                       QStringLiteral("Erreur n° ") + QString::number(number),
                       Dialogs::Icon::Critical);
}

bool ArchivePanel::archiveCopy()
{
    const Drives *drives = m_context.services.drives;
    if (!drives || drives->status(driveLetter()) != Drives::Status::Ready) {
        copyFailed(0);
        return false;
    }
    const QString target = AppDir(drives->folder(driveLetter())).path(DataFiles::sheetFolder());
    // Every account, not only those to purge: the diskette holds the whole folder's sheets
    // as they stood before this archive.
    for (const QString &account : m_context.book.accounts().names) {
        const Book::CopyOut copied = m_context.book.copyOut(DataFiles::sheet(account), target);
        if (!copied.ok) {
            copyFailed(copied.number);
            return false;
        }
    }
    return true;
}

bool ArchivePanel::archivePurge(qint64 limit)
{
    Book &book = m_context.book;
    // One gesture: every sheet purged is journalled together, and put back together after a
    // stop in the middle; "Annuler" brings the lines back.
    Book::Batch batch(book);
    book.nameGesture(QStringLiteral("archivage avant le ") + txtDatArchive);
    // A copy of the data folder kept by the program, before any line goes: the diskette
    // holds the sheets too, but a diskette gets lost. Without it the purge goes on, as any
    // change does when its copy cannot be made: the user is told once.
    if (const Result copied = book.takeCopy(); !copied)
        m_context.dialogs().inform(copied.error() +
                                       QStringLiteral("\nL'archivage se fait sans elle."),
                                   QStringLiteral("Copie automatique"), Dialogs::Icon::Exclamation);
    const QStringList names = selection();
    for (const QString &account : names) {
        m_context.main.openAccount(account);
        if (!book.isSheetOpen() || book.sheet().size() == 0)
            continue;
        if (book.removeLinesBefore(limit) <= 0)
            continue;
        const Result saved = book.saveSheet();
        if (!saved) {
            // What is on the diskette stays the record of the lines; the sheets purged
            // before this one stay purged, and the user is told where it stopped.
            book.reloadSheet();
            m_context.main.cliqueConte();
            m_context.dialogs().inform(saved.error() +
                                           QStringLiteral("\nL'archivage s'est arrêté au compte ") +
                                           account + u'.',
                                       errorTitle(), Dialogs::Icon::Critical);
            return false;
        }
    }
    fermer();
    // The last account of the selection is shown, as its file now holds it.
    m_context.main.cliqueConte();
    return true;
}
