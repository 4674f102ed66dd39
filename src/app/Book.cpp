/*
 * Keeps the accounts, the open sheet, the label and category lists, the currency and the planned
 * list in memory, and sends writes in the data folder through one FilePlan per gesture. Changing
 * methods note a Changes value; outside a Batch it is told at once, inside one it waits in
 * m_pending. When the outermost Batch ends, the plan is committed, its record goes to the undo
 * history, and the views are told. Undo and redo play a record backwards through a new plan, then
 * reload what the touched files feed. Edits of the open sheet stay in memory until saveSheet().
 */
#include "Book.h"
#include "core/DataFiles.h"

#include "KeptCopies.h"
#include "Settings.h"
#include "core/Clock.h"
#include "core/FreedMemory.h"
#include "core/TextFile.h"
#include "ledger/AccountNaming.h"
#include "ledger/LedgerLine.h"
#include "ledger/ListFile.h"
#include "ledger/SheetEdit.h"
#include "planned/PlannedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

QString Book::archivesMarker()
{
    return QStringLiteral("(Archives)");
}

namespace {

QString ListWriteFailure()
{
    return QStringLiteral("La liste des comptes n'a pas pu être enregistrée.");
}

// The parents evened out to the names, as the list files are always written.
QStringList evenParents(const AccountList &list)
{
    QStringList parents = list.parents;
    // A missing parent becomes the account's own name: names A, B, C with the single parent X give
    // X, B, C. Parents beyond the last name are cut by the resize below.
    while (parents.size() < list.names.size())
        parents.append(list.names.at(parents.size()));
    parents.resize(list.names.size());
    return parents;
}

// The lists as shown, then the lines passed over at the load, which the files keep.
bool writeAccountList(FilePlan &files, const AppDir &dir, const AccountList &list,
                      const AccountList &refused)
{
    // Names and parents belong together by line index. Evening out the parents first makes the
    // refused parents start at the same line as the refused names; without it they would slide
    // onto other accounts. The second file is not tried when the first fails, and the callers roll
    // back.
    return files.write(dir.path(DataFiles::accountNames()),
                       TextFile::encodeLines(list.names + refused.names)) &&
           files.write(dir.path(DataFiles::accountParents()),
                       TextFile::encodeLines(evenParents(list) + refused.parents));
}

QString passedOver(qsizetype line, const QString &name)
{
    // The number is shown as given, so the caller passes it counted from 1.
    return QStringLiteral("La ligne ") + QString::number(line) + QStringLiteral(" du fichier ") +
           DataFiles::accountNames() + QStringLiteral(" a été passée : « ") + name +
           QStringLiteral(" » ne peut pas être le nom d'un compte (ni \\, ni /, ni :, ni . ou .. "
                          "seuls, ni caractère de contrôle). Le fichier garde cette ligne.");
}

} // namespace

QString Book::outsideTheFolder()
{
    // A piece of a sentence without its full stop: the callers put it after a colon and close the
    // sentence themselves.
    return QStringLiteral("son chemin mène hors du dossier de données (lien symbolique)");
}

QString Book::sheetFile(const QString &account) const
{
    // An empty result means that the path leaves the data folder. Callers test for it before they
    // read, write or remove the sheet.
    const QString path = m_dir.sheetPath(account);
    return m_dir.holds(path) ? path : QString();
}

QString Book::unreadable(const QString &account, const QString &why) const
{
    // `why` is set in the middle of the sentence and the full stop is added after it, so it must
    // not end with one.
    return QStringLiteral("Le compte ") + account + QStringLiteral(" n'a pas pu être ouvert : ") +
           m_dir.sheetPath(account) + QStringLiteral(" — ") + why +
           QStringLiteral(".\nRien n'est écrit dans ce compte tant qu'il n'a pas été lu.");
}

// ---------------------------------------------------------------- changes

bool Book::Changes::any() const
{
    // A line range counts as present by firstLine alone; a negative firstLine means no range,
    // whatever lastLine holds.
    return sheetReplaced || firstLine >= 0 || account || accounts || lists || currency ||
           !sheets.isEmpty() || planned || settings;
}

void Book::Changes::merge(const Changes &other)
{
    sheetReplaced = sheetReplaced || other.sheetReplaced;
    if (other.firstLine >= 0) {
        firstLine = firstLine < 0 ? other.firstLine : qMin(firstLine, other.firstLine);
        lastLine = qMax(lastLine, other.lastLine);
    }
    account = account || other.account;
    accounts = accounts || other.accounts;
    lists = lists || other.lists;
    currency = currency || other.currency;
    sheets.unite(other.sheets);
    planned = planned || other.planned;
    settings = settings || other.settings;
}

Book::Batch::Batch(Book &book) : m_book(book)
{
    // Batches nest by this count. A method that opens its own batch inside a caller's adds to the
    // same gesture, and only the end of the outermost one commits.
    ++m_book.m_batchDepth;
}

Book::Batch::~Batch()
{
    // The plan is committed before the views are told, so that a view reacting to the change finds
    // the files and the undo history already settled.
    if (--m_book.m_batchDepth == 0) {
        m_book.commitPlan();
        m_book.endGesture();
    }
}

// Ends a gesture: tells what is pending, then emits the closing signals once. A slot that opens
// and closes a Batch while flush() is emitting comes back here with m_telling set; it only has its
// own changes told, and the outer call does the rest.
void Book::endGesture()
{
    // A view that works on the book while it is told keeps to the same gesture.
    if (m_telling) {
        flush();
        return;
    }
    m_telling = true;
    flush();
    m_telling = false;
    Q_EMIT changesTold();
    Q_EMIT gestureEnded();
    askOldCopiesRemoved();
    FreedMemory::giveBackWhenIdle();
}

// Tells what is pending in the middle of a batch without closing the gesture: the plan is not
// committed and gestureEnded() is not emitted. Outside a batch there is nothing to do, since
// note() has already told it.
void Book::tellSoFar()
{
    if (m_batchDepth == 0 || m_telling)
        return;
    m_telling = true;
    flush();
    m_telling = false;
    Q_EMIT changesTold();
}

void Book::note(const Changes &changes)
{
    // Three notes outside a batch give three changed() signals; the same three inside one add up
    // here and give a single signal at its end.
    m_pending.merge(changes);
    if (m_batchDepth == 0)
        flush();
}

// Both ends are included, as indexes from 0: a change from line `from` to the last line passes
// size() - 1.
void Book::noteLines(qsizetype from, qsizetype to)
{
    Changes c;
    c.firstLine = from;
    c.lastLine = to;
    note(c);
}

// For changes that a line range cannot express, such as lines added, removed or put in another
// order. It overrides any range noted in the same batch.
void Book::noteSheetReplaced()
{
    Changes c;
    c.sheetReplaced = true;
    note(c);
}

