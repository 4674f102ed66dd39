/*
 * Merges the unconsolidated lines of several sheets into one list of entries, each a source index
 * and a position in that source's sheet. build() fills a separate view and moves it in only on
 * success; the accessors then resolve a row through its entry to the shared sheet. Ticking and
 * consolidating write through the book first and then call take(), which follow() also uses for
 * changes told by the book. Entries are valid only while their sheet keeps the same lines, so
 * take() either swaps the sheets under them or builds the view again.
 */
#include "CombinedView.h"

#include "ledger/LedgerLine.h"

#include <algorithm>

namespace {

// build() keeps the lines marked 'P' or blank; a line with any other letter is left out, not just
// those marked 'E'.
constexpr QChar Ticked = u'P';
constexpr QChar Consolidated = u'E';
constexpr QChar Outstanding = u' ';

} // namespace

void CombinedView::clear()
{
    m_accounts.clear();
    m_sources.clear();
    m_entries.clear();
    m_balance = Amount();
    m_longest = 0;
}

Result CombinedView::build(const Book &book, const QStringList &accounts)
{
    CombinedView built;
    built.m_accounts = accounts;
    // Ticked lines first, then the outstanding ones; the consolidated are done with. Each
    // sheet's marks are read once, right after the sheet itself, while its bytes are still
    // in the processor's caches.
    std::vector<std::vector<Entry>> ticked, outstanding;
    size_t count = 0;
    for (const QString &account : accounts) {
        Book::SharedSheet read = book.sheetOf(account);
        if (read->status == SheetFile::ReadResult::Status::Failed)
            return Result::failed(QStringLiteral("Le compte ") + account +
                                  QStringLiteral(" n'a pas pu être lu : ") + read->error + u'.');
        // The account stays in m_accounts without a source, so take() can notice its sheet
        // appearing later and build the view again.
        if (read->status == SheetFile::ReadResult::Status::Missing)
            continue;
        // The index this sheet gets when it is pushed at the end of the pass. Missing accounts
        // take no index, so it can be lower than the account's place in the list.
        const auto source = qint32(built.m_sources.size());
        const QByteArray marks = read->sheet.markBytes();
        // A pass over every line: the sheet's pages go (Sheet::releasePages).
        read->sheet.releasePages();
        std::vector<Entry> &t = ticked.emplace_back();
        std::vector<Entry> &o = outstanding.emplace_back();
        // Reserved, not touched: only the pages written are ever given memory.
        t.reserve(size_t(marks.size()));
        // Each list has room for the whole sheet, since its lines may all be ticked or all be
        // outstanding.
        o.reserve(size_t(marks.size()));
        for (qsizetype i = 0; i < marks.size(); ++i) {
            if (marks[i] == char(Ticked.unicode()))
                t.push_back({source, qint32(i)});
            else if (marks[i] == char(Outstanding.unicode()))
                o.push_back({source, qint32(i)});
        }
        count += t.size() + o.size();
        built.m_sources.push_back({account, std::move(read)});
    }
    built.m_entries.reserve(count);
    // With accounts A and B the order is A ticked, B ticked, A outstanding, B outstanding.
    for (const auto *part : {&ticked, &outstanding})
        for (const std::vector<Entry> &entries : *part)
            built.m_entries.insert(built.m_entries.end(), entries.begin(), entries.end());
    built.measure();
    *this = std::move(built);
    return Result::done();
}

ListingSource CombinedView::listingSource() const
{
    ListingSource source;
    source.sheets.reserve(m_sources.size());
    // The shared read goes along with the address of the sheet inside it, as that address is good
    // only while the read is alive. The order must be that of m_sources, because the source
    // numbers of the entries index this list too.
    for (const Source &s : m_sources)
        source.sheets.emplace_back(s.read, &s.read->sheet);
    source.lines.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        source.lines.push_back({e.source, e.position});
    return source;
}

void CombinedView::sumBalances()
{
    m_balance = Amount();
    for (const Source &source : m_sources)
        m_balance += source.sheet().lastBalance();
}

void CombinedView::measure()
{
    sumBalances();
    m_longest = 0;
    for (const Entry &e : m_entries)
        m_longest = qMax(m_longest, sheetOf(e).lineLength(e.position));
}

CombinedView::Followed CombinedView::follow(const Book &book, const Book::Changes &changes)
{
    QSet<QString> mine;
    // Goes through m_accounts rather than m_sources, so that an account whose sheet was missing at
    // the last build is followed as well.
    for (const QString &account : m_accounts) {
        if (changes.sheets.contains(account))
            mine.insert(account);
    }
    return take(book, mine);
}

