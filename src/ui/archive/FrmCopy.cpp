/*
 * Puts the backup commands in the command table, copies the data files to a mapped drive behind a
 * progress bar, then ends the program. Both ways of opening go through show, which sets the window
 * back to idle and records whether the quit sequence asked for it. From there backupCopy leaves
 * either by copyFailed, which keeps the program running for another try, or by end, which closes
 * it; non goes straight to end. The origin recorded by show tells end whether the settings still
 * have to be written.
 */
#include "ui/archive/FrmCopy.h"

#include "app/Book.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/Dialogs.h"
#include "core/Drives.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

// The bar's width is tested before a step is added, so it can pass a limit by less than one step:
// from 15 it stops at 1015 for the sheets and 2015 for the lists, still inside BarFrameWidth
// (2052).
constexpr int SheetsBarLimit = 1000;
constexpr int ListsBarLimit = 2000;
constexpr int BarStep = 100;

QString errorTitle()
{
    return QStringLiteral("Erreur");
}

} // namespace

QString FrmCopy::caption()
{
    return QStringLiteral("Sauvegarde");
}

QString FrmCopy::frameCaption()
{
    return QStringLiteral("Copie de Sauvegarde");
}

QString FrmCopy::explanation()
{
    return QStringLiteral("La sauvegarde des enregistrements se fait sous le même nom , même "
                          "extension , et  le même sous/répertoire  que ceux de l'application ");
}

QString FrmCopy::driveLabel()
{
    return QStringLiteral("Insérez une disquette en  :");
}

QString FrmCopy::helpText()
{
    return QStringLiteral(" Sauvegarde") + u'\n' +
           QStringLiteral(" De tous les comptes , Enregistrement sur disquette du contenu de vos "
                          "principales données,") +
           QStringLiteral("et des différents listings tels que ,Catégories, Libellés, Opérations "
                          "futures, Budget, etc...)") +
           u'\n' +
           QStringLiteral("En cas de nécessité ,un Copiez/Coller des deux sous répertoires ,de la "
                          "disquette dans le répertoire de l'application, vous permettra de "
                          "retrouver vos écritures.") +
           u'\n' +
           QStringLiteral("Par défaut la copie se fait sur le lecteur 'A', mais vous pouvez le "
                          "changer pour une autre unité .") +
           QStringLiteral("Cochez ou retirez la coche de la fonction  'Rappel à la fermeture'  "
                          "suivant votre désir. ");
}

// The commands keep lambdas that capture this, and m_context is held by reference: the window must
// live as long as the table can run them, and the context as long as the window.
FrmCopy::FrmCopy(const WindowContext &context) : WindowState(context.book), m_context(context)
{
    CommandTable &table = context.commands;
    Command menu =
        Command::menuItem(QStringLiteral("MnuOutils"), 30, QStringLiteral("MnuDisquette"),
                          QStringLiteral("Sauve&garde sur disquette"), QStringLiteral("Ctrl+G"));
    menu.run = Command::always([this] { open(); });
    table.add(menu);
    Command button =
        Command::button(11, 60, QStringLiteral("Copie sur disquette"), QStringLiteral("disquette"));
    button.run = Command::always([this] { open(); });
    table.add(button);

    // Where the drive letters lead: the folders the user maps them to.
    Command drives = Command::menuItem(QStringLiteral("MnuOutils"), 35,
                                       QStringLiteral("MnuLecteurs"), QStringLiteral("Lecteurs…"));
    // Gives false when there is no drive service to configure, true once configure has returned.
    drives.run = [this] {
        if (!m_context.services.drives)
            return false;
        m_context.services.drives->configure();
        return true;
    };
    table.add(drives);
}

void FrmCopy::open()
{
    // The copy reads files, not the entry fields, so a line still being typed has to be saved
    // before it.
    m_context.main.savePendingEntry();
    show(m_context.main.saveOnExit(), false);
}

void FrmCopy::openAtQuit()
{
    show(true, true);
}

void FrmCopy::show(bool reminder, bool fromQuit)
{
    check3 = reminder;
    m_fromQuit = fromQuit;
    // The drive goes back to "A" at each opening: a letter chosen earlier is not kept.
    comd1();
    visible = true;
    notifyChanged();
}