// Names the accounts whose files were written, apart from what happened to the open sheet in
// memory: an edit notes lines or a replacement, and saveSheet() notes the file.
void Book::noteSheetFiles(const QStringList &accounts)
{
    Changes c;
    c.sheets = QSet<QString>(accounts.begin(), accounts.end());
    note(c);
}

void Book::flush()
{
    if (!m_pending.any())
        return;
    // m_pending is emptied before the signal goes out. Changes noted by a slot then start a fresh
    // value, and are neither told twice nor wiped after the call.
    Changes changes = std::exchange(m_pending, Changes());
    // A change told in place of a replacement would leave rows the view no longer has.
    if (changes.sheetReplaced)
        changes.firstLine = changes.lastLine = -1;
    Q_EMIT changed(changes);
}

Book::Book(const AppDir &dir, Settings &settings, QObject *parent)
    : QObject(parent), m_dir(dir), m_settings(settings)
{
}

Book::~Book()
{
    removeOldCopies();
    // The images of this run's history go with it, and the folders that held them when
    // nothing else is in them.
    m_history.clear();
    // rmdir() succeeds only on an empty folder, so the history has to be cleared first, and a
    // folder that still holds something stays.
    QDir().rmdir(FilePlan::historyFolder(m_dir.root()));
    QDir().rmdir(QDir(m_dir.root()).filePath(FilePlan::folderName()));
}

// ---------------------------------------------------------------- accounts

Book::AccountsRead Book::loadAccounts()
{
    // Reads the list files and sorts their entries into the accounts shown and the lines refused.
    // The refused ones are kept aside so that writeAccountList() can put them back in the files;
    // dropping them here would erase them at the next write.
    AccountList::Loaded loaded = AccountList::load(m_dir);
    m_accounts = {};
    m_refusedAccounts = {};
    m_loadWarnings.clear();
    // Only a failed read counts as unreadable, and it then stops createAccount() and
    // deleteAccount() from writing over a list nobody has seen. A list that is simply not there
    // stays writable.
    m_accountsReadable = loaded.status != TextFile::Bytes::Status::Failed;
    if (!m_accountsReadable)
        m_loadWarnings.append(loaded.error +
                              QStringLiteral("\nAucun compte n'est ouvert, et la liste des "
                                             "comptes n'est pas réécrite."));
    if (loaded.status != TextFile::Bytes::Status::Read)
        return m_accountsReadable ? AccountsRead::FirstUse : AccountsRead::Unreadable;
    const AccountList *accounts = &loaded.list;
    for (qsizetype i = 0; i < accounts->names.size(); ++i) {
        const QString &name = accounts->names.at(i);
        // The parent names no file, but it is shown as an account's: it is checked too.
        const bool safe =
            AccountNaming::isFileSafe(name) && AccountNaming::isFileSafe(accounts->parentOf(i));
        // Name and parent always go to the same list together, which keeps the two columns of each
        // list in step.
        AccountList &into = safe ? m_accounts : m_refusedAccounts;
        into.names.append(name);
        into.parents.append(accounts->parentOf(i));
        if (!safe)
            m_loadWarnings.append(passedOver(i + 1, name));
    }
    Changes c;
    c.accounts = true;
    note(c);
    return AccountsRead::Loaded;
}

bool Book::sheetExists(const QString &account) const
{
    // Asks the disk and not the account list, so it is also true for a sheet file that no listed
    // account names.
    return QFile::exists(m_dir.sheetPath(account));
}

// Writes the list files and the new sheet as one step that succeeds or fails whole. The new lists
// are built as copies and take the place of the members only once all writes have been accepted,
// so a failure leaves memory and plan as they were.
Result Book::createAccount(const QString &name, const QString &parent, const Sheet &sheet)
{
    if (!m_accountsReadable)
        return Result::failed(QStringLiteral("La liste des comptes n'a pas pu être lue au "
                                             "démarrage : elle n'est pas réécrite."));
    if (sheetFile(name).isEmpty())
        return Result::failed(QStringLiteral("Le compte ") + name + QStringLiteral(" : ") +
                              outsideTheFolder() + u'.');
    Batch batch(*this);
    hintGesture(QStringLiteral("création du compte ") + name);
    FilePlan &files = plan();
    // The mark is taken before the folders are made, so a failure takes back those folders too,
    // but not what the same gesture had planned earlier.
    const qsizetype mark = files.mark();
    auto failed = [&files, mark] {
        files.rollbackTo(mark);
        return Result::failed(ListWriteFailure());
    };
    if (!ensureFolder(DataFiles::listFolder()) || !ensureFolder(DataFiles::sheetFolder()))
        return failed();
    AccountList accounts = m_accounts;
    accounts.names.append(name);
    accounts.parents.append(parent);
    LabelList labels = m_labels;
    QStringList categories = m_categories;
    // The list files first: an account that is not in them would be lost at the next start.
    if (!writeAccountList(files, m_dir, accounts, m_refusedAccounts))
        return failed();
    // The opening line's label and category join their lists, so the line can be picked.
    const LedgerLine opening = sheet.isEmpty() ? LedgerLine() : sheet.fields(0);
    // A list that could not be read is held as empty; writing it here would leave the file with
    // this one label. The same holds for the categories below.
    if (m_labelsReadable && !opening.label.isEmpty() && !labels.contains(opening.label)) {
        labels.insert(opening.label);
        if (!files.write(m_dir.path(DataFiles::labels()), TextFile::encodeLines(labels.items())))
            return failed();
    }
    if (m_categoriesReadable && !opening.category.isEmpty() &&
        !categories.contains(opening.category)) {
        categories.append(opening.category);
        if (!files.write(m_dir.path(DataFiles::categories()), TextFile::encodeLines(categories)))
            return failed();
    }
    if (!files.write(m_dir.sheetPath(name), sheet.bytes()))
        return failed();
    m_accounts = std::move(accounts);
    m_labels = std::move(labels);
    m_categories = std::move(categories);
    // The sheet is copied because it comes in as a const reference and keepWritten() is handed one
    // of its own.
    keepWritten(name, Sheet(sheet));
    Changes c;
    c.accounts = true;
    c.lists = true;
    c.sheets = {name};
    note(c);
    return Result::done();
}

