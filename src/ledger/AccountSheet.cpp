#include "AccountSheet.h"

#include "LedgerLine.h"
#include "core/AppDir.h"
#include "core/DateText.h"
#include "core/TextFile.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace AccountSheet {

namespace {

// Ledger::withBalance, written into the line itself when the balance fits its column: a
// recompute touches every later line of sheets of a hundred thousand lines.
void putBalance(QString &line, const QString &text)
{
    constexpr int From = LedgerLine::BalanceColumn;
    constexpr int Width = LedgerLine::BalanceWidth;
    if (line.size() < From + Width || text.size() > Width) {
        line = Ledger::withBalance(line, text);
        return;
    }
    QChar *field = line.data() + From;
    const qsizetype blanks = Width - text.size();
    std::fill(field, field + blanks, QChar(u' '));
    std::copy(text.cbegin(), text.cend(), field + blanks);
}

} // namespace

void recomputeBalances(QStringList &lines, qsizetype from, Amount before)
{
    Amount balance = before;
    for (qsizetype i = qMax<qsizetype>(from, 0); i < lines.size(); ++i) {
        QString &line = lines[i];
        // Carried on as written: rounded to the cent at every line.
        balance = (balance + Ledger::creditOf(line) - Ledger::debitOf(line)).roundedToCent();
        putBalance(line, balance.format());
    }
}

Amount lastBalance(const QStringList &lines)
{
    return lines.isEmpty() ? Amount() : Ledger::balanceOf(lines.constLast());
}

std::optional<qint64> sortKey(QStringView dateField)
{
    QStringView field = dateField.trimmed();
    if (auto date = DateText::parse(field))
        return DateText::dayNumber(*date);
    if (Amount::isWholeNumber(field))
        return Amount::read(field).wholePart();
    return std::nullopt;
}

SortResult sortByDate(QStringList &lines)
{
    const qsizetype n = lines.size();
    std::vector<qint64> keys(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        auto key = sortKey(QStringView(lines.at(i)).left(12));
        if (!key)
            return {false, i};
        keys[static_cast<size_t>(i)] = *key;
    }
    std::vector<qsizetype> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        qint64 ka = keys[static_cast<size_t>(a)];
        qint64 kb = keys[static_cast<size_t>(b)];
        if (ka != kb)
            return ka < kb;
        return lines.at(a).compare(lines.at(b), Qt::CaseInsensitive) < 0;
    });
    Amount before;
    if (n > 0) {
        const QString &first = lines.constFirst();
        before = Ledger::balanceOf(first) + Ledger::debitOf(first) - Ledger::creditOf(first);
    }
    QStringList sorted;
    sorted.reserve(n);
    for (qsizetype i : order)
        sorted.append(lines.at(i));
    recomputeBalances(sorted, 0, before);
    lines = std::move(sorted);
    return {};
}

std::optional<QStringList> readFile(const AppDir &dir, const QString &account)
{
    return TextFile::readLines(dir.sheetPath(account), TextFile::EmptyLines::Skip);
}

bool writeFile(const AppDir &dir, const QString &account, const QStringList &lines)
{
    if (!dir.ensureDir(QStringLiteral("Dth")))
        return false;
    return TextFile::writeLines(dir.sheetPath(account), lines);
}

} // namespace AccountSheet
