#include "TextOrder.h"

#include "ledger/Sheet.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

namespace TextOrder {

namespace {

// Below this many lines, lines of one date are put in order in place: each moved back past
// those that come after it.
constexpr ptrdiff_t ShortRun = 16;

// A least significant digit first radix sort of bits [shift, shift + bits) of the n items,
// digits of at most 11 bits (their counts stay in the first level cache), through `spare`
// of n items. Each pass is stable, so items whose bits tie keep their order. Returns where
// the sorted items are: `items` or `spare`.
quint64 *radixSort(quint64 *items, quint64 *spare, size_t n, int shift, int bits)
{
    constexpr int MaxDigit = 11;
    const int passes = (bits + MaxDigit - 1) / MaxDigit;
    const int digit = passes > 0 ? (bits + passes - 1) / passes : 0;
    quint32 counts[size_t(1) << MaxDigit];
    for (int pass = 0; pass < passes; ++pass) {
        const int at = shift + pass * digit;
        const int width = std::min(digit, bits - pass * digit);
        const quint64 mask = (quint64(1) << width) - 1;
        const size_t buckets = size_t(1) << width;
        std::fill(counts, counts + buckets, 0);
        for (size_t k = 0; k < n; ++k)
            ++counts[size_t(items[k] >> at & mask)];
        quint32 sum = 0;
        for (size_t b = 0; b < buckets; ++b)
            sum += std::exchange(counts[b], sum);
        for (size_t k = 0; k < n; ++k)
            spare[counts[size_t(items[k] >> at & mask)]++] = items[k];
        std::swap(items, spare);
    }
    return items;
}

// Lines of one date, [first, last), in the order of the rest of their texts; equal ones keep
// their order.
void sortOneDate(quint32 *first, quint32 *last, const Lines &text)
{
    auto less = [&](quint32 a, quint32 b) { return text.compare(a, b, Sheet::DateKeyLength) < 0; };
    if (last - first > ShortRun) {
        std::stable_sort(first, last, less);
        return;
    }
    for (quint32 *i = first + 1; i < last; ++i) {
        const quint32 line = *i;
        quint32 *j = i;
        for (; j > first && less(line, j[-1]); --j)
            *j = j[-1];
        *j = line;
    }
}

// The date of a key in calendar order: year, month, day.
qint32 calendarOrder(qint32 key)
{
    const qint32 dayMonth = key / 10000;
    return (key % 10000) * 10000 + (dayMonth % 100) * 100 + dayMonth / 100;
}

} // namespace

void Sorter::reserve(size_t count)
{
    m_keys.reserve(count);
    m_dated.reserve(count);
}

void Sorter::addOther(quint32 line, qint32 dateKey)
{
    if (dateKey == Sheet::NoDateKey) {
        m_other.push_back(line);
        return;
    }
    if (m_lastKey >= 0) {
        if (calendarOrder(dateKey) < calendarOrder(m_lastKey))
            m_inDateOrder = false;
        endDate();
    }
    m_lastKey = dateKey;
    m_dated.push_back(line);
}

void Sorter::endDate()
{
    if (m_inDateOrder && m_dated.size() - m_dateFrom > 1)
        sortOneDate(m_dated.data() + m_dateFrom, m_dated.data() + m_dated.size(), m_lines);
    m_dateFrom = m_dated.size();
}

void Sorter::append(Sorter &&next)
{
    endDate();
    next.endDate();
    // Still in date order when both are and the dates go on after these: a date on both
    // sides of the join has its lines in order on each side only.
    if (!next.m_dated.empty() && m_lastKey >= 0 &&
        calendarOrder(next.m_keys[next.m_dated.front()]) <= calendarOrder(m_lastKey))
        m_inDateOrder = false;
    m_inDateOrder = m_inDateOrder && next.m_inDateOrder;
    if (m_keys.empty()) {
        // The first part: taken as it is.
        m_keys = std::move(next.m_keys);
        m_dated = std::move(next.m_dated);
        m_other = std::move(next.m_other);
        m_lastKey = next.m_lastKey;
        m_dateFrom = m_dated.size();
        return;
    }
    const auto offset = quint32(m_keys.size());
    m_keys.insert(m_keys.end(), next.m_keys.begin(), next.m_keys.end());
    for (quint32 line : next.m_dated)
        m_dated.push_back(line + offset);
    for (quint32 line : next.m_other)
        m_other.push_back(line + offset);
    if (next.m_lastKey >= 0)
        m_lastKey = next.m_lastKey;
    m_dateFrom = m_dated.size();
}

std::vector<quint32> Sorter::sorted()
{
    endDate();
    const size_t n = m_dated.size();
    std::vector<quint32> order(n);
    if (n > 0 && m_inDateOrder) {
        // The lines are in date order, the year first: one stable pass by the day and the
        // month leaves each day and month's lines by their year, as the text orders them.
        qint32 low = m_keys[m_dated.front()] / 10000;
        qint32 high = low;
        for (quint32 line : m_dated) {
            const qint32 dayMonth = m_keys[line] / 10000;
            low = std::min(low, dayMonth);
            high = std::max(high, dayMonth);
        }
        std::vector<quint32> counts(size_t(high - low) + 1);
        for (quint32 line : m_dated)
            ++counts[size_t(m_keys[line] / 10000 - low)];
        quint32 sum = 0;
        for (quint32 &count : counts)
            sum += std::exchange(count, sum);
        for (quint32 line : m_dated)
            order[counts[size_t(m_keys[line] / 10000 - low)]++] = line;
    } else if (n > 0) {
        // By the key above the line's place in m_dated: the radix sort keeps the lines of a
        // date in the order they have there.
        const int indexBits = std::max(1, int(std::bit_width(n - 1)));
        qint32 highest = 0;
        for (quint32 line : m_dated)
            highest = std::max(highest, m_keys[line]);
        const int keyBits = std::max(1, int(std::bit_width(quint32(highest))));
        auto items = std::make_unique_for_overwrite<quint64[]>(n);
        auto spare = std::make_unique_for_overwrite<quint64[]>(n);
        for (size_t k = 0; k < n; ++k)
            items[k] = quint64(quint32(m_keys[m_dated[k]])) << indexBits | k;
        const quint64 *done = radixSort(items.get(), spare.get(), n, indexBits, keyBits);
        const quint64 placeMask = (quint64(1) << indexBits) - 1;
        for (size_t k = 0; k < n; ++k)
            order[k] = m_dated[size_t(done[k] & placeMask)];
    }
    if (!m_inDateOrder) {
        // A date came back after others (lines entered out of order, the lines of several
        // sheets): the lines of each date are side by side now, in the order but not in the
        // sheet, and are put in order here, their bytes asked for a few dates ahead.
        constexpr size_t Ahead = 24;
        size_t asked = 0;
        for (size_t run = 0; run < n;) {
            size_t end = run + 1;
            while (end < n && m_keys[order[end]] == m_keys[order[run]])
                ++end;
            for (; asked < n && asked < end + Ahead; ++asked)
                m_lines.prefetch(order[asked]);
            if (end - run > 1)
                sortOneDate(order.data() + run, order.data() + end, m_lines);
            run = end;
        }
    }
    if (m_other.empty())
        return order;

    // A line dated otherwise never has the same text as one with a date key: the merge needs
    // no rule for ties.
    auto less = [&](quint32 a, quint32 b) { return m_lines.compare(a, b, 0) < 0; };
    std::stable_sort(m_other.begin(), m_other.end(), less);
    std::vector<quint32> merged(m_keys.size());
    std::merge(order.begin(), order.end(), m_other.begin(), m_other.end(), merged.begin(), less);
    return merged;
}

} // namespace TextOrder
