#include "SheetBytes.h"

#include "LedgerLine.h"
#include "core/TextFile.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

namespace SheetBytes {

namespace {

constexpr qint64 UnitsPerCent = 10'000'000'000;      // Amount counts 10^-12
constexpr qint64 CentsLimit = 1'000'000'000'000'000; // beyond this, the exact path
constexpr qsizetype BalanceFrom = LedgerLine::BalanceColumn;
constexpr qsizetype BalanceWidth = LedgerLine::BalanceWidth;
constexpr qsizetype BalanceEnd = BalanceFrom + BalanceWidth;

std::optional<qint64> wholeCents(Amount value)
{
    const Int128 units = value.units();
    if (units % UnitsPerCent != 0 || units / UnitsPerCent >= CentsLimit ||
        units / UnitsPerCent <= -CentsLimit)
        return std::nullopt;
    return qint64(units / UnitsPerCent);
}

// "00" to "99": a recompute writes one balance a line, two digits at a time halves the
// chain of divisions that each waits on the one before.
constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char('0' + i / 10);
        pairs[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

void putPair(char *at, quint64 value)
{
    std::memcpy(at, DigitPairs.data() + 2 * value, 2);
}

// The "0.00" text of a whole number of cents, as Amount::formatTo writes it, at the end of
// buf; returns where it starts.
const char *centsText(qint64 cents, char (&buf)[Amount::FormatCapacity])
{
    int pos = Amount::FormatCapacity;
    const bool negative = cents < 0;
    const quint64 rest = negative ? quint64(-cents) : quint64(cents);
    pos -= 2;
    putPair(buf + pos, rest % 100);
    buf[--pos] = '.';
    quint64 whole = rest / 100;
    for (; whole >= 100; whole /= 100) {
        pos -= 2;
        putPair(buf + pos, whole % 100);
    }
    if (whole >= 10) {
        pos -= 2;
        putPair(buf + pos, whole);
    } else {
        buf[--pos] = char('0' + whole);
    }
    if (negative)
        buf[--pos] = '-';
    return buf + pos;
}

// How many blanks the field starts with, eight at a time: amount columns are mostly blanks.
qsizetype leadingBlanks(const char *field, qsizetype n)
{
    qsizetype i = 0;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        constexpr quint64 Blanks = 0x2020202020202020;
        for (; i + 8 <= n; i += 8) {
            quint64 word;
            std::memcpy(&word, field + i, 8);
            if (const quint64 other = word ^ Blanks)
                return i + __builtin_ctzll(other) / 8;
        }
    }
    while (i < n && field[i] == ' ')
        ++i;
    return i;
}

QByteArrayView textView(const char *text, const char (&buf)[Amount::FormatCapacity])
{
    return QByteArrayView(text, buf + Amount::FormatCapacity - text);
}

void blankColumn(char (&buf)[Amount::FormatCapacity])
{
    std::memset(buf + Amount::FormatCapacity - BalanceWidth, ' ', BalanceWidth);
}

} // namespace

std::optional<qint64> plainCents(const char *line, qsizetype size, qsizetype from, qsizetype width)
{
    if (from >= size)
        return 0;
    const char *field = line + from;
    const qsizetype n = qMin(width, size - from);
    qsizetype i = leadingBlanks(field, n);
    if (i == n)
        return 0;
    const qsizetype point = n - 3;
    if (point <= i || field[point] != '.')
        return std::nullopt;
    const auto tenths = static_cast<unsigned>(field[n - 2] - '0');
    const auto hundredths = static_cast<unsigned>(field[n - 1] - '0');
    if (tenths > 9 || hundredths > 9)
        return std::nullopt;
    qint64 whole = 0;
    for (; i < point; ++i) {
        const auto digit = static_cast<unsigned>(field[i] - '0');
        if (digit > 9)
            return std::nullopt;
        whole = whole * 10 + digit;
    }
    return whole * 100 + tenths * 10 + hundredths;
}

bool balanceIsNumber(const char *line, qsizetype size)
{
    Q_ASSERT(size >= BalanceEnd);
    const char *field = line + BalanceFrom;
    if (isPlainBalance(field))
        return true;
    if (leadingBlanks(field, BalanceWidth) == BalanceWidth)
        return false;
    char16_t text[BalanceWidth];
    TextFile::decodeInto(field, BalanceWidth, text);
    return Amount::isWholeNumber(QStringView(text, BalanceWidth));
}

Amount amountAt(const char *line, qsizetype size, qsizetype from, qsizetype width)
{
    if (const auto cents = plainCents(line, size, from, width))
        return Amount::fromUnits(Int128(*cents) * UnitsPerCent);
    const qsizetype n = qMin(width, size - from);
    constexpr qsizetype Short = 32;
    if (n > Short)
        return Amount::read(TextFile::decodeRange(line + from, n));
    char16_t text[Short];
    TextFile::decodeInto(line + from, n, text);
    return Amount::read(QStringView(text, n));
}

RunningBalance::RunningBalance(Amount before) : m_balance(before), m_cents(wholeCents(before)) {}

Amount amountOfCents(qint64 cents)
{
    return Amount::fromUnits(Int128(cents) * UnitsPerCent);
}

#ifdef __SSE2__
namespace {

constexpr qsizetype AmountColumnWidth = LedgerLine::AmountWidth;

// Eight digits, one a byte (0 to 9, the first in the lowest byte), as one number: pairs, then
// fours, then the eight, each step one multiplication over the whole word.
quint64 eightDigits(quint64 word)
{
    word = word * 10 + (word >> 8);
    constexpr quint64 Mask = 0x000000FF000000FF;
    constexpr quint64 Hundreds = 100 + (1000000ull << 32);
    constexpr quint64 Units = 1 + (10000ull << 32);
    return ((word & Mask) * Hundreds + ((word >> 16) & Mask) * Units) >> 32;
}

// plainCents of a whole 13-byte amount column at `field`, read as one 16-byte register (the
// three bytes after the column must be there): one comparison per kind of byte over the
// whole column and no branch per character, since the views and the re-sort read both
// columns of every line. False for any column that is not blanks, digits, "." and two
// digits, or blanks alone: plainCents reads those.
bool columnCents(const char *field, qint64 &cents)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(field));
    constexpr unsigned Column = (1u << AmountColumnWidth) - 1;
    auto mask = [](__m128i equal) { return unsigned(_mm_movemask_epi8(equal)) & Column; };
    const __m128i blanks = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    const unsigned blank = mask(blanks);
    if (blank == Column) {
        cents = 0;
        return true;
    }
    constexpr unsigned Point = 1u << (AmountColumnWidth - 3);
    if (mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))) != Point)
        return false;
    const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const unsigned digit = mask(_mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset));
    const unsigned first = unsigned(__builtin_ctz(~blank & Column));
    const unsigned leading = (1u << first) - 1;
    if (blank != leading || first >= AmountColumnWidth - 3 || digit != (Column & ~leading & ~Point))
        return false;
    // The leading blanks count as zeros.
    alignas(16) unsigned char d[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(d), _mm_andnot_si128(blanks, offset));
    quint64 head;
    std::memcpy(&head, d, 8);
    const quint64 whole = eightDigits(head) * 100 + d[8] * 10u + d[9];
    cents = qint64(whole * 100 + d[11] * 10u + d[12]);
    return true;
}

} // namespace
#endif

