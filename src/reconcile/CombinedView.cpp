#include "CombinedView.h"

#include "ledger/LedgerLine.h"

namespace {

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
    for (const QString &account : accounts) {
        SheetFile::ReadResult read = book.readSheet(account);
        if (read.status == SheetFile::ReadResult::Status::Failed)
            return Result::failed(QStringLiteral("Le compte ") + account +
                                  QStringLiteral(" n'a pas pu être lu : ") + read.error + u'.');
        if (read.status == SheetFile::ReadResult::Status::Missing)
            continue;
        built.m_balance += read.sheet.lastBalance();
        built.m_sources.push_back({account, std::move(read.sheet)});
    }
    // Ticked lines first, then the outstanding ones; the consolidated are done with.
    for (QChar wanted : {Ticked, Outstanding}) {
        for (size_t s = 0; s < built.m_sources.size(); ++s) {
            const Sheet &sheet = built.m_sources[s].sheet;
            for (qsizetype i = 0; i < sheet.size(); ++i) {
                if (sheet.markLetter(i) != wanted)
                    continue;
                built.m_entries.push_back({qsizetype(s), i});
                built.m_longest = qMax(built.m_longest, sheet.lineLength(i));
            }
        }
    }
    *this = std::move(built);
    return Result::done();
}

QString CombinedView::line(qsizetype row) const
{
    if (row < 0 || row >= size())
        return QString();
    const Entry &e = m_entries[size_t(row)];
    return sheetOf(e).line(e.position);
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

void CombinedView::apply(const Book::LineRewrite &rewrite, qsizetype row)
{
    const Entry &e = m_entries[size_t(row)];
    m_sources[size_t(e.source)].sheet.replace(e.position, rewrite.line);
    m_longest = qMax(m_longest, rewrite.line.size());
}

Book::RewriteResult CombinedView::toggleTick(Book &book, qsizetype row)
{
    if (row < 0 || row >= size())
        return {Book::RewriteResult::Status::Changed, QString()};
    const Book::LineRewrite change = rewrite(row, markLetter(row) == Ticked ? Outstanding : Ticked);
    book.nameGesture(QStringLiteral("pointage du ") + change.line.left(10).trimmed());
    const Book::RewriteResult result = book.rewriteLines({change});
    if (result.ok())
        apply(change, row);
    return result;
}

Book::RewriteResult CombinedView::consolidate(Book &book)
{
    QList<Book::LineRewrite> changes;
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < size(); ++row) {
        if (markLetter(row) != Ticked)
            continue;
        changes.append(rewrite(row, Consolidated));
        rows.append(row);
    }
    if (changes.isEmpty())
        return {};
    book.nameGesture(QStringLiteral("consolidation"));
    const Book::RewriteResult result = book.rewriteLines(changes);
    if (result.ok())
        for (qsizetype i = 0; i < rows.size(); ++i)
            apply(changes.at(i), rows.at(i));
    return result;
}
