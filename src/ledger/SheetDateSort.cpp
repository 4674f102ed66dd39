// The date re-sort of a sheet held as bytes. It runs after every save while the chronological
// order is on, over sheets of a hundred thousand lines: the day numbers and amounts are read in
// one pass over the buffer, the days are counted, and the buffer is rebuilt once, each day's
// few lines put in order by text just before they are copied with their balances.

#include "Sheet.h"

#include "SheetBytes.h"
#include "SheetOrder.h"
#include "core/DateText.h"
#include "core/PagedBytes.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstring>

namespace {

// A line's place in the re-sort, as one number: the rank of its day in the high 32 bits, its
// line number in the low ones. Ordering these numbers orders the lines by day and, within a
// day, as they were: the stable order, with no second table. Once the line is copied, the
// same number becomes where the line starts in the new buffer, so that the table of entries
// becomes the sheet's table of line starts. (A sheet's lines number far fewer than 2^32.)
using Entry = qsizetype;

constexpr int LineBits = 32;
constexpr Entry LineMask = (Entry(1) << LineBits) - 1;

qsizetype lineOf(Entry e)
{
    return e & LineMask;
}

Entry dayOf(Entry e)
{
    return e >> LineBits;
}

constexpr qsizetype DateChars = 12;

constexpr qint64 daysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64(era) * 146097 + dayOfEra;
}

constexpr qint64 DayZero = daysFromCivil(1899, 12, 30);

int daysInMonth(int year, int month)
{
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

// Digits at pos, at most `most` of them; the count read.
int readDigits(const char *text, qsizetype n, qsizetype &pos, int most, int &value)
{
    int count = 0;
    value = 0;
    for (; pos < n && count < most && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++count)
        value = value * 10 + (text[pos] - '0');
    return count;
}

// The day number of a date field written "d/m/yy" to "dd/mm/yyyy" between blanks, as the
// program writes it. Any other field (nullopt here) goes to SheetOrder::sortKey, which
// takes every form; this one only spares it the decoding and the QDate of each line.
std::optional<qint64> plainDayNumber(const char *text, qsizetype n)
{
    qsizetype pos = 0;
    while (pos < n && text[pos] == ' ')
        ++pos;
    int day, month, year;
    if (readDigits(text, n, pos, 2, day) == 0 || pos >= n || text[pos++] != '/')
        return std::nullopt;
    if (readDigits(text, n, pos, 2, month) == 0 || pos >= n || text[pos++] != '/')
        return std::nullopt;
    const int yearDigits = readDigits(text, n, pos, 5, year);
    for (qsizetype k = pos; k < n; ++k) {
        if (text[k] != ' ')
            return std::nullopt;
    }
    if (yearDigits == 2)
        year += year < 30 ? 2000 : 1900;
    else if (yearDigits != 4 || year == 0)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return daysFromCivil(year, month, day) - DayZero;
}

// The day number of a Sheet::dateKey, when it names a day of the calendar.
std::optional<qint64> dayNumberOfKey(qint32 key)
{
    const int year = Sheet::yearOfKey(key);
    const int month = Sheet::monthOfKey(key);
    const int day = Sheet::dayOfKey(key);
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return daysFromCivil(year, month, day) - DayZero;
}

std::optional<qint64> dayKey(const char *line, qsizetype size);

} // namespace

std::optional<qint64> Sheet::dateDay(qsizetype i) const
{
    if (!isLine(i))
        return std::nullopt;
    // The program's own "dd/mm/yyyy" followed by blanks, on the bytes in one go; the other
    // written forms ("d/m/yy" ...) digit by digit; any other through the reader of dates.
    const char *line = lineData(i);
    const qsizetype size = lineSize(i);
    if (const qint32 key = dateKeyOf(line, size); key != NoDateKey)
        return dayNumberOfKey(key);
    if (const auto plain = plainDayNumber(line, qMin(size, DateChars)))
        return plain;
    if (const auto parsed = DateText::parse(date(i)))
        return DateText::dayNumber(*parsed);
    return std::nullopt;
}

