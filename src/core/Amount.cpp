#include "Amount.h"

#include <array>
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

// Divides and rounds half away from zero. Amounts of a household fit in 64 bits, whose
// division costs a fraction of the 128-bit one; each line of a re-sort needs several.
Int128 divRound(Int128 num, Int128 den)
{
    if (den == 0)
        return 0;
    bool negative = (num < 0) != (den < 0);
    Int128 n = num < 0 ? -num : num;
    Int128 d = den < 0 ? -den : den;
    constexpr Int128 Max64 = std::numeric_limits<unsigned long long>::max();
    Int128 q;
    if (n <= Max64 && d <= Max64) {
        const auto n64 = static_cast<unsigned long long>(n);
        const auto d64 = static_cast<unsigned long long>(d);
        unsigned long long q64 = n64 / d64;
        const unsigned long long r64 = n64 % d64;
        if (r64 >= d64 - r64)
            ++q64;
        q = q64;
    } else {
        q = n / d;
        if (n % d >= d - n % d)
            ++q;
    }
    return negative ? -q : q;
}

struct Scan
{
    qsizetype end = 0; // index after the number, 0 when there is none
    bool negative = false;
    Int128 units = 0;
};

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr Int128 WholeCap = pow10(26);
constexpr int FastDigits = 18; // any 18 digits fit in 64 bits

// Sheets are read column by column, a few numbers a line: the digits are gathered in 64
// bits while they surely fit, and only longer numbers take the 128-bit path.
Scan scanNumber(QStringView text)
{
    Scan s;
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (p[i] == u' ' || p[i] == u'\t'))
        ++i;
    if (i < n && (p[i] == u'-' || p[i] == u'+')) {
        s.negative = p[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    unsigned long long fast = 0;
    Int128 whole = 0;
    for (; i < n && isAsciiDigit(p[i]); ++i) {
        const int digit = p[i] - u'0';
        if (i - wholeStart < FastDigits)
            fast = fast * 10 + static_cast<unsigned>(digit);
        else if (whole < WholeCap)
            whole = whole * 10 + digit;
        if (i - wholeStart == FastDigits - 1)
            whole = fast;
    }
    bool digits = i > wholeStart;
    if (i - wholeStart < FastDigits)
        whole = fast;
    // Digits past the twelfth are dropped, not rounded: rounding twice (here, then to the
    // cent) could move a value below half a cent up to the next cent.
    unsigned long long frac = 0;
    int fracDigits = 0;
    if (i < n && p[i] == u'.') {
        for (++i; i < n && isAsciiDigit(p[i]); ++i) {
            if (fracDigits < Amount::Decimals) {
                frac = frac * 10 + static_cast<unsigned>(p[i] - u'0');
                ++fracDigits;
            }
            digits = true;
        }
    }
    if (!digits)
        return s;
    static constexpr auto FracScale = [] {
        std::array<unsigned long long, Amount::Decimals + 1> t{};
        for (int k = 0; k <= Amount::Decimals; ++k)
            t[static_cast<size_t>(k)] =
                static_cast<unsigned long long>(pow10(Amount::Decimals - k));
        return t;
    }();
    const Int128 fraction = static_cast<Int128>(frac * FracScale[static_cast<size_t>(fracDigits)]);
    // Capped before scaling: a longer run of digits would overflow the product.
    constexpr Int128 WholeLimit = pow10(25);
    s.units = clampUnits(clampUnits(qMin(whole, WholeLimit) * Scale) + fraction);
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

const char *Amount::formatTo(char (&buf)[FormatCapacity]) const
{
    Int128 cents = divRound(m_units, pow10(Decimals - 2));
    bool negative = cents < 0;
    if (negative)
        cents = -cents;
    // Digits from the right: two decimals, then at least one before the point. Every
    // real amount fits in 64 bits, whose division is far cheaper than the 128-bit one; a
    // re-sort formats one balance per line.
    int pos = FormatCapacity;
    int count = 0;
    auto digits = [&](auto value) {
        do {
            buf[--pos] = static_cast<char>('0' + static_cast<int>(value % 10));
            value /= 10;
            ++count;
            if (count == 2)
                buf[--pos] = '.';
        } while (value > 0 || count < 3);
    };
    if (cents <= std::numeric_limits<unsigned long long>::max())
        digits(static_cast<unsigned long long>(cents));
    else
        digits(cents);
    if (negative)
        buf[--pos] = '-';
    return buf + pos;
}

QString Amount::format() const
{
    char buf[FormatCapacity];
    const char *text = formatTo(buf);
    return QString::fromLatin1(text, buf + FormatCapacity - text);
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
