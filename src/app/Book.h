#pragma once

#include "CurrencySettings.h"
#include "UndoHistory.h"
#include "core/AppDir.h"
#include "core/FilePlan.h"
#include "core/FileStamp.h"
#include "core/Result.h"
#include "core/TextFile.h"
#include "ledger/AccountList.h"
#include "ledger/LabelList.h"
#include "ledger/Sheet.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Clock;
class Settings;
struct LedgerLine;

// The data folder as the program holds it for the whole run: the settings, the accounts
// with the main account of each, the open account and its sheet, the labels, the
// categories and the currency settings. Windows read it and change it only through its
// operations; each operation either does all it says or, when a file cannot be written,
// changes nothing and says why. What changed is told through `changed`, once a gesture:
// the changes made inside a Batch are told together when the outermost Batch ends.
class Book : public QObject
{
    Q_OBJECT

public:
    // What one gesture changed, for the views to repaint what they show of it.
    struct Changes
    {
        bool sheetReplaced = false; // other lines, or another number of lines
        qsizetype firstLine = -1;   // lines firstLine..lastLine changed in place
        qsizetype lastLine = -1;
        bool account = false;  // another account is the open one
        bool accounts = false; // the account list
        bool lists = false;    // labels or categories
        bool currency = false; // the currency settings were applied
        QSet<QString> sheets;  // accounts whose sheet files changed, the open one included
        bool planned = false;  // the planned operations
        bool settings = false; // the settings record

        bool any() const;
        void merge(const Changes &other);
    };

    // Holds the change signal back until the outermost Batch ends; the file changes made
    // inside it are one plan, committed (and kept for undo) when it ends.
    class Batch
    {
    public:
        explicit Batch(Book &book);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Book &m_book;
    };

    // The chooser's text while an archive is looked at: no account of the list.
    static QString archivesMarker(); // "(Archives)"

    Book(const AppDir &dir, Settings &settings, QObject *parent = nullptr);
    ~Book() override;

