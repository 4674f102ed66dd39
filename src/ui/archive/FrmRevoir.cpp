/*
 * Lets the user pick an archived sheet on a drive or in a folder and shows it in the main window
 * in place of an account, until the return command brings the accounts back. The chooser's methods
 * fill folder, dir1, file1 and text1; ok turns text1 into a full path for openArchive, which
 * checks it, reads it and hands the sheet to the book. Whether a review is on is read from the
 * book's account name, and the command locks and the return button follow it. refArchive undoes
 * the review by clearing the sheet and setting a real account.
 */
#include "ui/archive/FrmRevoir.h"

#include "app/Book.h"
#include "core/Dialogs.h"
#include "core/Drives.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

#include <QDir>
#include <QFileInfo>

namespace {

// pathFailure and openArchive choose among these numbers and readFailed turns them into messages.
// Zero means no failure in pathFailure, so none of them may be 0.
constexpr int NoFile = 53;
constexpr int NoDrive = 68;
constexpr int NoMedium = 71;
constexpr int OtherFailure = 75;
constexpr int NoFolder = 76;
constexpr int ToolbarSlots = 16; // CmdClas(0) to CmdClas(16)

QString withSeparator(const QString &folder)
{
    // The root "/" is left alone rather than becoming "//".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString FrmRevoir::caption()
{
    return QStringLiteral("Revoir");
}

QString FrmRevoir::instruction()
{
    return QStringLiteral("Sélectionnez le fichier que vous désirez ouvrir , cette fonction est "
                          "en lecture seule. ");
}

QString FrmRevoir::pathLabel()
{
    return QStringLiteral("Chemin de la Sélection");
}

QString FrmRevoir::returnText()
{
    return QStringLiteral("Retour  feuille de Comptes");
}

FrmRevoir::FrmRevoir(const WindowContext &context) : WindowState(context.book), m_context(context)
{
    CommandTable &table = context.commands;
    Command revoir =
        Command::menuItem(QStringLiteral("MnuFichiers"), 20, QStringLiteral("MnuRevoir"),
                          QStringLiteral("&Revoir une Archive"), QStringLiteral("Ctrl+R"));
    revoir.run = Command::always([this] { open(); });
    // The caption is worked out when asked for: it loses its "&" once a first review has been
    // closed, since refArchive is what sets m_reviewedOnce.
    revoir.captionNow = [this] {
        return m_reviewedOnce ? QStringLiteral("Revoir une Archive")
                              : QStringLiteral("&Revoir une Archive");
    };
    revoir.owner = this;
    table.add(revoir);

    Command back;
    back.id = QStringLiteral("CmdRetour");
    back.buttonText = returnText();
    // The same test guards refArchive, so the button and the method agree on when a return is
    // possible.
    back.enabled = [this] { return reviewing(); };
    back.owner = this;
    back.run = Command::always([this] { refArchive(); });
    table.add(back);

    // Whatever writes stays out of reach while an archive is shown: those menus and items,
    // and the toolbar's buttons, hidden with it.
    QStringList locked{QStringLiteral("MnuAffichage"), QStringLiteral("MnuFichiers"),
                       QStringLiteral("MnuListes"),    QStringLiteral("MnuComptes"),
                       QStringLiteral("MnuOutils"),    QStringLiteral("MnuSelection"),
                       QStringLiteral("MnuBudget"),    QStringLiteral("MnuFutur"),
                       QStringLiteral("MnuSauvegarde")};
    // The bound is included, which makes 17 names.
    for (int slot = 0; slot <= ToolbarSlots; ++slot)
        locked.append(QStringLiteral("CmdClas(%1)").arg(slot));
    // The condition is a lambda, not a value taken now: no review is on at construction, and the
    // lock has to follow later ones.
    table.addLock(
        locked, [this] { return reviewing(); }, this);
}

bool FrmRevoir::reviewing() const
{
    return m_context.book.account() == Book::archivesMarker();
}

// ---------------------------------------------------------------- the chooser

void FrmRevoir::open()
{
    // An entry being typed belongs to the account shown, which openArchive may replace, so it is
    // saved first.
    m_context.main.savePendingEntry();
    drive1.clear();
    if (const Drives *drives = m_context.services.drives)
        for (const QString &letter : drives->letters())
            drive1.append(
                {letter + QStringLiteral(":  ") + drives->folder(letter), drives->folder(letter)});
    // The home folder and the root are listed even without a drive service, so the list is never
    // empty.
    drive1.append({QDir::homePath(), QDir::homePath()});
    drive1.append({QStringLiteral("/"), QStringLiteral("/")});
    // The current folder is the data folder's: the program works in it.
    driveIndex = -1;
    // A path left from an earlier opening would otherwise be opened again by ok without a new
    // choice.
    text1.clear();
    showFolder(m_context.book.dir().root());
    visible = true;
    notifyChanged();
}

void FrmRevoir::chooseDrive(int index)
{
    if (index < 0 || index >= drive1.size())
        return;
    const QString drive = drive1.at(index).folder;
    // A drive that is not ready or not readable leaves driveIndex, folder and the lists as they
    // were.
    if (Drives::statusOf(drive) != Drives::Status::Ready || !QFileInfo(drive).isReadable()) {
        m_context.dialogs().inform(QStringLiteral("Unité absente "),
                                   QStringLiteral("Erreur de Chemin"), Dialogs::Icon::Critical);
        notifyChanged();
        return;
    }
    driveIndex = index;
    showFolder(drive);
    notifyChanged();
}

void FrmRevoir::chooseFolder(const QString &name)
{
    // The parent is found by cutting the last part of folder: "/mnt/a/Dth" gives "/mnt/a". This
    // relies on showFolder storing a path without a trailing slash, as "/mnt/a/Dth/" would give
    // the same folder again.
    const QString path =
        name == u".." ? QFileInfo(folder).absolutePath() : QDir(folder).absoluteFilePath(name);
    if (!QFileInfo(path).isDir())
        return;
    showFolder(path);
    notifyChanged();
}

void FrmRevoir::showFolder(const QString &path)
{
    // Fills the lists without notifying: each caller does so once its own fields are set.
    const QDir dir(path);
    folder = QDir::cleanPath(dir.absolutePath());
    dir1 = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (!dir.isRoot())
        dir1.prepend(QStringLiteral(".."));
    // The pattern without regard to case: "COMPTE.DTH" from an old diskette is a sheet too.
    file1.clear();
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QStringLiteral(".dth"), Qt::CaseInsensitive))
            file1.append(name);
}

