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

qint64 plainMovement(const char *line, qsizetype size)
{
    const auto credit = plainCents(line, size, 59, 13);
    if (!credit)
        return NoMovement;
    const auto debit = plainCents(line, size, 46, 13);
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
    const Amount credit = amountAt(line, size, 59, 13);
    const Amount debit = amountAt(line, size, 46, 13);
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

LineWriter::LineWriter(qsizetype capacity) : m_out(qMax<qsizetype>(capacity, 0), Qt::Uninitialized)
{
}

char *LineWriter::grow(qsizetype count)
{
    if (m_size + count > m_out.size())
        m_out.resize(qMax(m_size + count, m_out.size() * 2));
    char *at = m_out.data() + m_size;
    m_size += count;
    return at;
}

void LineWriter::append(const char *bytes, qsizetype size)
{
    if (size > 0)
        std::memcpy(grow(size), bytes, size_t(size));
}

void LineWriter::appendWithBalance(const char *line, qsizetype size, QByteArrayView text)
{
    const qsizetype out = sizeWithBalance(size, text.size());
    char *dst = grow(out + LineEndSize);
    if (fitsInPlace(size, text.size())) {
        std::memcpy(dst, line, size_t(size));
        putBalance(dst, text);
    } else {
        copyWithBalance(line, size, text, dst);
    }
    dst[out] = '\r';
    dst[out + 1] = '\n';
}

QByteArray LineWriter::take()
{
    m_out.resize(m_size);
    return std::move(m_out);
}

} // namespace SheetBytes
