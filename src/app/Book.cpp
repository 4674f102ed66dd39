#include "Book.h"
#include "core/DataFiles.h"

#include "Settings.h"
#include "core/FileTransaction.h"
#include "core/TextFile.h"
#include "ledger/AccountNaming.h"
#include "ledger/LedgerLine.h"
#include "ledger/ListFile.h"
#include "ledger/SheetEdit.h"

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
    while (parents.size() < list.names.size())
        parents.append(list.names.at(parents.size()));
    parents.resize(list.names.size());
    return parents;
}

// The lists as shown, then the lines passed over at the load, which the files keep.
void writeAccountList(FileTransaction &files, const AppDir &dir, const AccountList &list,
                      const AccountList &refused)
{
    files.write(dir.path(DataFiles::accountNames()),
                TextFile::encodeLines(list.names + refused.names));
    files.write(dir.path(DataFiles::accountParents()),
                TextFile::encodeLines(evenParents(list) + refused.parents));
}

QString passedOver(qsizetype line, const QString &name)
{
    return QStringLiteral("La ligne ") + QString::number(line) + QStringLiteral(" du fichier ") +
           DataFiles::accountNames() + QStringLiteral(" a été passée : « ") + name +
           QStringLiteral(" » ne peut pas être le nom d'un compte (ni \\, ni /, ni :, ni . ou .. "
                          "seuls, ni caractère de contrôle). Le fichier garde cette ligne.");
}

} // namespace

QString Book::outsideTheFolder()
{
    return QStringLiteral("son chemin mène hors du dossier de données (lien symbolique)");
}

QString Book::sheetFile(const QString &account) const
{
    const QString path = m_dir.sheetPath(account);
    return m_dir.holds(path) ? path : QString();
}

QString Book::unreadable(const QString &account, const QString &why) const
{
    return QStringLiteral("Le compte ") + account + QStringLiteral(" n'a pas pu être ouvert : ") +
           m_dir.sheetPath(account) + QStringLiteral(" — ") + why +
           QStringLiteral(".\nRien n'est écrit dans ce compte tant qu'il n'a pas été lu.");
}

// ---------------------------------------------------------------- changes

bool Book::Changes::any() const
{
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
    ++m_book.m_batchDepth;
}

Book::Batch::~Batch()
{
    if (--m_book.m_batchDepth == 0)
        m_book.endGesture();
}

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
}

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
    m_pending.merge(changes);
    if (m_batchDepth == 0)
        flush();
}

void Book::noteLines(qsizetype from, qsizetype to)
{
    Changes c;
    c.firstLine = from;
    c.lastLine = to;
    note(c);
}

void Book::noteSheetReplaced()
{
    Changes c;
    c.sheetReplaced = true;
    note(c);
}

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

// ---------------------------------------------------------------- accounts

Book::AccountsRead Book::loadAccounts()
{
    AccountList::Loaded loaded = AccountList::load(m_dir);
    m_accounts = {};
    m_refusedAccounts = {};
    m_loadWarnings.clear();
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
    return QFile::exists(m_dir.sheetPath(account));
}

Result Book::createAccount(const QString &name, const QString &parent, const Sheet &sheet)
{
    if (!m_accountsReadable)
        return Result::failed(QStringLiteral("La liste des comptes n'a pas pu être lue au "
                                             "démarrage : elle n'est pas réécrite."));
    if (sheetFile(name).isEmpty())
        return Result::failed(QStringLiteral("Le compte ") + name + QStringLiteral(" : ") +
                              outsideTheFolder() + u'.');
    if (!m_dir.ensureDir(DataFiles::listFolder()) || !m_dir.ensureDir(DataFiles::sheetFolder()))
        return Result::failed(ListWriteFailure());
    AccountList accounts = m_accounts;
    accounts.names.append(name);
    accounts.parents.append(parent);
    LabelList labels = m_labels;
    QStringList categories = m_categories;
    FileTransaction files;
    // The list files first: an account that is not in them would be lost at the next start.
    writeAccountList(files, m_dir, accounts, m_refusedAccounts);
    // The opening line's label and category join their lists, so the line can be picked.
    const LedgerLine opening = sheet.isEmpty() ? LedgerLine() : sheet.fields(0);
    if (m_labelsReadable && !opening.label.isEmpty() && !labels.contains(opening.label)) {
        labels.insert(opening.label);
        files.write(m_dir.path(DataFiles::labels()), TextFile::encodeLines(labels.items()));
    }
    if (m_categoriesReadable && !opening.category.isEmpty() &&
        !categories.contains(opening.category)) {
        categories.append(opening.category);
        files.write(m_dir.path(DataFiles::categories()), TextFile::encodeLines(categories));
    }
    files.write(m_dir.sheetPath(name), sheet.bytes());
    if (!files.commit())
        return Result::failed(ListWriteFailure());
    m_accounts = std::move(accounts);
    m_labels = std::move(labels);
    m_categories = std::move(categories);
    keepWritten(name, Sheet(sheet));
    Changes c;
    c.accounts = true;
    c.lists = true;
    c.sheets = {name};
    note(c);
    return Result::done();
}