void FrmRevoir::chooseFile(const QString &name)
{
    text1 = withSeparator(folder) + name;
    notifyChanged();
}

bool FrmRevoir::ok()
{
    // The chooser is hidden before the path is tried, so it stays closed when the archive cannot
    // be opened.
    visible = false;
    notifyChanged();
    const QString path = text1.trimmed();
    if (path.isEmpty())
        return false;
    // A name typed alone is one of the chooser's folder.
    return openArchive(QDir(folder).absoluteFilePath(path));
}

void FrmRevoir::annuler()
{
    visible = false;
    notifyChanged();
}

// ---------------------------------------------------------------- the review

void FrmRevoir::readFailed(const QString &path, int number)
{
    Dialogs &dialogs = m_context.dialogs();
    const QString title = QStringLiteral("Erreur ") + QString::number(number);
    // The four named cases return at once; only the other failures go on to the general message
    // and reset the main window's panels.
    switch (number) {
    case NoFile:
        dialogs.inform(QStringLiteral(" Chemin incorrect, vérifiez la syntaxe."), title,
                       Dialogs::Icon::Critical);
        return;
    case NoMedium:
        dialogs.inform(QStringLiteral(" Pas de disquette dans le lecteur A:"), title,
                       Dialogs::Icon::Critical);
        return;
    case NoFolder:
        dialogs.inform(QStringLiteral(" Vous devez indiquer où trouver le fichier."), title,
                       Dialogs::Icon::Critical);
        return;
    case NoDrive:
        dialogs.inform(QStringLiteral(" Erreur de lecteur "), title, Dialogs::Icon::Critical);
        return;
    default:
        break;
    }
    Q_UNUSED(path);
    dialogs.inform(QStringLiteral("Ce Chemin") + QStringLiteral(" est incorrect !"),
                   QStringLiteral("Erreur n° ") + QString::number(number), Dialogs::Icon::Critical);
    m_context.main.resetPanels();
}

