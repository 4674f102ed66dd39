#include "Amount.h"

#include <limits>

namespace {

constexpr Int128 pow10(int n)
{
    Int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr Int128 Scale = pow10(Amount::Decimals);
// Amounts beyond 10^24 cannot come from a household's accounts; reading saturates there so
// that a file full of digits cannot overflow the arithmetic.
constexpr Int128 Limit = pow10(24) * Scale;

Int128 clampUnits(Int128 v)
{
    if (v > Limit)
        return Limit;
    if (v < -Limit)
        return -Limit;
    return v;
}

// Divides and rounds half away from zero.
Int128 divRound(Int128 num, Int128 den)
{
    if (den == 0)
        return 0;
    bool negative = (num < 0) != (den < 0);
    Int128 n = num < 0 ? -num : num;
    Int128 d = den < 0 ? -den : den;
    Int128 q = n / d;
    Int128 r = n % d;
    if (r * 2 >= d)
        ++q;
    return negative ? -q : q;
}

struct Scan
{
    qsizetype end = 0; // index after the number, 0 when there is none
    bool negative = false;
    Int128 units = 0;
};

Scan scanNumber(QStringView text)
{
    Scan s;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        s.negative = text[i] == u'-';
        ++i;
    }
    Int128 whole = 0;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        if (whole < pow10(26))
            whole = whole * 10 + (text[i].unicode() - '0');
        digits = true;
        ++i;
    }
    Int128 frac = 0;
    int fracDigits = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            // Digits past the twelfth are dropped, not rounded: rounding twice (here, then
            // to the cent) could move a value below half a cent up to the next cent.
            if (fracDigits < Amount::Decimals) {
                frac = frac * 10 + (text[i].unicode() - '0');
                ++fracDigits;
            }
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return s;
    Int128 units = clampUnits(whole * Scale) + frac * pow10(Amount::Decimals - fracDigits);
    s.units = clampUnits(units);
    s.end = i;
    return s;
}

} // namespace

Amount Amount::fromInt(long long whole)
{
    return Amount(clampUnits(static_cast<Int128>(whole) * Scale));
}

Amount Amount::read(QStringView text)
{
    Scan s = scanNumber(text);
    return Amount(s.negative ? -s.units : s.units);
}

bool Amount::isNumber(QStringView text)
{
    return scanNumber(text).end > 0;
}

bool Amount::isWholeNumber(QStringView text)
{
    QStringView t = text.trimmed();
    Scan s = scanNumber(t);
    return s.end > 0 && s.end == t.size();
}

Amount Amount::roundedToCent() const
{
    constexpr Int128 Step = pow10(Decimals - 2);
    return Amount(divRound(m_units, Step) * Step);
}

long long Amount::wholePart() const
{
    Int128 w = m_units / Scale;
    if (w > std::numeric_limits<long long>::max())
        return std::numeric_limits<long long>::max();
    if (w < std::numeric_limits<long long>::min())
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(w);
}

QString Amount::format() const
{
    Int128 cents = divRound(m_units, pow10(Decimals - 2));
    bool negative = cents < 0;
    if (negative)
        cents = -cents;
    // Digits from the right: two decimals, then at least one before the point.
    char buf[64];
    int pos = sizeof(buf);
    int count = 0;
    do {
        buf[--pos] = static_cast<char>('0' + static_cast<int>(cents % 10));
        cents /= 10;
        ++count;
        if (count == 2)
            buf[--pos] = '.';
    } while (cents > 0 || count < 3);
    if (negative)
        buf[--pos] = '-';
    return QString::fromLatin1(buf + pos, static_cast<qsizetype>(sizeof(buf)) - pos);
}

Amount Amount::operator+(Amount other) const
{
    return Amount(clampUnits(m_units + other.m_units));
}

Amount Amount::operator-(Amount other) const
{
    return Amount(clampUnits(m_units - other.m_units));
}

Amount Amount::operator*(Amount other) const
{
    Int128 product;
    if (__builtin_mul_overflow(m_units, other.m_units, &product)) {
        // Only absurd values get here; they saturate like the reader does.
        bool negative = (m_units < 0) != (other.m_units < 0);
        return Amount(negative ? -Limit : Limit);
    }
    return Amount(clampUnits(divRound(product, Scale)));
}

Amount Amount::operator/(Amount other) const
{
    if (other.m_units == 0)
        return Amount();
    Int128 num;
    if (__builtin_mul_overflow(m_units, Scale, &num)) {
        Int128 q = divRound(m_units, other.m_units);
        Int128 scaled;
        if (__builtin_mul_overflow(q, Scale, &scaled))
            return Amount(q < 0 ? -Limit : Limit);
        return Amount(clampUnits(scaled));
    }
    return Amount(clampUnits(divRound(num, other.m_units)));
}

QString cutAmountText(const QString &text, int maxChars)
{
    QString t = text.left(maxChars);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}