Result Book::deleteAccount(qsizetype index)
{
    if (!m_accountsReadable)
        return Result::failed(QStringLiteral("La liste des comptes n'a pas pu être lue au "
                                             "démarrage : elle n'est pas réécrite."));
    if (index < 0 || index >= m_accounts.names.size())
        return Result::failed(QStringLiteral("Ce compte n'est pas dans la liste."));
    const QString name = m_accounts.names.at(index);
    AccountList accounts = m_accounts;
    accounts.names.removeAt(index);
    if (index < accounts.parents.size())
        accounts.parents.removeAt(index);
    FileTransaction files;
    writeAccountList(files, m_dir, accounts, m_refusedAccounts);
    if (!m_dir.ensureDir(DataFiles::listFolder()) || !files.commit())
        return Result::failed(ListWriteFailure());
    const QString sheet = sheetFile(name);
    if (sheet.isEmpty())
        return Result::failed(QStringLiteral("Le compte ") + name + QStringLiteral(" : ") +
                              outsideTheFolder() + u'.');
    if (QFile::exists(sheet) && !QFile::remove(sheet)) {
        // The account stays listed as long as its sheet is there.
        FileTransaction back;
        writeAccountList(back, m_dir, m_accounts, m_refusedAccounts);
        back.commit();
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

bool Book::removeSheetFolderIfEmpty() const
{
    const QString folder = m_dir.path(DataFiles::sheetFolder());
    return !QFileInfo::exists(folder) || QDir().rmdir(folder);
}

// ---------------------------------------------------------------- the open account

QString Book::noAccountOpen()
{
    return QStringLiteral("Aucun compte n'est ouvert : choisissez d'abord un compte.");
}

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
        readable = read.status != TextFile::Bytes::Status::Failed;
        if (!readable)
            m_listErrors.append(ListFile::unreadable(path, read.error) +
                                QStringLiteral(" La liste reste vide et n'est pas réécrite."));
        return std::move(read.lines);
    };
    m_labels.assign(readList(DataFiles::labels(), m_labelsReadable));
    m_categories = readList(DataFiles::categories(), m_categoriesReadable);
    Changes c;
    c.lists = true;
    note(c);
}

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
        openSheetIsFile(file);
    }
    m_damagedLines = read.damagedLines;
    if (read.status == SheetFile::ReadResult::Status::Failed)
        m_sheetError = unreadable(m_account, read.error);
    // A sheet with no file yet is an empty sheet that its first save creates.
    m_sheetOpen = read.status != SheetFile::ReadResult::Status::Failed;
    return read.status;
}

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

void Book::clearSheet()
{
    m_sheet.clear();
    m_damagedLines.clear();
    m_sheetOpen = false;
    openSheetEdited();
    noteSheetReplaced();
}

void Book::setSheet(const Sheet &sheet)
{
    m_sheet = sheet;
    findDamagedLines();
    m_sheetOpen = !m_account.isEmpty();
    openSheetEdited();
    noteSheetReplaced();
}

QDateTime Book::sheetLastModified() const
{
    if (m_account.isEmpty())
        return {};
    const QFileInfo file(m_dir.sheetPath(m_account));
    return file.exists() ? file.lastModified() : QDateTime();
}