void FrmCopy::setDrive(const QString &text)
{
    // "b:" gives "B". An empty text stays empty, and backupCopy then refuses to start.
    text1 = text.left(1).toUpper();
    notifyChanged();
}

void FrmCopy::comd1()
{
    barVisible = false;
    barWidth = BarStart;
    busy = false;
    text1 = QStringLiteral("A");
    notifyChanged();
}

void FrmCopy::grow(int below)
{
    // With three sheets the bar goes 15, 115, 215, 315, and the lists carry on from 315. Once the
    // limit is reached it stands still, but progressed is emitted all the same.
    if (barWidth < below)
        barWidth += BarStep;
    Q_EMIT progressed();
}

void FrmCopy::copyFailed(int number)
{
    Dialogs &dialogs = m_context.dialogs();
    const Drives *drives = m_context.services.drives;
    // A volume pulled out in the middle of the copy is said as such.
    const Drives::Status status = drives ? drives->status(text1) : Drives::Status::Unavailable;
    // The number given by the caller is shown only in the last branch; a missing drive or medium
    // has its own message.
    if (status == Drives::Status::Unavailable)
        dialogs.inform(QStringLiteral(" Erreur de lecteur "), errorTitle(),
                       Dialogs::Icon::Critical);
    else if (status == Drives::Status::NoMedium)
        dialogs.inform(QStringLiteral(" Pas de disquette dans le lecteur :") + text1, errorTitle(),
                       Dialogs::Icon::Critical);
    else
        dialogs.inform(QStringLiteral("Les fichiers n'ont") + QStringLiteral(" pas été copiés !"),
                       QStringLiteral("Erreur n° ") + QString::number(number),
                       Dialogs::Icon::Critical);
    // Must come last: it sets text1 back to "A", while the status and the message above need the
    // letter that failed.
    comd1();
}

bool FrmCopy::backupCopy()
{
    barVisible = true;
    busy = true;
    notifyChanged();
    Q_EMIT progressed();
    const Drives *drives = m_context.services.drives;
    // Checked before any file is touched, hence the number 0: no copy has failed yet.
    if (text1.isEmpty() || !drives || drives->status(text1) != Drives::Status::Ready) {
        copyFailed(0);
        return false;
    }
    const AppDir drive(drives->folder(text1));
    const Book &book = m_context.book;
    const struct
    {
        QString folder;
        int barLimit;
    } parts[] = {{DataFiles::sheetFolder(), SheetsBarLimit},
                 {DataFiles::listFolder(), ListsBarLimit}};
    // Sheets come before lists because the bar's limits rise in that order. The first failure
    // stops both loops, and the files already copied are left on the drive.
    for (const auto &part : parts) {
        const QString target = drive.path(part.folder);
        for (const QString &file : book.filesOf(part.folder)) {
            grow(part.barLimit);
            const Book::CopyOut copied = book.copyOut(part.folder + u'/' + file, target);
            if (!copied.ok) {
                copyFailed(copied.number);
                return false;
            }
        }
    }
    // Few files leave the bar short, five in all bringing it only to 515, so it is filled here
    // before the success message.
    barWidth = ListsBarLimit;
    Q_EMIT progressed();
    m_context.dialogs().inform(QStringLiteral("La sauvegarde des comptes  ") +
                                   QStringLiteral("est correctement effectuée ."),
                               caption(), Dialogs::Icon::Information);
    comd1();
    end();
    return true;
}

void FrmCopy::non()
{
    end();
}

void FrmCopy::end()
{
    // Opened from the menu, the window ends the program without the quit sequence: what
    // the quit would have written (the account shown, the currency) is written first.
    if (!m_fromQuit)
        m_context.main.quitSaveParam();
    visible = false;
    notifyChanged();
    m_context.main.endProgram();
}

void FrmCopy::annuler()
{
    visible = false;
    notifyChanged();
}

void FrmCopy::setReminder(bool checked)
{
    // The main window takes the new value before quitSaveParam, so that the settings are written
    // with it.
    check3 = checked;
    m_context.main.setSaveOnExit(checked);
    m_context.main.quitSaveParam();
    notifyChanged();
}

void FrmCopy::aide()
{
    m_context.dialogs().inform(helpText(), caption(), Dialogs::Icon::Exclamation);
}