// Takes the account off the list files and removes its sheet, or does neither: a refusal at any
// step rolls the plan back to the mark, and m_accounts changes only at the end.
Result Book::deleteAccount(qsizetype index)
{
    if (!m_accountsReadable)
        return Result::failed(QStringLiteral("La liste des comptes n'a pas pu être lue au "
                                             "démarrage : elle n'est pas réécrite."));
    if (index < 0 || index >= m_accounts.names.size())
        return Result::failed(QStringLiteral("Ce compte n'est pas dans la liste."));
    // A copy, not a reference: m_accounts is replaced below while the name is still needed.
    const QString name = m_accounts.names.at(index);
    AccountList accounts = m_accounts;
    accounts.names.removeAt(index);
    // The parents may be fewer than the names, as evenParents() fills them in only for writing; an
    // account past their end has no parent to take off.
    if (index < accounts.parents.size())
        accounts.parents.removeAt(index);
    Batch batch(*this);
    hintGesture(QStringLiteral("suppression du compte ") + name);
    FilePlan &files = plan();
    const qsizetype mark = files.mark();
    if (!ensureFolder(DataFiles::listFolder()) ||
        !writeAccountList(files, m_dir, accounts, m_refusedAccounts)) {
        files.rollbackTo(mark);
        return Result::failed(ListWriteFailure());
    }
    // The account stays listed as long as its sheet is there.
    const QString sheet = sheetFile(name);
    if (sheet.isEmpty()) {
        files.rollbackTo(mark);
        return Result::failed(QStringLiteral("Le compte ") + name + QStringLiteral(" : ") +
                              outsideTheFolder() + u'.');
    }
    if (!files.remove(sheet)) {
        files.rollbackTo(mark);
        return Result::failed(QStringLiteral("Le fichier ") + sheet +
                              QStringLiteral(" n'a pas pu être supprimé."));
    }
    m_accounts = std::move(accounts);
    m_atHand.remove(name);
    Changes c;
    c.accounts = true;
    c.sheets = {name};
    note(c);
    return Result::done();
}

bool Book::removeSheetFolderIfEmpty()
{
    const QString folder = m_dir.path(DataFiles::sheetFolder());
    // A folder that is not there counts as done, and no batch is opened for it.
    if (!QFileInfo::exists(folder))
        return true;
    Batch batch(*this);
    return plan().removeFolder(folder);
}

// ---------------------------------------------------------------- the open account

QString Book::noAccountOpen()
{
    return QStringLiteral("Aucun compte n'est ouvert : choisissez d'abord un compte.");
}

// Changes the name only. The sheet counts as closed until openSheet() or setSheet() is called, and
// until then the editing methods and saveSheet() refuse. Setting the same name again does nothing
// and leaves the sheet open.
void Book::setAccount(const QString &name)
{
    if (m_account == name)
        return;
    m_account = name;
    m_sheetOpen = false;
    openSheetEdited();
    Changes c;
    c.account = true;
    note(c);
}

void Book::reloadLists()
{
    auto readList = [this](const QString &file, bool &readable) {
        const QString path = m_dir.path(file);
        TextFile::Lines read = ListFile::readEntries(m_dir, file);
        // A missing list file counts as readable and gives an empty list that may be written. Only
        // a failed read sets the flag to false, which saveLists() and the two list writers
        // respect.
        readable = read.status != TextFile::Bytes::Status::Failed;
        if (!readable)
            m_listErrors.append(ListFile::unreadable(path, read.error) +
                                QStringLiteral(" La liste reste vide et n'est pas réécrite."));
        // The lines are a member of a local value, which a plain return would copy; hence the
        // explicit move.
        return std::move(read.lines);
    };
    m_labels.assign(readList(DataFiles::labels(), m_labelsReadable));
    m_categories = readList(DataFiles::categories(), m_categoriesReadable);
    Changes c;
    c.lists = true;
    note(c);
}

// Reads the lists and the sheet of the current account from disk. The batch gathers both into one
// signal. The sheet is emptied and closed first, so each early end or failed read leaves nothing
// to edit.
SheetFile::ReadResult::Status Book::openSheet()
{
    Batch batch(*this);
    reloadLists();
    m_sheet.clear();
    m_sheetOpen = false;
    openSheetEdited();
    noteSheetReplaced();
    m_sheetError.clear();
    if (m_account.isEmpty())
        return SheetFile::ReadResult::Status::Missing;
    // Taken before the read: a file changed while it is read is read again when next asked.
    const FileStamp file = FileStamp::of(m_dir.sheetPath(m_account));
    SheetFile::ReadResult read = readSheet(m_account);
    if (read.status == SheetFile::ReadResult::Status::Read) {
        m_sheet = std::move(read.sheet);
        // Only a sheet really read is tied to the file's stamp; a missing file has no content to
        // match.
        openSheetIsFile(file);
    }
    m_damagedLines = read.damagedLines;
    if (read.status == SheetFile::ReadResult::Status::Failed)
        m_sheetError = unreadable(m_account, read.error);
    // A sheet with no file yet is an empty sheet that its first save creates.
    m_sheetOpen = read.status != SheetFile::ReadResult::Status::Failed;
    return read.status;
}

// Reads the open account's sheet again after its file was changed by an undo or an abandoned
// gesture. Unlike openSheet(), it leaves the lists and m_sheetError alone; a failed read closes
// the sheet, which stops edits of lines that are not the file's.
void Book::reloadSheet()
{
    if (m_account.isEmpty()) {
        clearSheet();
        return;
    }
    const FileStamp file = FileStamp::of(m_dir.sheetPath(m_account));
    SheetFile::ReadResult read = readSheet(m_account);
    m_sheet = std::move(read.sheet);
    m_damagedLines = std::move(read.damagedLines);
    m_sheetOpen = read.status != SheetFile::ReadResult::Status::Failed;
    openSheetEdited();
    if (read.status == SheetFile::ReadResult::Status::Read)
        openSheetIsFile(file);
    noteSheetReplaced();
}

// Leaves m_account as it is; reloadAfter() empties the name first when the account itself is gone.
void Book::clearSheet()
{
    m_sheet.clear();
    m_damagedLines.clear();
    m_sheetOpen = false;
    openSheetEdited();
    noteSheetReplaced();
}

// Puts a sheet in place in memory; nothing reaches the disk before saveSheet(). The damaged lines
// are looked for again, as the old indexes mean nothing in the new sheet. With no account chosen
// it can be shown but not edited.
void Book::setSheet(const Sheet &sheet)
{
    m_sheet = sheet;
    findDamagedLines();
    m_sheetOpen = !m_account.isEmpty();
    openSheetEdited();
    noteSheetReplaced();
}

// Gives a null date when no account is chosen or its sheet has no file yet.
QDateTime Book::sheetLastModified() const
{
    if (m_account.isEmpty())
        return {};
    const QFileInfo file(m_dir.sheetPath(m_account));
    return file.exists() ? file.lastModified() : QDateTime();
}

