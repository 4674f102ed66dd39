#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

// The stable order of many lines by their whole text, for views of a hundred thousand lines.
// Sorting them by comparing their texts costs n log n comparisons that each read two lines.
// Nearly every line begins with its date as the program writes it, "dd/mm/yyyy", whose text
// orders the lines by the day, then the month, then the year: those lines are put in that
// order by a radix sort of their dates' keys (Sheet::dateKey), and only lines of one date are
// compared, past their date. A sheet keeps its lines in date order, so the lines of one date
// come one after the other: they are compared as they are handed in, while their bytes are
// still at hand. The few lines whose date is written otherwise are sorted by comparison and
// merged in.
namespace TextOrder {

// What the sort asks of the lines beyond their date keys.
struct Lines
{
    // The order of line a's whole text against line b's (below, at or above zero), their
    // first `from` characters known to be alike.
    std::function<int(quint32 a, quint32 b, qsizetype from)> compare;
    // Line a is about to be compared: its bytes may be asked for ahead.
    std::function<void(quint32 a)> prefetch;
};

class Sorter
{
public:
    explicit Sorter(Lines lines) : m_lines(std::move(lines)) {}
    void reserve(size_t count);
    // The next line, 0, 1, 2 ... in their own order, with its Sheet::dateKey.
    void add(qint32 dateKey)
    {
        const auto line = quint32(m_keys.size());
        m_keys.push_back(dateKey);
        if (dateKey == m_lastKey) {
            m_dated.push_back(line);
            return;
        }
        addOther(line, dateKey);
    }
    // The lines of `next` after those added here, numbered on from them: a source read in
    // parts, each by a sorter of its own, whose lines are then joined in the same order.
    // Nothing is added here after.
    void append(Sorter &&next);
    // The lines added so far in the order of their texts, equal texts in their own order.
    std::vector<quint32> sorted();

private:
    void addOther(quint32 line, qint32 dateKey);
    void endDate();

    Lines m_lines;
    std::vector<qint32> m_keys;   // by line
    std::vector<quint32> m_dated; // the lines with a date key, those of each date in order
    std::vector<quint32> m_other; // the others
    size_t m_dateFrom = 0;        // where the lines of the last date begin in m_dated
    qint32 m_lastKey = -2;        // their key (none yet: neither a key nor NoDateKey)
    bool m_inDateOrder = true;    // each date's lines come together, the dates in order
};

} // namespace TextOrder