namespace {

std::optional<qint64> dayKey(const char *line, qsizetype size)
{
    const qsizetype n = qMin(size, DateChars);
    if (const auto plain = plainDayNumber(line, n))
        return plain;
    char16_t text[DateChars];
    TextFile::decodeInto(line, n, text);
    return SheetOrder::sortKey(QStringView(text, n));
}

// The tie-break compares characters folded as QChar::toCaseFolded folds them. Of the 256
// characters of the code page, those that fold to a value that fits in a byte compare on the
// bytes through this table; the others (-1: the euro sign, the letters with a caron, the
// micro sign ...) send the comparison to the decoded text.
struct FoldTable
{
    qint16 folded[256];
};

const FoldTable &foldTable()
{
    static const FoldTable table = [] {
        FoldTable t;
        for (int b = 0; b < 256; ++b) {
            const char16_t f = TextFile::decodeByte(char(b)).toCaseFolded().unicode();
            t.folded[b] = f <= 0xFF ? qint16(f) : qint16(-1);
        }
        return t;
    }();
    return table;
}

bool lessDecoded(const char *a, qsizetype na, const char *b, qsizetype nb)
{
    constexpr qsizetype Short = 256;
    if (na > Short || nb > Short)
        return SheetOrder::lessIgnoringCase(TextFile::decodeRange(a, na),
                                            TextFile::decodeRange(b, nb));
    char16_t ta[Short];
    char16_t tb[Short];
    TextFile::decodeInto(a, na, ta);
    TextFile::decodeInto(b, nb, tb);
    return SheetOrder::lessIgnoringCase(QStringView(ta, na), QStringView(tb, nb));
}

// The tie-break on the lines' bytes: equal bytes are equal characters, and are skipped eight
// at a time; from the first difference on, folded characters compare through the table.
bool lessIgnoringCase(const char *a, qsizetype na, const char *b, qsizetype nb)
{
    const qsizetype n = qMin(na, nb);
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    const qint16 *folded = foldTable().folded;
    for (; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const qint16 fa = folded[static_cast<unsigned char>(a[i])];
        const qint16 fb = folded[static_cast<unsigned char>(b[i])];
        if (fa < 0 || fb < 0)
            return lessDecoded(a + i, na - i, b + i, nb - i);
        if (fa != fb)
            return fa < fb;
    }
    return na < nb;
}

// The day keys of `entries` (as gathered: one key a line) made entries: each key becomes its
// distance from the smallest, or where they lie too far apart for that (plain numbers in the
// date column), its rank among the distinct keys.
void makeEntries(std::vector<Entry> &entries)
{
    const auto [low, high] = std::minmax_element(entries.begin(), entries.end());
    const qint64 min = *low;
    if (quint64(*high) - quint64(min) < (quint64(1) << 31)) {
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i] = ((entries[i] - min) << LineBits) | Entry(i);
        return;
    }
    std::vector<qint64> keys(entries.begin(), entries.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto rank = std::lower_bound(keys.begin(), keys.end(), entries[i]) - keys.begin();
        entries[i] = (Entry(rank) << LineBits) | Entry(i);
    }
}