namespace {

// Gives the words that damagedLineError() puts between brackets. The columns are counted from 1:
// the balance starts at index 76 and is 15 wide, so it covers characters 77 to 91, and a line of
// 90 characters is too short.
QString damageText(Sheet::Damage damage, qsizetype length)
{
    switch (damage) {
    case Sheet::Damage::TooShort:
        return QStringLiteral("elle s'arrête au caractère ") + QString::number(length) +
               QStringLiteral(", avant la fin de la colonne du solde (colonnes 77 à 91)");
    case Sheet::Damage::TooLong:
        return QStringLiteral("elle compte ") + QString::number(length) +
               QStringLiteral(" caractères, bien plus qu'une ligne de compte");
    case Sheet::Damage::NoBalance:
        return QStringLiteral("sa colonne du solde (colonnes 77 à 91) ne contient pas un nombre");
    case Sheet::Damage::None:
        break;
    }
    return {};
}

} // namespace

QString Book::damagedLineError() const
{
    if (m_damagedLines.empty())
        return {};
    // Only the first damaged line gets its reason in full; the others are listed by number.
    // Indexes count from 0 and the text from 1, hence the + 1.
    const qsizetype first = m_damagedLines.front();
    QString text = QStringLiteral("Le compte ") + m_account + QStringLiteral(" : la ligne ") +
                   QString::number(first + 1) +
                   QStringLiteral(" ne peut pas être lue comme une ligne de compte (") +
                   damageText(m_sheet.damage(first), m_sheet.lineLength(first)) +
                   QStringLiteral(").");
    if (m_damagedLines.size() > 1) {
        QStringList others;
        // At most ten further lines are named. With 11 damaged lines all are given; with 12, the
        // second to the eleventh are named and the ellipsis stands for the last.
        for (size_t i = 1; i < m_damagedLines.size() && i <= 10; ++i)
            others.append(QString::number(m_damagedLines[i] + 1));
        if (m_damagedLines.size() > 11)
            others.append(QStringLiteral("…"));
        text += QStringLiteral("\nLes lignes ") + others.join(QStringLiteral(", ")) +
                QStringLiteral(" ne peuvent pas être lues non plus.");
    }
    return text +
           QStringLiteral("\nAucun solde n'est calculé à partir d'une telle ligne : les "
                          "saisies sont refusées tant qu'elle n'a pas été corrigée dans "
                          "le fichier ") +
           m_dir.sheetPath(m_account) +
           QStringLiteral(", ou supprimée du compte (double-clic sur la ligne, puis « Supprimer "
                          "une Opération »).");
}

bool Book::isDamagedLine(qsizetype at) const
{
    // A binary search, so m_damagedLines must stay in ascending order. lineRepaired() relies on
    // the same order and keeps it, since it only erases.
    return std::binary_search(m_damagedLines.begin(), m_damagedLines.end(), at);
}

QString Book::damagedLineRefusal(qsizetype at) const
{
    if (m_damagedLines.empty())
        return {};
    // The damaged line itself may be rewritten or removed, when the balances that follow
    // from it come from a line that can be read and reach no other damaged line.
    const bool repairable =
        isDamagedLine(at) && (at == 0 || !isDamagedLine(at - 1)) && m_damagedLines.back() == at;
    return repairable ? QString() : damagedLineError();
}

void Book::lineRepaired(qsizetype at)
{
    // The other indexes are not shifted. That holds for a removed line too, because
    // damagedLineRefusal() lets a damaged line go only when it is the last one on the list. For a
    // line that was not damaged nothing happens.
    const auto it = std::lower_bound(m_damagedLines.begin(), m_damagedLines.end(), at);
    if (it != m_damagedLines.end() && *it == at)
        m_damagedLines.erase(it);
}

// Adds the operation to the open sheet in memory and returns the index of the last line, or -1
// when the sheet is closed or any line of it is damaged.
qsizetype Book::appendOperation(const LedgerLine &fields)
{
    if (!m_sheetOpen || !m_damagedLines.empty())
        return -1;
    hintGesture(QStringLiteral("saisie du ") + fields.date.trimmed() + u' ' +
                fields.label.trimmed());
    SheetEdit::append(m_sheet, fields);
    openSheetEdited();
    noteSheetReplaced();
    return m_sheet.size() - 1;
}

// The checks run before SheetEdit::rewrite() in the same condition, so a refused line is never
// touched. The caller gets false and can ask damagedLineRefusal() for the reason.
bool Book::replaceOperation(qsizetype at, const LedgerLine &fields)
{
    if (!m_sheetOpen || !damagedLineRefusal(at).isEmpty() ||
        !SheetEdit::rewrite(m_sheet, at, fields))
        return false;
    openSheetEdited();
    lineRepaired(at);
    hintGesture(QStringLiteral("modification du ") + fields.date.trimmed() + u' ' +
                fields.label.trimmed());
    // Told down to the last line, because the running balance of the lines below depends on the
    // one rewritten.
    noteLines(at, m_sheet.size() - 1);
    return true;
}

bool Book::replaceTexts(qsizetype at, const LedgerLine &fields)
{
    if (!m_sheetOpen || !m_damagedLines.empty() || !SheetEdit::rewriteTexts(m_sheet, at, fields))
        return false;
    hintGesture(QStringLiteral("modification du ") + fields.date.trimmed() + u' ' +
                fields.label.trimmed());
    openSheetEdited();
    // Only this line is told: texts do not enter the running balance, so the lines below stay as
    // they are.
    noteLines(at, at);
    return true;
}

bool Book::removeOperation(qsizetype at)
{
    // The range is checked here because the fields of the line are read before the removal.
    if (!m_sheetOpen || at < 0 || at >= m_sheet.size() || !damagedLineRefusal(at).isEmpty())
        return false;
    // Read beforehand, as the caption of the gesture needs the date and label of a line that is
    // gone by then.
    const LedgerLine removed = m_sheet.fields(at);
    if (!SheetEdit::remove(m_sheet, at))
        return false;
    openSheetEdited();
    // A damaged line removed is the last of them: none follows it to move up.
    lineRepaired(at);
    hintGesture(QStringLiteral("suppression du ") + removed.date.trimmed() + u' ' +
                removed.label.trimmed());
    noteSheetReplaced();
    return true;
}

// Sorts the open sheet in memory. A closed or damaged sheet gives {false, -1} without trying, and
// when the sort itself fails its result is passed on and no change is told.
Sheet::SortResult Book::resort()
{
    if (!m_sheetOpen || !m_damagedLines.empty())
        return {false, -1};
    const Sheet::SortResult result = m_sheet.sortByDate();
    if (result.ok) {
        hintGesture(QStringLiteral("reclassement de ") + m_account);
        openSheetEdited();
        noteSheetReplaced();
    }
    return result;
}