qint64 plainMovement(const char *line, qsizetype size)
{
#ifdef __SSE2__
    // Both columns whole, and the three bytes after the credit column there (the gap and the
    // mark): every line the program writes.
    constexpr qsizetype DebitFrom = LedgerLine::DebitColumn;
    constexpr qsizetype CreditFrom = LedgerLine::CreditColumn;
    if (size >= CreditFrom + AmountColumnWidth + 3) {
        qint64 credit = 0;
        qint64 debit = 0;
        if (columnCents(line + CreditFrom, credit) && columnCents(line + DebitFrom, debit))
            return credit - debit;
    }
#endif
    const auto credit = plainCents(line, size, LedgerLine::CreditColumn, LedgerLine::AmountWidth);
    if (!credit)
        return NoMovement;
    const auto debit = plainCents(line, size, LedgerLine::DebitColumn, LedgerLine::AmountWidth);
    return debit ? *credit - *debit : NoMovement;
}

QByteArrayView RunningBalance::next(qint64 movement, const char *line, qsizetype size)
{
    if (m_cents) {
        // Both columns hold at most 12 digits: neither the movement nor the sum overflows.
        if (movement != NoMovement) {
            const qint64 next = *m_cents + movement;
            if (next < CentsLimit && next > -CentsLimit) {
                m_cents = next;
                blankColumn(m_text);
                return textView(centsText(next, m_text), m_text);
            }
        }
        m_balance = Amount::fromUnits(Int128(*m_cents) * UnitsPerCent);
    }
    const Amount credit = amountAt(line, size, LedgerLine::CreditColumn, LedgerLine::AmountWidth);
    const Amount debit = amountAt(line, size, LedgerLine::DebitColumn, LedgerLine::AmountWidth);
    m_balance = (m_balance + credit - debit).roundedToCent();
    m_cents = wholeCents(m_balance);
    return balanceText(m_balance, m_text);
}

QByteArrayView balanceText(Amount balance, char (&buf)[Amount::FormatCapacity])
{
    blankColumn(buf);
    return textView(balance.formatTo(buf), buf);
}

bool fitsInPlace(qsizetype lineSize, qsizetype textSize)
{
    return lineSize >= BalanceEnd && textSize <= BalanceWidth;
}

void putBalance(char *line, QByteArrayView text)
{
    Q_ASSERT(text.size() <= BalanceWidth);
    // The blanks before the text are part of its buffer: one copy of fixed size.
    std::memcpy(line + BalanceFrom, text.data() + text.size() - BalanceWidth, BalanceWidth);
}

qsizetype sizeWithBalance(qsizetype lineSize, qsizetype textSize)
{
    return qMax(lineSize, BalanceEnd) + qMax<qsizetype>(textSize - BalanceWidth, 0);
}

void copyWithBalance(const char *line, qsizetype size, QByteArrayView text, char *dst)
{
    const qsizetype head = qMin(size, BalanceFrom);
    std::memcpy(dst, line, size_t(head));
    std::memset(dst + head, ' ', size_t(BalanceFrom - head));
    char *field = dst + BalanceFrom;
    const qsizetype pad = qMax<qsizetype>(BalanceWidth - text.size(), 0);
    std::memset(field, ' ', size_t(pad));
    std::memcpy(field + pad, text.data(), size_t(text.size()));
    if (size > BalanceEnd)
        std::memcpy(field + pad + text.size(), line + BalanceEnd, size_t(size - BalanceEnd));
}

} // namespace SheetBytes
