// The typed-amount reader and the "0.00" formatter against a plain reader written from the
// rules in Amount.h: blanks, a sign, digits, a point, digits, the twelfth decimal the last
// one kept, whole parts saturating at 10^24. Any value read formats as -?D+.DD, rounded half
// away from zero to the cent, and that text reads back as the same cents.

#include "FuzzCheck.h"

#include "core/Amount.h"
#include "core/TextFile.h"

#include <QString>

namespace {

constexpr Int128 pow10(int n)
{
    Int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr Int128 WholeLimit = pow10(24);
constexpr Int128 UnitsLimit = pow10(24 + Amount::Decimals);
constexpr Int128 UnitsPerCent = pow10(Amount::Decimals - 2);

struct Reading
{
    bool number = false;
    qsizetype end = 0;
    Int128 units = 0;
};

Reading plainRead(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    auto digitAt = [&](qsizetype k) {
        return k < text.size() && text[k] >= u'0' && text[k] <= u'9';
    };
    Int128 whole = 0;
    bool digits = false;
    for (; digitAt(i); ++i) {
        whole = qMin(whole * 10 + (text[i].unicode() - u'0'), WholeLimit);
        digits = true;
    }
    Int128 fraction = 0;
    int decimals = 0;
    if (i < text.size() && text[i] == u'.') {
        for (++i; digitAt(i); ++i) {
            if (decimals < Amount::Decimals) {
                fraction = fraction * 10 + (text[i].unicode() - u'0');
                ++decimals;
            }
            digits = true;
        }
    }
    Reading r;
    if (!digits)
        return r;
    r.number = true;
    r.end = i;
    r.units = whole >= WholeLimit
                  ? UnitsLimit
                  : whole * pow10(Amount::Decimals) + fraction * pow10(Amount::Decimals - decimals);
    if (negative)
        r.units = -r.units;
    return r;
}

// Half away from zero, on the magnitude.
Int128 plainCents(Int128 units)
{
    const Int128 magnitude = units < 0 ? -units : units;
    Int128 cents = magnitude / UnitsPerCent;
    if (2 * (magnitude % UnitsPerCent) >= UnitsPerCent)
        ++cents;
    return units < 0 ? -cents : cents;
}

QString plainFormat(Int128 cents)
{
    const bool negative = cents < 0;
    Int128 rest = negative ? -cents : cents;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
    } while (rest > 0);
    while (digits.size() < 3)
        digits.prepend(u'0');
    digits.insert(digits.size() - 2, u'.');
    return negative ? u'-' + digits : digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = TextFile::decode(Fuzz::bytes(data, size));

    const Reading expected = plainRead(text);
    const Amount value = Amount::read(text);
    FUZZ_EQUAL(value, Amount::fromUnits(expected.units));
    FUZZ_EQUAL(Amount::isNumber(text), expected.number);
    const QString trimmed = text.trimmed();
    const Reading whole = plainRead(trimmed);
    FUZZ_EQUAL(Amount::isWholeNumber(text), whole.number && whole.end == trimmed.size());

    const Int128 cents = plainCents(value.units());
    FUZZ_EQUAL(value.roundedToCent(), Amount::fromUnits(cents * UnitsPerCent));
    const QString formatted = value.format();
    FUZZ_EQUAL(formatted, plainFormat(cents));
    char buf[Amount::FormatCapacity];
    const char *start = value.formatTo(buf);
    FUZZ_EQUAL(QString::fromLatin1(start, buf + Amount::FormatCapacity - start), formatted);

    // The text written reads back as the same cents, and as one whole number.
    FUZZ_EQUAL(Amount::read(formatted), value.roundedToCent());
    FUZZ_CHECK(Amount::isWholeNumber(formatted));
    return 0;
}
