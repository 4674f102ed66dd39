// The date re-sort of an account sheet. A sheet of a hundred thousand lines is re-sorted
// after every save while the chronological order is on, so this is written for speed: the
// lines are visited once in the order they lie in memory, and the sort itself works on
// small records instead of reaching into the scattered lines.

#include "AccountSheet.h"
#include "SheetOrder.h"

#include "LedgerLine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace AccountSheet {

namespace {

struct SortEntry
{
    qint64 key;
    qsizetype index;
};

struct Movement
{
    Amount credit;
    Amount debit;
};

// What the tie-break needs of a line: its date field packed exactly, four bits a
// character (blank < "/" < digits, the order of their codes), and the cheque number and
// label folded to lower-case ASCII. Two keys that differ order their lines as
// lessIgnoringCase would; keys that cannot tell send the comparison to the lines.
constexpr qsizetype DateChars = 12;
constexpr qsizetype TieChars = 36;

struct TieKey
{
    quint64 date = 0; // 0: the date field is not packable
    quint8 length = 0;
    char text[TieChars];
};

quint64 packDate(QStringView line)
{
    if (line.size() < DateChars)
        return 0;
    quint64 packed = 1; // a leading bit, so that a packed date is never 0
    for (qsizetype i = 0; i < DateChars; ++i) {
        const char16_t c = line[i].unicode();
        const int code = c == u' '                  ? 0
                         : c == u'/'                ? 1
                         : (c >= u'0' && c <= u'9') ? c - u'0' + 2
                                                    : -1;
        if (code < 0)
            return 0;
        packed = packed << 4 | static_cast<quint64>(code);
    }
    return packed;
}

TieKey tieKey(QStringView line)
{
    TieKey key;
    key.date = packDate(line);
    const qsizetype end = qMin(line.size(), DateChars + TieChars);
    for (qsizetype i = DateChars; i < end; ++i) {
        char16_t c = line[i].unicode();
        if (c >= 0x80)
            break;
        if (c >= u'A' && c <= u'Z')
            c += 32;
        key.text[key.length++] = static_cast<char>(c);
    }
    return key;
}

// <0 or >0 when the keys settle the order, 0 when only the lines can.
int tieOrder(const TieKey &a, const TieKey &b)
{
    if (a.date == 0 || b.date == 0)
        return 0;
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    return std::memcmp(a.text, b.text, qMin(a.length, b.length));
}

// The sorted lines lie scattered in memory, and so do their records once sorted: asking
// for the ones a few steps ahead keeps the loops below from waiting on each in turn.
constexpr size_t PrefetchDistance = 16;

// A day holds a handful of lines: insertion, which is stable, beats a general sort there.
template <typename Less>
void insertionSort(std::vector<std::pair<const TieKey *, qsizetype>> &run, Less less)
{
    for (size_t i = 1; i < run.size(); ++i) {
        auto item = run[i];
        size_t j = i;
        for (; j > 0 && less(item, run[j - 1]); --j)
            run[j] = run[j - 1];
        run[j] = item;
    }
}

// Sorting by day first and then each day's few lines by text is the same stable order as
// one sort by day and text, and keeps the tie-break to the lines that really tie.
void sortEntries(std::vector<SortEntry> &order, const std::vector<TieKey> &ties,
                 const QStringList &lines)
{
    std::stable_sort(order.begin(), order.end(),
                     [](const SortEntry &a, const SortEntry &b) { return a.key < b.key; });
    using Tied = std::pair<const TieKey *, qsizetype>;
    auto byText = [&](const Tied &a, const Tied &b) {
        const int c = tieOrder(*a.first, *b.first);
        if (c != 0)
            return c < 0;
        return SheetOrder::lessIgnoringCase(lines.at(a.second), lines.at(b.second));
    };
    std::vector<Tied> run;
    size_t ahead = 0;
    for (size_t k = 0; k < order.size();) {
        size_t end = k + 1;
        while (end < order.size() && order[end].key == order[k].key)
            ++end;
        for (; ahead < qMin(end + PrefetchDistance, order.size()); ++ahead)
            __builtin_prefetch(&ties[static_cast<size_t>(order[ahead].index)]);
        if (end - k > 1) {
            run.clear();
            for (size_t j = k; j < end; ++j)
                run.emplace_back(&ties[static_cast<size_t>(order[j].index)], order[j].index);
            if (run.size() <= 32)
                insertionSort(run, byText);
            else
                std::stable_sort(run.begin(), run.end(), byText);
            for (size_t j = k; j < end; ++j)
                order[j].index = run[j - k].second;
        }
        k = end;
    }
}

void prefetchBalance(QStringList &lines, const std::vector<SortEntry> &order,
                     const std::vector<Movement> &moves, size_t k)
{
    if (k >= order.size())
        return;
    __builtin_prefetch(&moves[static_cast<size_t>(order[k].index)]);
    QString &line = lines[order[k].index];
    __builtin_prefetch(line.data_ptr().d_ptr(), 1);
    __builtin_prefetch(line.constData() + LedgerLine::BalanceColumn, 1);
}

// Moves the lines into their new order and rewrites their balances by the rule of
// recomputeBalances, from the amounts gathered before the sort.
QStringList reorder(QStringList &lines, const std::vector<SortEntry> &order,
                    const std::vector<Movement> &moves, Amount balance)
{
    QStringList sorted;
    sorted.reserve(lines.size());
    for (size_t k = 0; k < order.size(); ++k) {
        prefetchBalance(lines, order, moves, k + PrefetchDistance);
        const SortEntry &e = order[k];
        const Movement &m = moves[static_cast<size_t>(e.index)];
        // Moved, not copied: a line the sheet holds alone gets its balance written in place.
        sorted.append(std::move(lines[e.index]));
        balance = balance + m.credit - m.debit;
        const QString text = balance.format();
        Ledger::setBalance(sorted.last(), text);
        balance = Amount::read(text);
    }
    return sorted;
}

} // namespace

SortResult sortByDate(QStringList &lines)
{
    const qsizetype n = lines.size();
    std::vector<SortEntry> order(static_cast<size_t>(n));
    std::vector<Movement> moves(static_cast<size_t>(n));
    std::vector<TieKey> ties(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView line = lines.at(i);
        auto key = SheetOrder::sortKey(line.left(DateChars));
        if (!key)
            return {false, i};
        const auto at = static_cast<size_t>(i);
        order[at] = {*key, i};
        moves[at] = {Ledger::creditOf(line), Ledger::debitOf(line)};
        ties[at] = tieKey(line);
    }
    sortEntries(order, ties, lines);
    Amount before;
    if (n > 0)
        before = Ledger::balanceOf(lines.constFirst()) + moves[0].debit - moves[0].credit;
    lines = reorder(lines, order, moves, before);
    return {};
}

} // namespace AccountSheet