namespace {

// The failure a path meets before its file is read, or 0: a drive whose volume is not
// there, a folder or a file that does not exist.
int pathFailure(const QString &path, const Drives *drives)
{
    const QFileInfo file(path);
    // An existing file needs no look at the drives: the rest only finds out why there is none.
    if (file.isFile())
        return 0;
    if (drives) {
        QString best;
        // The longest mapped folder that holds the path wins: with "/mnt" and "/mnt/b" mapped,
        // "/mnt/b/x.dth" belongs to "/mnt/b". The separator keeps "/mnt/bc/x.dth" from matching
        // "/mnt/b", and an empty mapping is never retained since its size is not above 0. The path
        // must be cleaned beforehand, as the mapped folders are.
        for (const QString &letter : drives->letters()) {
            const QString mapped = QDir::cleanPath(drives->folder(letter));
            if ((path == mapped || path.startsWith(withSeparator(mapped))) &&
                mapped.size() > best.size())
                best = mapped;
        }
        if (!best.isEmpty()) {
            const Drives::Status status = Drives::statusOf(best);
            if (status == Drives::Status::NoMedium)
                return NoMedium;
            if (status == Drives::Status::Unavailable)
                return NoDrive;
        }
    }
    // Reached when no drive explains the failure. The folder is tested before the file, so the
    // user hears of the first part of the path that is missing.
    if (!QFileInfo(file.absolutePath()).isDir())
        return NoFolder;
    // Something that exists here is not a regular file, a folder for example.
    return file.exists() ? OtherFailure : NoFile;
}

} // namespace

bool FrmRevoir::openArchive(const QString &given)
{
    const QString path = QDir::cleanPath(given);
    if (const int failure = pathFailure(path, m_context.services.drives)) {
        readFailed(path, failure);
        return false;
    }
    // The file can still vanish or prove unreadable after the check above, so the result of the
    // read is tested on its own.
    SheetFile::ReadResult read = SheetFile::readPath(path);
    // An archive without a line has nothing to show: it is no sheet of the program's.
    if (read.status != SheetFile::ReadResult::Status::Read || read.sheet.isEmpty()) {
        readFailed(path,
                   read.status == SheetFile::ReadResult::Status::Missing ? NoFile : OtherFailure);
        return false;
    }
    // The batch lasts until the method returns, so the change of sheet and the main window's
    // review text fall within the same gesture.
    Book::Batch batch(m_context.book);
    const qsizetype lines = read.sheet.size();
    m_context.book.showArchive(read.sheet);
    const QDateTime written = QFileInfo(path).lastModified();
    m_context.main.setArchiveReview(
        true, path + u' ' + QString::number(lines) + QStringLiteral(" Ecritures  ") +
                  QStringLiteral(" - Dernier accès : ") +
                  written.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    notifyChanged();
    return true;
}

void FrmRevoir::refArchive()
{
    // Without this guard, a call outside a review would clear the sheet of the account shown.
    if (!reviewing())
        return;
    Book::Batch batch(m_context.book);
    m_reviewedOnce = true;
    Book &book = m_context.book;
    // Cleared before the account is set, so that the archive's lines never stand under a real
    // account's name.
    book.clearSheet();
    const QStringList &names = book.accounts().names;
    // The first account is shown, not the one open before the review; without accounts the name is
    // empty.
    book.setAccount(names.isEmpty() ? QString() : names.first());
    m_context.main.setArchiveReview(false, {});
    // Comes after setAccount and the end of the review, since it works on the account now set.
    m_context.main.cliqueConte();
    notifyChanged();
}