// Writes the open sheet to its file through the plan. On failure the edits stay in m_sheet, so the
// save can be tried again.
Result Book::saveSheet()
{
    if (m_account.isEmpty() || !m_sheetOpen || sheetFile(m_account).isEmpty())
        return Result::failed(noAccountOpen());
    Batch batch(*this);
    ScratchFile *copy = m_sheet.copyFile(); // before its reader below shares it
    if (!ensureFolder(DataFiles::sheetFolder()) ||
        !plan().write(m_dir.sheetPath(m_account), m_sheet.bytes(), m_sheet.releaseWhenRead(),
                      copy))
        return Result::failed(QStringLiteral("Le compte ") + m_account +
                              QStringLiteral(" n'a pas pu être enregistré (disque plein ou "
                                             "fichier protégé). Les dernières modifications ne "
                                             "sont pas sur le disque."));
    // Whatever was kept at hand for this account dates from before this write and would give old
    // lines to its next reader.
    m_atHand.remove(m_account);
    openSheetIsWritten();
    noteSheetFiles({m_account});
    return Result::done();
}

// ---------------------------------------------------------------- labels and categories

void Book::addLabel(const QString &label)
{
    // Changes the list in memory only; saveLists() writes it. The same goes for the three methods
    // below.
    m_labels.insert(label);
    Changes c;
    c.lists = true;
    note(c);
}

void Book::removeLabel(const QString &label)
{
    if (!m_labels.remove(label))
        return;
    Changes c;
    c.lists = true;
    note(c);
}

void Book::addCategory(const QString &category)
{
    // Appended as given, with no look for a duplicate; removeCategory() takes off the first match
    // only.
    m_categories.append(category);
    Changes c;
    c.lists = true;
    note(c);
}

void Book::removeCategory(const QString &category)
{
    if (!m_categories.removeOne(category))
        return;
    Changes c;
    c.lists = true;
    note(c);
}

bool Book::saveLists()
{
    Batch batch(*this);
    if (!ensureFolder(DataFiles::listFolder()))
        return false;
    // A list that could not be read is not written over with the empty list shown.
    const bool labels =
        !m_labelsReadable || plan().writeIfChanged(m_dir.path(DataFiles::labels()),
                                                   TextFile::encodeLines(m_labels.items()));
    // The labels were handled before this test, so a failure of one file does not keep the other
    // from being tried. A list that could not be read counts as done, as there is nothing to write
    // for it.
    return (!m_categoriesReadable || plan().writeIfChanged(m_dir.path(DataFiles::categories()),
                                                           TextFile::encodeLines(m_categories))) &&
           labels;
}

QStringList Book::takeListErrors()
{
    // Handing the errors over also empties them, so a second call does not report them again.
    return std::exchange(m_listErrors, {});
}

QString Book::listWriteFailure()
{
    return QStringLiteral("Les listes des libellés et des catégories n'ont pas pu être "
                          "enregistrées (disque plein ou fichier protégé) : elles restent "
                          "telles que sur le disque.");
}

// Writes the entries given, not m_labels, which keeps its content until reloadLists() is called.
// False means that the list was unreadable, its folder could not be made or the write failed.
bool Book::writeLabelFile(const QStringList &entries)
{
    Batch batch(*this);
    hintGesture(QStringLiteral("liste des libellés"));
    return m_labelsReadable && ensureFolder(DataFiles::listFolder()) &&
           plan().write(m_dir.path(DataFiles::labels()), TextFile::encodeLines(entries));
}

bool Book::writeCategoryFile(const QStringList &entries)
{
    Batch batch(*this);
    hintGesture(QStringLiteral("liste des catégories"));
    return m_categoriesReadable && ensureFolder(DataFiles::listFolder()) &&
           plan().write(m_dir.path(DataFiles::categories()), TextFile::encodeLines(entries));
}

// ---------------------------------------------------------------- currency and other files

void Book::applyCurrency()
{
    // Only tells that the currency changed, without reading anything; loadCurrency() calls it
    // after taking the values from the settings.
    Changes c;
    c.currency = true;
    note(c);
}

void Book::loadCurrency()
{
    m_currency = CurrencySettings::fromSettings(m_settings);
    applyCurrency();
}

SheetFile::ReadResult Book::readSheet(const QString &account) const
{
    // A sheet outside the folder is reported as a failed read, so callers need no case of their
    // own for it.
    if (sheetFile(account).isEmpty()) {
        SheetFile::ReadResult refused;
        refused.status = SheetFile::ReadResult::Status::Failed;
        refused.error = outsideTheFolder();
        return refused;
    }
    return SheetFile::read(m_dir, account);
}

QString Book::notesPath() const
{
    return m_dir.path(DataFiles::notes());
}

// Writes straight to the file and not through the plan, so undo does not know of it. That is why a
// target inside the data folder is refused: a change there would bypass the history.
Result Book::writeOutside(const QString &path, const QByteArray &bytes)
{
    // Made absolute first, so that a relative path is judged by where it really leads and the
    // messages show it in full.
    const QString target = QFileInfo(path).absoluteFilePath();
    if (m_dir.holds(target))
        return Result::failed(QStringLiteral("Choisissez un fichier hors du dossier des données "
                                             "du programme : ") +
                              QFileInfo(m_dir.root()).absoluteFilePath());
    if (!TextFile::writeBytes(target, bytes))
        return Result::failed(QStringLiteral("Le fichier ") + target +
                              QStringLiteral(" n'a pas pu être écrit (disque plein, dossier "
                                             "protégé ?)."));
    return Result::done();
}

bool Book::makeNotesFile()
{
    // False covers both a file that exists already, which is left alone, and a failed write; true
    // means that this call made it.
    if (QFileInfo::exists(notesPath()))
        return false;
    Batch batch(*this);
    hintGesture(QStringLiteral("fichier des notes"));
    return plan().write(notesPath(), QByteArray());
}

void Book::removeNotesFile()
{
    Batch batch(*this);
    plan().remove(notesPath());
}

// ---------------------------------------------------------------- lines of other sheets

namespace {

QString changedSince(const QString &account, qsizetype position)
{
    return QStringLiteral("Le compte ") + account +
           QStringLiteral(" a changé sur le disque depuis "
                          "sa lecture (ligne ") +
           QString::number(position + 1) +
           QStringLiteral(") : rien n'a été écrit, pour ne rien effacer de ce qu'il contient "
                          "maintenant.");
}

// Why a file could not be written, as far as the file system tells: what the user can
// change is said, anything else is a full disk or a failing device.
QString whyNotWritten(const QString &path)
{
    // Asks the file system after the failure, from the most precise cause to the most general. A
    // folder in the file's place must be tested first, since it also exists and has permissions of
    // its own.
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("à la place du fichier ") + path +
               QStringLiteral(" se trouve un dossier");
    // The owner's write permission is asked, as the writer asks it: the superuser could
    // write over a file its owner protected, the program does not.
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
        return QStringLiteral("le fichier ") + path + QStringLiteral(" est protégé en écriture");
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable())
        return QStringLiteral("le dossier ") + folder.filePath() +
               QStringLiteral(" est protégé en écriture");
    return QStringLiteral("le fichier ") + path +
           QStringLiteral(" n'a pas pu être écrit (disque plein ?)");
}