namespace {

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
    const qsizetype first = m_damagedLines.front();
    QString text = QStringLiteral("Le compte ") + m_account + QStringLiteral(" : la ligne ") +
                   QString::number(first + 1) +
                   QStringLiteral(" ne peut pas être lue comme une ligne de compte (") +
                   damageText(m_sheet.damage(first), m_sheet.lineLength(first)) +
                   QStringLiteral(").");
    if (m_damagedLines.size() > 1) {
        QStringList others;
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
    const auto it = std::lower_bound(m_damagedLines.begin(), m_damagedLines.end(), at);
    if (it != m_damagedLines.end() && *it == at)
        m_damagedLines.erase(it);
}

qsizetype Book::appendOperation(const LedgerLine &fields)
{
    if (!m_sheetOpen || !m_damagedLines.empty())
        return -1;
    SheetEdit::append(m_sheet, fields);
    openSheetEdited();
    noteSheetReplaced();
    return m_sheet.size() - 1;
}

bool Book::replaceOperation(qsizetype at, const LedgerLine &fields)
{
    if (!m_sheetOpen || !damagedLineRefusal(at).isEmpty() ||
        !SheetEdit::rewrite(m_sheet, at, fields))
        return false;
    openSheetEdited();
    lineRepaired(at);
    noteLines(at, m_sheet.size() - 1);
    return true;
}

bool Book::replaceTexts(qsizetype at, const LedgerLine &fields)
{
    if (!m_sheetOpen || !m_damagedLines.empty() || !SheetEdit::rewriteTexts(m_sheet, at, fields))
        return false;
    openSheetEdited();
    noteLines(at, at);
    return true;
}

bool Book::removeOperation(qsizetype at)
{
    if (!m_sheetOpen || !damagedLineRefusal(at).isEmpty() || !SheetEdit::remove(m_sheet, at))
        return false;
    openSheetEdited();
    // A damaged line removed is the last of them: none follows it to move up.
    lineRepaired(at);
    noteSheetReplaced();
    return true;
}

Sheet::SortResult Book::resort()
{
    if (!m_sheetOpen || !m_damagedLines.empty())
        return {false, -1};
    const Sheet::SortResult result = m_sheet.sortByDate();
    if (result.ok) {
        openSheetEdited();
        noteSheetReplaced();
    }
    return result;
}

Result Book::saveSheet()
{
    if (m_account.isEmpty() || !m_sheetOpen || sheetFile(m_account).isEmpty())
        return Result::failed(noAccountOpen());
    if (!SheetFile::write(m_dir, m_account, m_sheet))
        return Result::failed(QStringLiteral("Le compte ") + m_account +
                              QStringLiteral(" n'a pas pu être enregistré (disque plein ou "
                                             "fichier protégé). Les dernières modifications ne "
                                             "sont pas sur le disque."));
    m_atHand.remove(m_account);
    openSheetIsFile(FileStamp::of(m_dir.sheetPath(m_account)));
    noteSheetFiles({m_account});
    return Result::done();
}

// ---------------------------------------------------------------- labels and categories

void Book::addLabel(const QString &label)
{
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
    if (!m_dir.ensureDir(DataFiles::listFolder()))
        return false;
    // A list that could not be read is not written over with the empty list shown.
    const bool labels = !m_labelsReadable ||
                        ListFile::writeIfChanged(m_dir.path(DataFiles::labels()), m_labels.items());
    return (!m_categoriesReadable ||
            ListFile::writeIfChanged(m_dir.path(DataFiles::categories()), m_categories)) &&
           labels;
}

QStringList Book::takeListErrors()
{
    return std::exchange(m_listErrors, {});
}

QString Book::listWriteFailure()
{
    return QStringLiteral("Les listes des libellés et des catégories n'ont pas pu être "
                          "enregistrées (disque plein ou fichier protégé) : elles restent "
                          "telles que sur le disque.");
}

bool Book::writeLabelFile(const QStringList &entries) const
{
    return m_labelsReadable && m_dir.ensureDir(DataFiles::listFolder()) &&
           ListFile::write(m_dir.path(DataFiles::labels()), entries);
}

bool Book::writeCategoryFile(const QStringList &entries) const
{
    return m_categoriesReadable && m_dir.ensureDir(DataFiles::listFolder()) &&
           ListFile::write(m_dir.path(DataFiles::categories()), entries);
}

// ---------------------------------------------------------------- currency and other files

void Book::applyCurrency()
{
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
        Sheet &sheet = sheets[at];
        const qsizetype position = rewrite.position;
        if (position < 0 || position >= sheet.size() || sheet.line(position) != rewrite.asRead) {
            // The file is no longer what was kept of it: it is read again when next asked.
            m_atHand.remove(rewrite.account);
            return {Status::Changed, changedSince(rewrite.account, position)};
        }
        sheet.replace(position, rewrite.line);
    }
    bool written = true;
    qsizetype failed = 0;
    if (accounts.size() == 1) {
        written = SheetFile::write(m_dir, accounts.first(), sheets.first());
    } else if (accounts.size() > 1) {
        FileTransaction files;
        QStringList paths;
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            paths.append(m_dir.sheetPath(accounts.at(i)));
            files.write(paths.last(), sheets.at(i).bytes());
        }
        written = files.commit();
        failed = qMax<qsizetype>(paths.indexOf(files.failedPath()), 0);
    }
    if (!written)
        return {Status::Failed,
                notWritten(accounts, failed, m_dir.sheetPath(accounts.value(failed)))};
    Batch batch(*this);
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        if (m_sheetOpen && accounts.at(i) == m_account) {
            m_sheet = std::move(sheets[i]);
            findDamagedLines();
            m_atHand.remove(m_account);
            openSheetIsFile(FileStamp::of(m_dir.sheetPath(m_account)));
            noteSheetReplaced();
        } else {
            keepWritten(accounts.at(i), std::move(sheets[i]));
        }
    }
    noteSheetFiles(accounts);
    return {};
}