    const AppDir &dir() const { return m_dir; }
    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }

    // --- Accounts
    // Reads the account list. A name that could not be a sheet file's name inside the data
    // folder is passed over: it is in no list, the file keeps its line, and loadWarnings says
    // which line of which file it was. A list file that is there but cannot be read leaves
    // no account, and nothing writes the list files this run (loadWarnings says why).
    enum class AccountsRead
    {
        Loaded,
        FirstUse, // no list file yet
        Unreadable
    };
    AccountsRead loadAccounts();
    const QStringList &loadWarnings() const { return m_loadWarnings; }
    const AccountList &accounts() const { return m_accounts; }
    // Writes the two list files and the sheet of a new account (its opening line) as one:
    // on failure every file and the memory stay as they were. The new account is not opened.
    Result createAccount(const QString &name, const QString &parent, const Sheet &sheet);
    // Removes the account or folder at `index` of the list and its sheet file. On failure
    // the list files, the sheet and the memory stay as they were.
    Result deleteAccount(qsizetype index);
    // The Dth folder goes once no sheet is left in it; false when it holds something.
    bool removeSheetFolderIfEmpty();
    // Whether a sheet file exists for that name (matched without regard to case).
    bool sheetExists(const QString &account) const;

    // --- The open account
    // The account named in the chooser; the sheet is its sheet once it has been opened.
    const QString &account() const { return m_account; }
    // Names another account; its sheet counts as open once openSheet has read it.
    void setAccount(const QString &name);
    // Whether the sheet in memory is the open account's, as read from its file: nothing
    // edits, re-sorts or writes a sheet that was not read.
    bool isSheetOpen() const { return m_sheetOpen; }
    // Whether a gesture is under way: a Batch is open, or its changes are being told. The
    // windows hold their own notices back until the book has told its changes (`changesTold`).
    bool gestureOpen() const { return m_batchDepth > 0 || m_telling; }
    // Tells what the gesture under way changed so far, as its end would, and goes on with it:
    // a box shown in the middle of a gesture stands over views that show where it stands.
    void tellSoFar();
    static QString noAccountOpen(); // the refusal of an edit or a save without an open sheet
    // Reads the label and category lists, then the sheet of account(). A missing sheet, or
    // no account named, leaves the sheet empty. A sheet that exists but cannot be read (or
    // whose path leads out of the data folder) is Failed: the account is not open, and
    // sheetError says why.
    SheetFile::ReadResult::Status openSheet();
    const QString &sheetError() const { return m_sheetError; }
    // A sheet that was read may hold lines that cannot be read as ledger lines (a file cut
    // in its last line, bytes that are not a sheet): no balance is computed from them.
    // Empty when every line can be read; else what the user is told, naming the account and
    // the line.
    QString damagedLineError() const;
    bool isDamagedLine(qsizetype at) const;
    // Why line `at` cannot be rewritten or removed now (a new line: at == the sheet's size),
    // or an empty text. While a damaged line is there, only such a line is rewritten or
    // removed, the last of them first, and only when the line before it can be read: the
    // balances recomputed after it then come from readable lines alone. Every other edit,
    // the texts-only rewrite and the re-sort included, waits until no damaged line is left.
    QString damagedLineRefusal(qsizetype at) const;
    // Empties the sheet in memory (panels that lay over it show no lines); the account no
    // longer counts as open until its sheet is read again.
    void clearSheet();
    // Reads the open account's sheet again, after a write that failed: memory then holds what
    // the file holds. A sheet that cannot be read is left empty and not open.
    void reloadSheet();
    const Sheet &sheet() const { return m_sheet; }
    // Replaces the whole sheet in memory (a new account's opening line).
    void setSheet(const Sheet &sheet);
    // The time the open sheet's file was last written; invalid when there is none.
    QDateTime sheetLastModified() const;

    // --- Edits of the open sheet, in memory; saveSheet writes them. Each is refused (-1 or
    // false) while the sheet is not open.
    // The new line's position.
    qsizetype appendOperation(const LedgerLine &fields);
    bool replaceOperation(qsizetype at, const LedgerLine &fields);
    bool replaceTexts(qsizetype at, const LedgerLine &fields);
    bool removeOperation(qsizetype at);
    Sheet::SortResult resort();
    // Writes the open sheet; fails when no account is open or the file cannot be written.
    Result saveSheet();

    // --- Labels and categories
    const LabelList &labels() const { return m_labels; }
    const QStringList &categories() const { return m_categories; }
    void addLabel(const QString &label);
    void removeLabel(const QString &label);
    void addCategory(const QString &category);
    void removeCategory(const QString &category);
    // Writes both list files from memory, each only when its bytes change; false when one
    // could not be written.
    bool saveLists();
    // Reads both lists from their files again (after a write that failed). A list file that
    // is there but cannot be read gives an empty list that is never written over; why is in
    // takeListErrors, once.
    void reloadLists();
    QStringList takeListErrors();
    static QString listWriteFailure(); // what the user is told then
    // Writes one list file with these entries (an editor's own working copy).
    bool writeLabelFile(const QStringList &entries);
    bool writeCategoryFile(const QStringList &entries);

    // --- Currency
    const CurrencySettings &currency() const { return m_currency; }
    // Takes what the user types at once, without telling anyone: every later conversion
    // uses it. applyCurrency tells the windows to show the new settings.
    void setCurrency(const CurrencySettings &currency) { m_currency = currency; }
    void applyCurrency();
    // Takes the currency lines of the settings record and applies them.
    void loadCurrency();

    // --- Settings
    // Writes the settings record as it stands; false when it cannot be written (or could not
    // be read at the start, so that it is never written over).
    bool saveSettings();

    // The program's own options file (where the main window stood), written whole.
    bool writeOptions(const QStringList &lines);

    // --- Planned operations (Cfdat/Futur.dat)
    // Reads the file afresh into the list; a file that cannot be read leaves the list empty,
    // is never written over until it is read again, and the result says why.
    TextFile::Lines loadPlanned();
    const QStringList &planned() const { return m_planned; }
    // Writes the list whole (or deletes the file when asked and the list is empty).
    Result writePlanned(const QStringList &lines, bool deleteWhenEmpty = false);

    // --- Saved budget forecasts (Cfdat/BudgD.dat, Cfdat/BudgR.dat)
    // Writes one forecast file whole, as its own gesture (undone like any other).
    Result writeBudget(const QString &relative, const QByteArray &bytes);

    // --- One gesture's files, and their undo
    // The caption of the gesture under way, for the undo history ("saisie du 12/03/2026
    // Loyer"); the first name given wins over the book's own guess.
    void nameGesture(const QString &caption);
    // Puts back the files of the last gesture (or writes again those of the last one undone),
    // through a plan of its own, then reads again what they hold. Refused, with nothing
    // changed, when one of those files was changed by another program since.
    Result undo();
    // The gesture under way cannot go through whole: every file it changed is put back, and
    // memory reads them again. Nothing of it goes to the history.
    void abandonGesture();
    // Whether the gesture under way has written that account's sheet.
    bool gestureWroteSheet(const QString &account) const;
    Result redo();
    const UndoHistory &history() const { return m_history; }
    // A journal of an earlier run that could not be played back: nothing is written this run.
    void refuseWrites(const QString &why);
    const QString &writesRefused() const { return m_writesRefused; }

    // --- The copies the program keeps of the data files (KeptCopies)
    // The clock that dates them. With a clock, the first change of each day (a write that
    // changes a file, but for the program's options) is preceded by a copy of the files as
    // they stand; without one, no copy is taken on its own.
    void setClock(const Clock *clock) { m_clock = clock; }
    // Takes a copy at once, as a gesture that removes much asks first; it counts as the
    // day's copy. Fails, saying why, when it cannot be made.
    Result takeCopy();
    // The copies kept, newest first.
    QStringList copies() const;
    // Puts back the lists and sheets of a copy (Cfdat and Dth; the settings, which hold the
    // access code, stay as they are): each file as the copy holds it, and the files the copy
    // does not have removed, as one gesture, undone as any other. On failure nothing changed.
    Result restoreCopy(const QString &name);
    // Why the copy due before the day's first change could not be made, once; the change
    // itself went on.
    QString takeCopyFailure() { return std::exchange(m_copyFailure, {}); }
    // Removes the copies beyond those kept, when a copy taken since the last removal left
    // them. The change that waited for the copy does not wait for this: it is asked of the
    // event loop once that change is done, or at the end of the book.
    void removeOldCopies();

    // --- Every account's sheet
    // A sheet as its file holds it, shared: it stays as it was read for as long as it is
    // held, whatever the book reads or writes later. Never null.
    using SharedSheet = std::shared_ptr<const SheetFile::ReadResult>;
    // The sheet file of any account, the open one's included (as its file holds it: edits not
    // saved yet are not in it). Read when first asked, then kept: the book's own writes keep
    // it current, and it is read again once the file's size, times or inode say that it
    // changed outside. Nothing is told: reading changes nothing.
    SharedSheet sheetOf(const QString &account) const;
    struct AccountSheet
    {
        QString account;
        SharedSheet sheet;
    };
    // The sheet of every account of the list, in its order.
    QList<AccountSheet> allSheets() const;
    // The balance of an account's last line, as its file holds it: read from the end of the
    // file alone while the whole sheet is not at hand.
    struct Balance
    {
        SheetFile::ReadResult::Status status = SheetFile::ReadResult::Status::Missing;
        // None for a sheet without lines or without file, or whose last line cannot be read.
        std::optional<Amount> amount;
        QString error; // why it could not be read, in French
    };
    Balance balanceOf(const QString &account) const;
    struct AccountBalance
    {
        QString account;
        Balance balance;
    };
    // The balance of every account of the list, in its order.
    QList<AccountBalance> balances() const;

    // --- Archive, backup and review
    // A file of the data folder copied to a folder outside it (a drive's Dth or Cfdat),
    // under the same name. Nothing of the data folder changes: it is no gesture. The folder
    // is made when it is missing (its parent must be there); the copy goes to a temporary
    // name beside its target, is synced, then renamed over it, so that the target is whole
    // (the old file or the new one) or absent whatever happens, a volume pulled out included.
    struct CopyOut
    {
        bool ok = true;
        int number = 0; // the failure's number: 53 no source, 61 full, 76 no folder, 75 other
        QString error;  // why, in French
    };
    CopyOut copyOut(const QString &relative, const QString &targetFolder) const;
    // The ordinary files of a folder of the data folder (no hidden temporaries), by name.
    QStringList filesOf(const QString &relativeFolder) const;
    // Removes from the open sheet every line dated strictly before that day; the other lines
    // keep their bytes and their stored balances. A line whose date cannot be read is kept.
    // The number of lines removed; -1 when no sheet is open.
    qsizetype removeLinesBefore(qint64 dayNumber);
    // Shows an archive read from any file in place of the open sheet, under "(Archives)":
    // it is no account's, nothing edits, sorts or saves it.
    void showArchive(const Sheet &sheet);

    // --- Other files
    // Another account's sheet, read afresh from its file beside the open one.
    SheetFile::ReadResult readSheet(const QString &account) const;

    // One line of a sheet file to be replaced, with the text it had when it was read.
    struct LineRewrite
    {
        QString account;
        qsizetype position = -1; // among the lines of the sheet, as readSheet counts them
        QString asRead;
        QString line;
    };
    struct RewriteResult
    {
        enum class Status
        {
            Written,
            Changed, // a file no longer holds the line that was read: nothing was written
            Failed   // a file could not be read or written: nothing was written
        };
        Status status = Status::Written;
        QString error; // why, in French, for the user

        bool ok() const { return status == Status::Written; }
    };
    // Replaces lines in the sheet files of their accounts, read afresh, once each of them is
    // found still holding the text it had when it was read: a file changed since is never
    // written over. The files are written together; when one cannot be written, those
    // written before it are put back. The open account's sheet in memory follows its file.
    RewriteResult rewriteLines(const QList<LineRewrite> &rewrites);
    QString notesPath() const;
    // A file of the user's choosing outside the data folder (an export): written whole through
    // a temporary file, and no gesture of the plan (nothing of the data changes, nothing to
    // undo). A path inside the data folder is refused: every data file goes through the plan.
    Result writeOutside(const QString &path, const QByteArray &bytes);
    // An empty notes file, when there is none yet; true when it was made.
    bool makeNotesFile();
    void removeNotesFile();