// Names the account whose file failed and why; the others of an all-or-nothing write are
// named as left untouched, not as failed.
QString notWritten(const QStringList &accounts, qsizetype failed, const QString &path)
{
    QString text = QStringLiteral("Le compte ") + accounts.value(failed) +
                   QStringLiteral(" n'a pas pu être enregistré : ") + whyNotWritten(path) +
                   QStringLiteral(". Rien n'a été écrit");
    // `failed` must be a valid index, as removeAt() needs one. rewriteLines() ensures it: it can
    // fail only with at least one account.
    QStringList others = accounts;
    others.removeAt(failed);
    if (others.isEmpty())
        return text + u'.';
    return text + QStringLiteral(" : ") +
           (others.size() == 1
                ? QStringLiteral("le compte ") + others.first() +
                      QStringLiteral(" reste tel qu'il était.")
                : QStringLiteral("les comptes ") + others.join(QStringLiteral(", ")) +
                      QStringLiteral(" restent tels qu'ils étaient."));
}

} // namespace

// Changes lines in several sheets, all or none. First the sheets are read and every line is
// compared in memory, then the files are written, and only after that are the sheets in memory
// replaced.
Book::RewriteResult Book::rewriteLines(const QList<LineRewrite> &rewrites)
{
    using Status = RewriteResult::Status;
    // Each account's sheet is read once, every line of it checked, then changed.
    QStringList accounts;
    QList<Sheet> sheets;
    for (const LineRewrite &rewrite : rewrites) {
        qsizetype at = accounts.indexOf(rewrite.account);
        if (at < 0) {
            SheetFile::ReadResult read = readSheet(rewrite.account);
            if (read.status == SheetFile::ReadResult::Status::Failed) {
                m_atHand.remove(rewrite.account);
                return {Status::Failed, unreadable(rewrite.account, read.error)};
            }
            accounts.append(rewrite.account);
            // Moved, so that the line changed below is changed in this buffer alone.
            sheets.append(std::move(read.sheet));
            at = accounts.size() - 1;
        }
        // Taken after the append above, which may move the elements of the list. It has the same
        // index as the account in `accounts`.
        Sheet &sheet = sheets[at];
        const qsizetype position = rewrite.position;
        // The line must still be the text the caller read. Two rewrites of one line are compared
        // in turn, so the second must give the first one's new line as its `asRead`.
        if (position < 0 || position >= sheet.size() || sheet.line(position) != rewrite.asRead) {
            // The file is no longer what was kept of it: it is read again when next asked.
            m_atHand.remove(rewrite.account);
            return {Status::Changed, changedSince(rewrite.account, position)};
        }
        sheet.replace(position, rewrite.line);
    }
    // Opened only now, so a refusal above leaves no plan, caption or history entry behind.
    Batch batch(*this);
    FilePlan &files = plan();
    const qsizetype mark = files.mark();
    bool written = accounts.isEmpty() || ensureFolder(DataFiles::sheetFolder());
    // Stays 0 when the folder could not be made, so the message then names the first account.
    // Otherwise it holds the last account tried, which is the one that failed, since the loop
    // stops there.
    qsizetype failed = 0;
    for (qsizetype i = 0; written && i < accounts.size(); ++i) {
        ScratchFile *copy = sheets.at(i).copyFile(); // before its reader below shares it
        written = files.write(m_dir.sheetPath(accounts.at(i)), sheets.at(i).bytes(),
                              sheets.at(i).releaseWhenRead(), copy);
        failed = i;
    }
    if (!written) {
        files.rollbackTo(mark);
        return {Status::Failed,
                notWritten(accounts, failed, m_dir.sheetPath(accounts.value(failed)))};
    }
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        // The open account takes the buffer just written as its sheet, so that memory and file
        // agree, and it needs no copy at hand. The other sheets are kept at hand.
        if (m_sheetOpen && accounts.at(i) == m_account) {
            m_sheet = std::move(sheets[i]);
            findDamagedLines();
            m_atHand.remove(m_account);
            openSheetIsWritten();
            noteSheetReplaced();
        } else {
            keepWritten(accounts.at(i), std::move(sheets[i]));
        }
    }
    noteSheetFiles(accounts);
    return {};
}

// ---------------------------------------------------------------- settings and planned list

bool Book::saveSettings()
{
    // Settings that are not writable are never written; the caller sees the same false as for a
    // failed write.
    if (!m_settings.writable())
        return false;
    Batch batch(*this);
    // Seldom seen: commitPlan() drops a gesture that wrote nothing but settings and options, and
    // an earlier hint or a name takes precedence.
    hintGesture(QStringLiteral("réglages"));
    if (!plan().write(m_dir.path(DataFiles::settings()), m_settings.encoded()))
        return false;
    Changes c;
    c.settings = true;
    note(c);
    return true;
}

bool Book::writeOptions(const QStringList &lines)
{
    Batch batch(*this);
    return plan().write(m_dir.path(DataFiles::options()), TextFile::encodeLines(lines));
}

TextFile::Lines Book::loadPlanned()
{
    TextFile::Lines read = PlannedFile::read(m_dir);
    // On a failed read the list in memory is emptied, and the flag tells that emptiness from a
    // truly empty list. The error goes back to the caller in the value returned.
    m_plannedReadable = read.status != TextFile::Bytes::Status::Failed;
    m_planned = m_plannedReadable ? read.lines : QStringList();
    Changes c;
    c.planned = true;
    note(c);
    return read;
}

Result Book::writePlanned(const QStringList &lines, bool deleteWhenEmpty)
{
    if (!m_dir.staysInside(DataFiles::planned()))
        return Result::failed(PlannedFile::notWritten(m_dir, PlannedFile::outside()));
    Batch batch(*this);
    hintGesture(QStringLiteral("opérations planifiées"));
    const QString path = m_dir.path(DataFiles::planned());
    // An empty list removes the file only when the caller asks for it; otherwise it is written as
    // a file without lines.
    if (deleteWhenEmpty && lines.isEmpty()) {
        if (!plan().remove(path))
            return Result::failed(QStringLiteral("Le fichier ") + path +
                                  QStringLiteral(" n'a pas pu être supprimé."));
    } else {
        if (!ensureFolder(DataFiles::listFolder()))
            return Result::failed(PlannedFile::notWritten(
                m_dir, QStringLiteral("le dossier Cfdat ne peut pas être créé")));
        if (!plan().write(path, TextFile::encodeLines(lines)))
            return Result::failed(
                PlannedFile::notWritten(m_dir, QStringLiteral("écriture refusée ou disque plein")));
    }
    // Set only after the write was accepted. The content of the file is now known, so the list
    // counts as readable even if the last load failed.
    m_planned = lines;
    m_plannedReadable = true;
    Changes c;
    c.planned = true;
    note(c);
    return Result::done();
}