// Stable by day. A sheet spans fewer days than it has lines: counting them is linear, where a
// comparison sort would grow faster than the sheet. Days too far apart to be counted take the
// comparison sort, on the entries whole: no two are equal, so it keeps the lines' order.
void sortByDay(std::vector<Entry> &order)
{
    if (order.size() < 2)
        return;
    const Entry last = dayOf(*std::max_element(order.begin(), order.end()));
    const quint64 spread = quint64(last);
    if (spread >= quint64(order.size()) * 4 + 4096) {
        std::sort(order.begin(), order.end());
        return;
    }
    std::vector<quint32> firsts(size_t(spread) + 2, 0);
    for (const Entry e : order)
        ++firsts[size_t(dayOf(e)) + 1];
    for (size_t k = 1; k < firsts.size(); ++k)
        firsts[k] += firsts[k - 1];
    // Each entry's place, then the entries moved there in cycles: a table of places is half
    // a second table of entries.
    std::vector<quint32> places(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        places[i] = firsts[size_t(dayOf(order[i]))]++;
    for (size_t i = 0; i < order.size(); ++i) {
        while (places[i] != i) {
            const size_t j = places[i];
            std::swap(order[i], order[j]);
            std::swap(places[i], places[j]);
        }
    }
}

template <typename Less> void insertionSort(Entry *first, Entry *last, Less less)
{
    for (Entry *it = first + 1; it < last; ++it) {
        const Entry item = *it;
        Entry *j = it;
        for (; j > first && less(item, *(j - 1)); --j)
            *j = *(j - 1);
        *j = item;
    }
}

// The lines of a sheet in the passes of the re-sort, which run inside Sheet::sortByDate.
struct Lines
{
    const char *bytes;
    const qsizetype *starts;
    qsizetype count;
    qsizetype total;
    // The file whose pages the bytes are, if any: the passes let them go as they read.
    const PagedBytes *file;

    const char *data(qsizetype i) const { return bytes + starts[i]; }
    qsizetype size(qsizetype i) const
    {
        return (i + 1 < count ? starts[i + 1] : total) - starts[i] - SheetBytes::LineEndSize;
    }
};

// What the pass over the buffer gathers, line by line in their order there.
struct Gathered
{
    std::vector<Entry> order; // the day key of each line, until makeEntries
    qsizetype badLine = -1;
};

Gathered gather(const Lines &lines)
{
    Gathered g;
    const auto n = static_cast<size_t>(lines.count);
    g.order.resize(n);
    qsizetype released = 0;
    for (qsizetype i = 0; i < lines.count; ++i) {
        if (lines.file && i % 1024 == 0)
            lines.file->releaseBehind(lines.starts[i], released);
        const char *line = lines.data(i);
        const qsizetype size = lines.size(i);
        const auto key = dayKey(line, size);
        if (!key) {
            g.badLine = i;
            return g;
        }
        g.order[static_cast<size_t>(i)] = *key;
    }
    return g;
}

// Once sorted by day, the lines are visited in an order that jumps all over the buffer: the
// ones a few steps ahead are asked for early, so that the tie-break and the copy below find
// them at hand instead of waiting on each in turn.
constexpr size_t PrefetchDistance = 16;

class Rebuild
{
public:
    Rebuild(const Lines &lines, Gathered &g, Amount before)
        : m_lines(lines), m_g(g), m_running(before), m_out(lines.total + 64, lines.file)
    {
    }

    // Each day's lines sorted by text (a stable order), then copied with their balances:
    // sorting by day and then each day's few lines is one stable sort by day and text, and
    // the lines are fetched once for both. Each entry copied becomes its line's new start.
    SheetBytes::LineWriter::Written run()
    {
        std::vector<Entry> &order = m_g.order;
        auto byText = [this](Entry a, Entry b) {
            const qsizetype la = lineOf(a);
            const qsizetype lb = lineOf(b);
            return lessIgnoringCase(m_lines.data(la), m_lines.size(la), m_lines.data(lb),
                                    m_lines.size(lb));
        };
        for (size_t k = 0; k < order.size();) {
            size_t end = k + 1;
            while (end < order.size() && dayOf(order[end]) == dayOf(order[k]))
                ++end;
            prefetchUpTo(end + PrefetchDistance);
            if (end - k <= 32)
                insertionSort(order.data() + k, order.data() + end, byText);
            else
                std::stable_sort(order.begin() + qsizetype(k), order.begin() + qsizetype(end),
                                 byText);
            for (; k < end; ++k)
                order[k] = append(lineOf(order[k]));
        }
        return m_out.take();
    }

private:
    // Where a line starts is itself scattered: it is asked for twice as far ahead as the
    // line, whose address it gives.
    void prefetchUpTo(size_t end)
    {
        const std::vector<Entry> &order = m_g.order;
        for (; m_startsAhead < qMin(end + PrefetchDistance, order.size()); ++m_startsAhead)
            __builtin_prefetch(m_lines.starts + lineOf(order[m_startsAhead]));
        for (; m_linesAhead < qMin(end, order.size()); ++m_linesAhead) {
            const qsizetype i = lineOf(order[m_linesAhead]);
            const char *line = m_lines.data(i);
            for (int offset = 0; offset < 192; offset += 64)
                __builtin_prefetch(line + offset);
        }
    }

    qsizetype append(qsizetype i)
    {
        const qsizetype at = m_out.size();
        const char *line = m_lines.data(i);
        const qsizetype size = m_lines.size(i);
        // The movement is read here, where the line is at hand, not kept a line each.
        m_out.appendWithBalance(line, size,
                                m_running.next(SheetBytes::plainMovement(line, size), line, size));
        // The lines come from all over the file: every megabyte written, its pages all go.
        if (m_lines.file && m_out.size() - m_released >= ReleaseStep) {
            m_lines.file->releaseAll();
            m_released = m_out.size();
        }
        return at;
    }

    const Lines &m_lines;
    Gathered &m_g;
    SheetBytes::RunningBalance m_running;
    SheetBytes::LineWriter m_out;
    size_t m_startsAhead = 0;
    size_t m_linesAhead = 0;
    static constexpr qsizetype ReleaseStep = 256 << 10;
    qsizetype m_released = 0;
};

} // namespace

std::optional<qint64> Sheet::dayNumber(qsizetype i) const
{
    if (!isLine(i))
        return std::nullopt;
    const qsizetype n = qMin(lineSize(i), DateChars);
    // The written form is read from the bytes: the archive asks it of every line.
    if (const auto plain = plainDayNumber(lineData(i), n))
        return plain;
    QString text = TextFile::decodeRange(lineData(i), n);
    text.remove(u' ');
    const std::optional<QDate> read = DateText::parse(text);
    return read ? std::optional<qint64>(DateText::dayNumber(*read)) : std::nullopt;
}

Sheet::SortResult Sheet::sortByDate()
{
    const Lines lines{m_bytes.constData(), m_starts.data(), size(), m_bytes.size(), m_file.get()};
    Gathered g = gather(lines);
    if (g.badLine >= 0)
        return {false, g.badLine};
    if (isEmpty())
        return {};
    makeEntries(g.order);
    sortByDay(g.order);
    const Amount before = balance(0) + debit(0) - credit(0);
    setBytes(Rebuild(lines, g, before).run());
    m_starts = std::move(g.order);
    return {};
}