// Tries the new sheets on a copy of m_sources, which takes the place of the real one only when no
// sheet changed its number of lines. If building again fails, the view therefore keeps its former
// sheets with the entries that match them.
CombinedView::Followed CombinedView::take(const Book &book, const QSet<QString> &accounts,
                                          const QList<Book::LineRewrite> &written)
{
    Followed followed;
    if (accounts.isEmpty())
        return followed;
    followed.touched = true;
    // A sheet that keeps its number of lines had them changed in place (a tick, a
    // consolidation): each entry still stands where it was. Any other change builds the
    // view again.
    std::vector<Source> sources = m_sources;
    bool sameLines = true;
    bool replaced = false;
    for (const QString &account : accounts) {
        Book::SharedSheet now = book.sheetOf(account);
        auto source = std::find_if(sources.begin(), sources.end(),
                                   [&](const Source &s) { return s.account == account; });
        // No source means the sheet was missing at the last build. Still missing changes nothing;
        // anything else calls for a new build.
        if (source == sources.end()) {
            sameLines = sameLines && now->status == SheetFile::ReadResult::Status::Missing;
            continue;
        }
        // A known sheet that is now missing or unreadable also leads to a new build, which passes
        // the account over or returns the error.
        sameLines = sameLines && now->status == SheetFile::ReadResult::Status::Read &&
                    now->sheet.size() == source->sheet().size();
        replaced = replaced || now != source->read;
        source->read = std::move(now);
    }
    if (!sameLines) {
        followed.rebuilt = true;
        followed.result = rebuild(book);
        return followed;
    }
    // Already taken (the view's own write, told when the batch ended): nothing new.
    if (!replaced)
        return followed;
    m_sources = std::move(sources);
    if (written.isEmpty()) {
        measure();
        return followed;
    }
    // The balances are summed again from the new sheets, but the longest length is only raised. If
    // the longest line became shorter, m_longest stays above the real maximum until measure()
    // runs.
    sumBalances();
    for (const Book::LineRewrite &line : written)
        m_longest = qMax(m_longest, line.line.size());
    return followed;
}

QString CombinedView::line(qsizetype row) const
{
    if (row < 0 || row >= size())
        return QString();
    const Entry &e = m_entries[size_t(row)];
    return sheetOf(e).line(e.position);
}

QStringList CombinedView::lines() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        out.append(line(row));
    return out;
}

QString CombinedView::account(qsizetype row) const
{
    if (row < 0 || row >= size())
        return QString();
    return m_sources[size_t(m_entries[size_t(row)].source)].account;
}

qsizetype CombinedView::position(qsizetype row) const
{
    return row < 0 || row >= size() ? -1 : m_entries[size_t(row)].position;
}

QChar CombinedView::markLetter(qsizetype row) const
{
    if (row < 0 || row >= size())
        return QChar();
    const Entry &e = m_entries[size_t(row)];
    return sheetOf(e).markLetter(e.position);
}

Amount CombinedView::outstanding() const
{
    Amount sum;
    // Every entry is tested, without stopping at the end of the ticked block: a tick changes the
    // mark but not the order, so ticked and outstanding lines can be mixed.
    for (const Entry &e : m_entries) {
        const Sheet &sheet = sheetOf(e);
        // The whole mark field, as every reader of a line takes it.
        if (sheet.columns(e.position, LedgerLine::MarkColumn, LedgerLine::MarkWidth).trimmed() ==
            QStringView(u"P"))
            continue;
        sum += sheet.credit(e.position) - sheet.debit(e.position);
    }
    return sum;
}

Book::LineRewrite CombinedView::rewrite(qsizetype row, QChar mark) const
{
    const QString read = line(row);
    return {account(row), position(row), read, Ledger::withMarkLetter(read, mark)};
}

Book::RewriteResult CombinedView::toggleTick(Book &book, qsizetype row)
{
    // A row outside the view is reported as Changed before any gesture is named or any line
    // written.
    if (row < 0 || row >= size())
        return {Book::RewriteResult::Status::Changed, QString()};
    const Book::LineRewrite change = rewrite(row, markLetter(row) == Ticked ? Outstanding : Ticked);
    book.nameGesture(QStringLiteral("pointage du ") + change.line.left(10).trimmed());
    const Book::RewriteResult result = book.rewriteLines({change});
    // Takes the written sheet back at once, passing the change so that only this line's length is
    // looked at.
    if (result.ok())
        take(book, {change.account}, {change});
    return result;
}

Book::RewriteResult CombinedView::consolidate(Book &book)
{
    QList<Book::LineRewrite> changes;
    QSet<QString> accounts;
    for (qsizetype row = 0; row < size(); ++row) {
        if (markLetter(row) != Ticked)
            continue;
        changes.append(rewrite(row, Consolidated));
        accounts.insert(changes.last().account);
    }
    if (changes.isEmpty())
        return {};
    book.nameGesture(QStringLiteral("consolidation"));
    const Book::RewriteResult result = book.rewriteLines(changes);
    // While the sheets keep their number of lines, the consolidated entries stay in the view, now
    // marked 'E'; the next build leaves them out.
    if (result.ok())
        take(book, accounts, changes);
    return result;
}