// The path is checked before the batch opens, so a refusal plans nothing. No change is told for
// the budget.
Result Book::writeBudget(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_dir.path(relative);
    auto failed = [&](const QString &why) {
        return Result::failed(QStringLiteral("Le budget n'a pas pu être enregistré dans ") + path +
                              QStringLiteral(" : ") + why + u'.');
    };
    if (!m_dir.staysInside(relative))
        return failed(QStringLiteral("le fichier est hors du dossier des données"));
    Batch batch(*this);
    hintGesture(QStringLiteral("budget enregistré"));
    if (!ensureFolder(DataFiles::listFolder()))
        return failed(QStringLiteral("le dossier Cfdat ne peut pas être créé"));
    if (!plan().write(path, bytes))
        return failed(QStringLiteral("écriture refusée ou disque plein"));
    return Result::done();
}

// ---------------------------------------------------------------- the plan and its undo

FilePlan &Book::plan()
{
    // The plan is made at the first step of a gesture and taken away by commitPlan(). Callers hold
    // a Batch, whose end commits it. A refusal set earlier is handed to each new plan.
    if (!m_plan) {
        m_plan = std::make_unique<FilePlan>(m_dir.root());
        if (!m_writesRefused.isEmpty())
            m_plan->refuseSteps(m_writesRefused);
        m_plan->setBeforeChange(
            [this](const QString &path, const QByteArray *bytes) { beforeChange(path, bytes); });
    }
    return *m_plan;
}

void Book::refuseWrites(const QString &why)
{
    // Kept for the plans still to come and passed to the one under way, if there is one. replay()
    // reads it too, and gives it as the reason for its refusal.
    m_writesRefused = why;
    if (m_plan)
        m_plan->refuseSteps(why);
}

bool Book::ensureFolder(const QString &relative)
{
    const QString folder = m_dir.path(relative);
    // A folder that exists already adds no step to the plan, so undoing the gesture does not try
    // to remove it.
    return QFileInfo(folder).isDir() || plan().makeFolder(folder);
}

void Book::nameGesture(const QString &caption)
{
    // The first name given in a gesture stays, and commitPlan() prefers it to any hint.
    if (m_gestureName.isEmpty())
        m_gestureName = caption;
}

void Book::hintGesture(const QString &caption)
{
    // The first hint stays as well: when an operation is changed and the labels are then written
    // in the same batch, the caption speaks of the operation.
    if (m_gestureHint.isEmpty())
        m_gestureHint = caption;
}

namespace {

QString historyFolder(const AppDir &dir, quint64 sequence)
{
    return QDir(FilePlan::historyFolder(dir.root())).filePath(QString::number(sequence));
}

} // namespace

void Book::commitPlan()
{
    // Both captions are taken before the early returns, so a gesture that wrote nothing does not
    // leave its name to the next one.
    const QString name = std::exchange(m_gestureName, {});
    const QString hint = std::exchange(m_gestureHint, {});
    if (!m_plan)
        return;
    // m_plan is empty from here on, so a write made by a slot of historyChanged() starts a plan of
    // its own.
    const std::unique_ptr<FilePlan> done = std::move(m_plan);
    if (done->isEmpty())
        return;
    // One count for the whole run: two books of one folder never share a record's folder.
    static quint64 sequence = 0;
    FilePlan::Record record = done->commit(historyFolder(m_dir, ++sequence));
    for (FilePlan::Change &change : record.changes) {
        // The image is the very file the last plan left: the hash it wrote goes with it.
        const FilePlan::Stamp known = m_known.value(change.path);
        if (!change.beforeImage.isEmpty() && known.exists) {
            FilePlan::Stamp image = FilePlan::stampOf(change.beforeImage);
            // The known hash is put in first, so the comparison depends on the rest of the stamp.
            // If that agrees, the hash is reused for the image, and restore() gets it at an undo.
            image.hash = known.hash;
            if (image == known)
                change.beforeHash = known.hash;
        }
        // Done for dropped records as well: the next gesture compares its images with what this
        // one left.
        m_known.insert(change.path, change.after);
    }
    // A file made and removed again, a folder removed and made again: nothing to undo.
    const bool noChange =
        std::all_of(record.changes.cbegin(), record.changes.cend(), [](const FilePlan::Change &c) {
            return (!c.beforeExists && !c.after.exists) || (c.beforeFolder && c.after.folder);
        });
    // The settings and the program's options alone (the defaults of a first start, what is
    // written at the end, where the window stood) are no gesture the user would take back.
    const QStringList own = {QFileInfo(m_dir.path(DataFiles::settings())).absoluteFilePath(),
                             QFileInfo(m_dir.path(DataFiles::options())).absoluteFilePath()};
    const bool ownOnly = std::all_of(record.changes.cbegin(), record.changes.cend(),
                                     [&own](const FilePlan::Change &c) {
                                         return own.contains(QFileInfo(c.path).absoluteFilePath());
                                     });
    // A record that is not kept needs no images, so its folder goes at once. During an undo or
    // redo the record is always kept, since the history has to move by one step.
    if ((noChange || ownOnly) && m_replaying == Replay::None) {
        QDir(record.folder).removeRecursively();
        return;
    }
    switch (m_replaying) {
    case Replay::Undo:
        // The plan of an undo is recorded like any other: its images show the state just left,
        // which is exactly what a redo has to bring back. Redo works the same way round.
        m_history.undone(std::move(record));
        break;
    case Replay::Redo:
        m_history.redone(std::move(record));
        break;
    case Replay::None: {
        QString caption = name.isEmpty() ? hint : name;
        if (caption.isEmpty())
            caption = QStringLiteral("modification des fichiers");
        m_history.push({caption, std::move(record)});
        break;
    }
    }
    Q_EMIT historyChanged();
}

namespace {

// Whether the file is still as the plan left it: its size, time and inode, then the hash of
// what the plan wrote.
bool changedSince(const FilePlan::Change &change)
{
    const FilePlan::Stamp now = FilePlan::stampOf(change.path);
    const FilePlan::Stamp &then = change.after;
    if (now.exists != then.exists || now.folder != then.folder)
        return true;
    // Missing on both sides, or a folder on both sides: unchanged. What a folder contains is not
    // looked at.
    if (!now.exists || now.folder)
        return false;
    // The cheap comparison comes first; the file is read for its hash only when size, time and
    // inode all agree.
    if (now.size != then.size || now.mtimeNs != then.mtimeNs || now.inode != then.inode)
        return true;
    // A hash of 0 stands for none recorded, and size, time and inode then decide alone.
    if (then.hash == 0)
        return false;
    return FilePlan::hashOfFile(change.path) != then.hash;
}

QString changedOutside(const AppDir &dir, bool undo, const QString &path)
{
    return (undo ? QStringLiteral("Impossible d'annuler : ")
                 : QStringLiteral("Impossible de rétablir : ")) +
           QStringLiteral("le fichier ") + QDir(dir.root()).relativeFilePath(path) +
           QStringLiteral(" a été modifié en dehors du programme depuis. Rien n'a été changé.");
}

} // namespace

