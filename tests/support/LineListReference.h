#pragma once

#include "core/Amount.h"
#include "ledger/LedgerLine.h"
#include "ledger/SheetEdit.h"
#include "ledger/SheetOrder.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

// A test oracle: the account sheet as a plain list of lines, one QString a line, edited and
// re-sorted the simplest way there is. Every amount goes through the exact decimals and the
// re-sort is one stable sort; nothing here is fast. The differential tests hold Sheet, which
// works on the file's bytes, to these results line for line and byte for byte.
namespace LineListReference {

// The balance of the last line, 0 for an empty sheet.
inline Amount lastBalance(const QStringList &lines)
{
    return lines.isEmpty() ? Amount() : Ledger::balanceOf(lines.constLast());
}

// Each balance from `from` on is the one before it plus the line's credit minus its debit,
// rounded to the cent; only columns 77-91 change.
inline void recomputeBalances(QStringList &lines, qsizetype from, Amount before)
{
    Amount balance = before;
    for (qsizetype i = qMax<qsizetype>(from, 0); i < lines.size(); ++i) {
        QString &line = lines[i];
        balance = (balance + Ledger::creditOf(line) - Ledger::debitOf(line)).roundedToCent();
        Ledger::setBalance(line, balance);
    }
}

struct SortResult
{
    bool ok = true;
    qsizetype badLine = -1;
};

// Lines ordered by the day of their date field, equal days by their whole text ignoring case
// as Qt compares it, in one stable sort; balances recomputed from what the first line's own
// columns imply. A date field that is no day refuses the sort and leaves the lines alone.
inline SortResult sortByDate(QStringList &lines)
{
    std::vector<std::pair<qint64, QString>> keyed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto day = SheetOrder::sortKey(QStringView(lines.at(i)).left(12));
        if (!day)
            return {false, i};
        keyed.emplace_back(*day, lines.at(i));
    }
    if (lines.isEmpty())
        return {};
    const QString &first = lines.constFirst();
    const Amount before =
        Ledger::balanceOf(first) + Ledger::debitOf(first) - Ledger::creditOf(first);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.compare(b.second, Qt::CaseInsensitive) < 0;
    });
    lines.clear();
    for (auto &[day, line] : keyed)
        lines.append(std::move(line));
    recomputeBalances(lines, 0, before);
    return {};
}

// The entry's edits, as SheetEdit makes them on a Sheet.

inline bool isLine(const QStringList &lines, qsizetype at)
{
    return at >= 0 && at < lines.size();
}

inline Amount balanceBefore(const QStringList &lines, qsizetype at)
{
    if (!isLine(lines, at))
        return lastBalance(lines);
    if (at > 0)
        return Ledger::balanceOf(lines.at(at - 1));
    const QString &first = lines.at(0);
    return Ledger::balanceOf(first) + Ledger::debitOf(first) - Ledger::creditOf(first);
}

inline void append(QStringList &lines, const LedgerLine &fields)
{
    lines.append(SheetEdit::composeEntry(fields, lastBalance(lines)));
}

inline bool rewrite(QStringList &lines, qsizetype at, const LedgerLine &fields)
{
    if (!isLine(lines, at))
        return false;
    lines[at] = SheetEdit::composeEntry(fields, balanceBefore(lines, at));
    recomputeBalances(lines, at + 1, Ledger::balanceOf(lines.at(at)));
    return true;
}

// The new texts with the line's debit, credit and balance exactly as they are written.
inline bool rewriteTexts(QStringList &lines, qsizetype at, const LedgerLine &fields)
{
    if (!isLine(lines, at))
        return false;
    const LedgerLine old = LedgerLine::read(lines.at(at));
    LedgerLine changed = SheetEdit::fitted(fields);
    changed.debit = old.debit;
    changed.credit = old.credit;
    changed.balance = old.balance;
    lines[at] = changed.compose();
    return true;
}

inline bool remove(QStringList &lines, qsizetype at)
{
    if (!isLine(lines, at))
        return false;
    const Amount before = at > 0 ? Ledger::balanceOf(lines.at(at - 1)) : Amount();
    lines.removeAt(at);
    recomputeBalances(lines, at, before);
    return true;
}

} // namespace LineListReference
