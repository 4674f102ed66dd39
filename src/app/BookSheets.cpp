// The book's reading side for every account: the sheets at hand beside the open one, and the
// balances read from the ends of the files.
#include "Book.h"

namespace {

using Status = SheetFile::ReadResult::Status;

Book::Balance lastBalanceOf(const SheetFile::ReadResult &read)
{
    Book::Balance balance;
    balance.status = read.status;
    balance.error = read.error;
    // A last line that cannot be read has no balance: the main window shows none for it.
    const Sheet &sheet = read.sheet;
    if (!sheet.isEmpty() && sheet.damage(sheet.size() - 1) == Sheet::Damage::None)
        balance.amount = sheet.lastBalance();
    return balance;
}

} // namespace

const Book::AtHand *Book::atHand(const QString &account) const
{
    const auto it = m_atHand.constFind(account);
    // A missing file is looked for again each time: another spelling of its name may have
    // appeared, which the path kept does not find.
    if (it == m_atHand.cend() || !it->stamp.exists || FileStamp::of(it->path) != it->stamp)
        return nullptr;
    return &*it;
}

bool Book::openSheetIs(const QString &account, const FileStamp &file) const
{
    return m_sheetOpen && m_openIsFile && account == m_account && file.exists &&
           file == m_openStamp;
}

void Book::openSheetIsFile(const FileStamp &file)
{
    m_openIsFile = true;
    m_openStamp = file;
}

void Book::openSheetIsWritten()
{
    const QString path = m_dir.sheetPath(m_account);
    const FileStamp written = FileStamp::of(path);
    openSheetIsFile(written);
    // Its own buffer goes: the sheet reads the file it was just written to.
    m_sheet.readWrittenFile(path, written);
}

void Book::keepWritten(const QString &account, Sheet &&sheet)
{
    const QString path = m_dir.sheetPath(account);
    const FileStamp written = FileStamp::of(path);
    auto read = std::make_shared<SheetFile::ReadResult>();
    read->status = Status::Read;
    read->sheet = std::move(sheet);
    read->sheet.readWrittenFile(path, written);
    m_atHand.insert(account, {path, written, std::move(read), std::nullopt});
}

Book::SharedSheet Book::sheetOf(const QString &account) const
{
    if (const AtHand *kept = atHand(account); kept && kept->sheet)
        return kept->sheet;
    const QString path = sheetFile(account);
    if (path.isEmpty()) {
        auto refused = std::make_shared<SheetFile::ReadResult>();
        refused->status = Status::Failed;
        refused->error = outsideTheFolder();
        return refused;
    }
    // Taken before the read: a file changed while it is read is read again when next asked.
    const FileStamp file = FileStamp::of(path);
    std::shared_ptr<SheetFile::ReadResult> read;
    if (openSheetIs(account, file)) {
        // The open sheet holds the file's bytes already; they are shared, not read again.
        read = std::make_shared<SheetFile::ReadResult>();
        read->status = Status::Read;
        read->sheet = m_sheet;
    } else {
        read = std::make_shared<SheetFile::ReadResult>(SheetFile::readPath(path));
    }
    // A sheet that could not be read is tried again when next asked.
    if (read->status != Status::Failed)
        m_atHand.insert(account, {path, file, read, std::nullopt});
    return read;
}

QList<Book::AccountSheet> Book::allSheets() const
{
    QList<AccountSheet> sheets;
    sheets.reserve(m_accounts.names.size());
    for (const QString &account : m_accounts.names)
        sheets.append({account, sheetOf(account)});
    return sheets;
}

Book::Balance Book::balanceOf(const QString &account) const
{
    if (const AtHand *kept = atHand(account)) {
        if (kept->sheet)
            return lastBalanceOf(*kept->sheet);
        if (kept->balance)
            return *kept->balance;
    }
    const QString path = sheetFile(account);
    if (path.isEmpty())
        return {Status::Failed, std::nullopt, outsideTheFolder()};
    const SheetFile::ReadResult last = SheetFile::readLastLines(path);
    // The open sheet is not asked: the file's own last line says the same, for less.
    const Balance balance = lastBalanceOf(last);
    if (balance.status != Status::Failed)
        m_atHand.insert(account, {path, last.stamp, nullptr, balance});
    return balance;
}

QList<Book::AccountBalance> Book::balances() const
{
    QList<AccountBalance> balances;
    balances.reserve(m_accounts.names.size());
    for (const QString &account : m_accounts.names)
        balances.append({account, balanceOf(account)});
    return balances;
}
