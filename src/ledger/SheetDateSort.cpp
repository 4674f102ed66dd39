// The date re-sort of a sheet held as bytes. It runs after every save while the chronological
// order is on, over sheets of a hundred thousand lines: the keys are read in one pass over the
// buffer, the sort moves small records, and the buffer is rebuilt once in the new order with
// the balances written as the lines are copied.

#include "Sheet.h"

#include "AccountSheet.h"
#include "SheetBytes.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstring>

namespace {

struct SortEntry
{
    qint64 key;
    qsizetype index;
};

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
// program writes it. Any other field (nullopt here) goes to AccountSheet::sortKey, which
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

std::optional<qint64> dayKey(const char *line, qsizetype size)
{
    const qsizetype n = qMin(size, DateChars);
    if (const auto plain = plainDayNumber(line, n))
        return plain;
    char16_t text[DateChars];
    TextFile::decodeInto(line, n, text);
    return AccountSheet::sortKey(QStringView(text, n));
}

// The tie-break on the lines' bytes: the common part is skipped byte by byte (equal bytes are
// equal characters) and two ASCII letters are settled without folding; anything else is
// decoded from there on and left to AccountSheet::lessIgnoringCase.
bool lessDecoded(const char *a, qsizetype na, const char *b, qsizetype nb)
{
    constexpr qsizetype Short = 256;
    if (na > Short || nb > Short)
        return AccountSheet::lessIgnoringCase(TextFile::decodeRange(a, na),
                                              TextFile::decodeRange(b, nb));
    char16_t ta[Short];
    char16_t tb[Short];
    TextFile::decodeInto(a, na, ta);
    TextFile::decodeInto(b, nb, tb);
    return AccountSheet::lessIgnoringCase(QStringView(ta, na), QStringView(tb, nb));
}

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
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n)
        return na < nb;
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca < 0x80 && cb < 0x80 && fold(ca) != fold(cb))
        return fold(ca) < fold(cb);
    return lessDecoded(a + i, na - i, b + i, nb - i);
}

// Stable by day. The days of a sheet span a few thousand values: counting them is linear,
// where a comparison sort would grow faster than the sheet.
void sortByKey(std::vector<SortEntry> &order)
{
    if (order.size() < 2)
        return;
    const auto [low, high] =
        std::minmax_element(order.begin(), order.end(),
                            [](const SortEntry &a, const SortEntry &b) { return a.key < b.key; });
    const qint64 min = low->key;
    const quint64 spread = quint64(high->key) - quint64(min);
    if (spread >= quint64(order.size()) * 4 + 4096) {
        std::stable_sort(order.begin(), order.end(),
                         [](const SortEntry &a, const SortEntry &b) { return a.key < b.key; });
        return;
    }
    std::vector<quint32> firsts(size_t(spread) + 2, 0);
    for (const SortEntry &e : order)
        ++firsts[size_t(e.key - min) + 1];
    for (size_t k = 1; k < firsts.size(); ++k)
        firsts[k] += firsts[k - 1];
    std::vector<SortEntry> sorted(order.size());
    for (const SortEntry &e : order)
        sorted[firsts[size_t(e.key - min)]++] = e;
    order.swap(sorted);
}

template <typename Less> void insertionSort(SortEntry *first, SortEntry *last, Less less)
{
    for (SortEntry *it = first + 1; it < last; ++it) {
        const SortEntry item = *it;
        SortEntry *j = it;
        for (; j > first && less(item, *(j - 1)); --j)
            *j = *(j - 1);
        *j = item;
    }
}

// Sorting by day first and then each day's few lines by text is the same stable order as one
// sort by day and text, and keeps the tie-break to the lines that really tie.
template <typename Less> void sortTies(std::vector<SortEntry> &order, Less less)
{
    auto byText = [&](const SortEntry &a, const SortEntry &b) { return less(a.index, b.index); };
    for (size_t k = 0; k < order.size();) {
        size_t end = k + 1;
        while (end < order.size() && order[end].key == order[k].key)
            ++end;
        if (end - k <= 32)
            insertionSort(order.data() + k, order.data() + end, byText);
        else
            std::stable_sort(order.begin() + qsizetype(k), order.begin() + qsizetype(end), byText);
        k = end;
    }
}

} // namespace

Sheet::SortResult Sheet::sortByDate()
{
    const qsizetype n = size();
    std::vector<SortEntry> order(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const auto key = dayKey(lineData(i), lineSize(i));
        if (!key)
            return {false, i};
        order[size_t(i)] = {*key, i};
    }
    if (n == 0)
        return {};
    sortByKey(order);
    sortTies(order, [this](qsizetype a, qsizetype b) {
        return lessIgnoringCase(lineData(a), lineSize(a), lineData(b), lineSize(b));
    });
    const Amount before = balance(0) + debit(0) - credit(0);
    SheetBytes::RunningBalance running(before);
    SheetBytes::LineWriter out(m_bytes.size() + 64);
    std::vector<qsizetype> starts(static_cast<size_t>(n));
    for (size_t k = 0; k < order.size(); ++k) {
        const qsizetype i = order[k].index;
        const char *line = lineData(i);
        const qsizetype length = lineSize(i);
        starts[k] = out.size();
        out.appendWithBalance(line, length, running.next(line, length));
    }
    m_bytes = out.take();
    m_starts = std::move(starts);
    return {};
}