Result Book::undo()
{
    return replay(true);
}

Result Book::redo()
{
    return replay(false);
}

// Takes the last gesture back, or makes it again, by restoring the state its record holds from
// before. All files are checked first, so an outside change is found before anything is touched.
Result Book::replay(bool undo)
{
    if (undo ? !m_history.canUndo() : !m_history.canRedo())
        return Result::failed(undo ? QStringLiteral("Il n'y a rien à annuler.")
                                   : QStringLiteral("Il n'y a rien à rétablir."));
    if (!m_writesRefused.isEmpty())
        return Result::failed(m_writesRefused);
    Batch batch(*this);
    // What the gesture under way wrote before is a gesture of its own.
    if (m_plan && !m_plan->isEmpty())
        commitPlan();
    // Looked up after the commit above, which may just have added the gesture to be undone.
    const UndoHistory::Gesture &gesture = undo ? m_history.nextUndo() : m_history.nextRedo();
    for (const FilePlan::Change &change : gesture.record.changes)
        if (changedSince(change))
            return Result::failed(changedOutside(m_dir, undo, change.path));
    // A copy, because commitPlan() below changes the history while the paths of the record are
    // still needed after it.
    const FilePlan::Record record = gesture.record;
    FilePlan &files = plan();
    // Backwards, because later steps build on earlier ones: if a gesture made a folder and then
    // wrote a file in it, the file must go before the folder can.
    for (auto it = record.changes.crbegin(); it != record.changes.crend(); ++it) {
        bool ok = true;
        if (it->beforeFolder)
            ok = files.makeFolder(it->path);
        else if (!it->beforeExists)
            ok = it->after.folder ? files.removeFolder(it->path) : files.remove(it->path);
        else
            ok = files.restore(it->path, it->beforeImage, it->beforeHash);
        if (!ok) {
            // The whole plan can be rolled back, as it holds only steps of this replay: earlier
            // writes were committed above. With the plan gone, the end of the batch has nothing to
            // commit.
            files.rollback();
            m_plan.reset();
            return Result::failed(
                (undo ? QStringLiteral("Impossible d'annuler : ")
                      : QStringLiteral("Impossible de rétablir : ")) +
                QStringLiteral("le fichier ") + QDir(m_dir.root()).relativeFilePath(it->path) +
                QStringLiteral(" n'a pas pu être remis comme il était. Rien n'a été changé."));
        }
    }
    // Set around this one commit, which is made here and not left to the end of the batch. There
    // m_replaying would be None again, and the undo would be pushed as a new gesture.
    m_replaying = undo ? Replay::Undo : Replay::Redo;
    commitPlan();
    m_replaying = Replay::None;
    QStringList paths;
    for (const FilePlan::Change &change : record.changes)
        paths.append(change.path);
    reloadAfter(paths);
    return Result::done();
}

// Takes back what the gesture under way has written so far and reads the touched files again. The
// history is not involved, as nothing was committed.
void Book::abandonGesture()
{
    if (!m_plan || m_plan->isEmpty())
        return;
    Batch batch(*this);
    // Taken before the rollback and the reset, since the plan is the only one to know them.
    const QStringList paths = m_plan->paths();
    m_plan->rollback();
    m_plan.reset();
    m_gestureName.clear();
    m_gestureHint.clear();
    reloadAfter(paths);
}

bool Book::gestureWroteSheet(const QString &account) const
{
    // Once the gesture is committed there is no plan, and the answer is false for every account.
    if (!m_plan)
        return false;
    const QString sheet = QFileInfo(m_dir.sheetPath(account)).absoluteFilePath();
    const QStringList paths = m_plan->paths();
    return std::any_of(paths.cbegin(), paths.cend(), [&sheet](const QString &path) {
        return QFileInfo(path).absoluteFilePath() == sheet;
    });
}

// Brings memory in line with files that an undo, a redo or a rollback has changed. The paths are
// first sorted by what they feed, so that each part is read once however many of its files
// changed.
void Book::reloadAfter(const QStringList &paths)
{
    auto same = [](const QString &a, const QString &b) {
        return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(),
                                                       Qt::CaseInsensitive) == 0;
    };
    const QString sheetFolder = m_dir.path(DataFiles::sheetFolder());
    bool accounts = false, lists = false, planned = false, settings = false;
    Changes c;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        // The account's name is the file name without its four-character ending: Courant.dth gives
        // Courant.
        if (same(file.absolutePath(), sheetFolder) &&
            file.fileName().endsWith(QStringLiteral(".dth"), Qt::CaseInsensitive))
            c.sheets.insert(file.fileName().chopped(4));
        accounts = accounts || same(path, m_dir.path(DataFiles::accountNames())) ||
                   same(path, m_dir.path(DataFiles::accountParents()));
        lists = lists || same(path, m_dir.path(DataFiles::labels())) ||
                same(path, m_dir.path(DataFiles::categories()));
        planned = planned || same(path, m_dir.path(DataFiles::planned()));
        settings = settings || same(path, m_dir.path(DataFiles::settings()));
    }
    // Handled before the sheets: an open account that is no longer listed is closed here, and the
    // loop below does not read its sheet again.
    if (accounts) {
        loadAccounts();
        // An account that the undo took away is no longer open.
        if (!m_account.isEmpty() && !m_accounts.names.contains(m_account)) {
            setAccount(QString());
            clearSheet();
        }
    }
    if (lists)
        reloadLists();
    if (planned)
        loadPlanned();
    if (settings) {
        // The settings come first, because loadCurrency() takes its values from them.
        m_settings.load(m_dir);
        loadCurrency();
        c.settings = true;
    }
    QStringList sheets;
    for (const QString &account : std::as_const(c.sheets)) {
        // The sheets kept at hand are read again from what the files hold now.
        for (auto it = m_atHand.begin(); it != m_atHand.end();)
            it = it.key().compare(account, Qt::CaseInsensitive) == 0 ? m_atHand.erase(it)
                                                                     : std::next(it);
        // Only a sheet that was open is read again; unsaved edits in it give way to what the file
        // holds.
        if (m_sheetOpen && account.compare(m_account, Qt::CaseInsensitive) == 0)
            reloadSheet();
        sheets.append(account);
    }
    // The set has served to gather the accounts without duplicates, and noteSheetFiles() tells
    // them below. What is left in `c` is the settings flag; with that unset too, note() adds
    // nothing.
    c.sheets.clear();
    note(c);
    noteSheetFiles(sheets);
}