Q_SIGNALS:
    void changed(const Book::Changes &changes);
    // What the gesture changed was told (`changed`, if anything changed): at its end, or so
    // far. The windows tell their own changes then.
    void changesTold();
    // The outermost Batch ended and its changes were told.
    void gestureEnded();
    // The undo history gained, lost or moved a gesture.
    void historyChanged();

private:
    // The sheet file of an account, or an empty text when its path leads out of the folder.
    QString sheetFile(const QString &account) const;
    QString unreadable(const QString &account, const QString &why) const;
    static QString outsideTheFolder();
    void note(const Changes &changes);
    void noteLines(qsizetype from, qsizetype to);
    void noteSheetReplaced();
    void noteSheetFiles(const QStringList &accounts);
    void flush();
    void endGesture();
    void findDamagedLines() { m_damagedLines = m_sheet.damagedLines(); }
    void lineRepaired(qsizetype at);
    // The plan of the gesture under way, begun at its first write.
    FilePlan &plan();
    // Before a step of the plan: the day's copy, when this step is the day's first change.
    void beforeChange(const QString &path, const QByteArray *bytes);
    // The outermost Batch ended: the plan is for good, and goes to the history.
    void commitPlan();
    bool ensureFolder(const QString &relative);
    void hintGesture(const QString &caption);
    Result replay(bool undo);
    // After an undo or a redo: memory reads again every file the plan changed.
    void reloadAfter(const QStringList &paths);

    // A sheet file as the book last saw it: the whole sheet once it was asked for, or the
    // balance of its last line alone.
    struct AtHand
    {
        QString path;
        FileStamp stamp;
        SharedSheet sheet;
        std::optional<Balance> balance;
    };
    // The entry of an account whose file is still as it was when the entry was made.
    const AtHand *atHand(const QString &account) const;
    // Whether the open sheet in memory is what the file with that stamp holds.
    bool openSheetIs(const QString &account, const FileStamp &file) const;
    // After the book wrote an account's sheet: what it wrote is what the file holds.
    void keepWritten(const QString &account, Sheet &&sheet);
    // The open sheet in memory is what its file holds (read or written just now), or no
    // longer is (edited, replaced, put away).
    void openSheetIsFile(const FileStamp &file);
    // The open sheet was just written to its file, as it stands.
    void openSheetIsWritten();
    void openSheetEdited() { m_openIsFile = false; }

    AppDir m_dir;
    Settings &m_settings;
    AccountList m_accounts;
    AccountList m_refusedAccounts; // lines passed over, written back as they were
    bool m_accountsReadable = true;
    bool m_labelsReadable = true;
    bool m_categoriesReadable = true;
    QStringList m_listErrors;
    QStringList m_loadWarnings;
    QString m_account;
    Sheet m_sheet;
    LabelList m_labels;
    QStringList m_categories;
    CurrencySettings m_currency;
    bool m_sheetOpen = false;
    QString m_sheetError;
    std::vector<qsizetype> m_damagedLines; // of m_sheet, found when it was read
    int m_batchDepth = 0;
    bool m_telling = false;
    Changes m_pending;
    QStringList m_planned;
    bool m_plannedReadable = true;
    QString m_plannedError;
    std::unique_ptr<FilePlan> m_plan;
    QString m_gestureName;
    QString m_gestureHint;
    UndoHistory m_history;
    enum class Replay
    {
        None,
        Undo,
        Redo
    };
    Replay m_replaying = Replay::None;
    QHash<QString, FilePlan::Stamp> m_known; // what the last plan left in each file
    QString m_writesRefused;
    mutable QHash<QString, AtHand> m_atHand;
    FileStamp m_openStamp;
    bool m_openIsFile = false;
    const Clock *m_clock = nullptr;
    QDate m_copyCheckedOn; // the day whose copy was taken or tried
    QString m_copyFailure;
    QString m_copyKeptAside; // the copy being restored, which no new copy pushes out
    // A copy was taken and the oldest are still to go; which copy was kept aside then.
    bool m_oldCopiesDue = false;
    QString m_copyKeptForRemoval;
    void askOldCopiesRemoved();
};

Q_DECLARE_METATYPE(Book::Changes)
