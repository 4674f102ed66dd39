#pragma once

#include <QString>
#include <compare>

// A 128-bit integer (a compiler extension of GCC and Clang).
__extension__ typedef __int128 Int128;

// An exact decimal amount. Money never goes through binary floating point here:
// the value is a count of 10^-12 units, which keeps sums and differences exact and
// leaves divisions by a rate precise far beyond the cent before they are rounded.
class Amount
{
public:
    static constexpr int Decimals = 12;

    constexpr Amount() = default;
    static Amount fromUnits(Int128 units) { return Amount(units); }
    static Amount fromInt(long long whole);

    // Lenient reading: leading blanks skipped, an optional sign, digits, one point,
    // digits; the number ends at the first character that cannot belong to it.
    // An empty or non-numeric text reads as 0.
    static Amount read(QStringView text);
    // True when the text starts (after blanks) with something read() takes as a number.
    static bool isNumber(QStringView text);
    // Strict check: the whole text, blanks around it aside, is one decimal number.
    static bool isWholeNumber(QStringView text);

    // The "0.00" format: two decimals rounded half away from zero, "." as separator,
    // no grouping, "-" in front of negatives; a value that rounds to zero is "0.00".
    QString format() const;
    // The same text without a QString, for loops over every line of a sheet: written at
    // the end of buf, which holds FormatCapacity characters; returns where it starts.
    static constexpr int FormatCapacity = 64;
    const char *formatTo(char (&buf)[FormatCapacity]) const;
    // The value rounded half away from zero to the cent.
    Amount roundedToCent() const;

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    Int128 units() const { return m_units; }
    long long wholePart() const;

    Amount operator+(Amount other) const;
    Amount operator-(Amount other) const;
    Amount operator-() const { return Amount(-m_units); }
    Amount &operator+=(Amount other) { return *this = *this + other; }
    Amount &operator-=(Amount other) { return *this = *this - other; }
    // Products and quotients are rounded half away from zero at the 12th decimal.
    Amount operator*(Amount other) const;
    // Division by zero gives zero: callers that care test the divisor first.
    Amount operator/(Amount other) const;

    auto operator<=>(const Amount &) const = default;

private:
    explicit constexpr Amount(Int128 units) : m_units(units) {}
    Int128 m_units = 0;
};

// Cuts a formatted amount to its first maxChars characters, then drops a trailing ".".
// This is how amounts are fitted into their columns of an account line.
QString cutAmountText(const QString &text, int maxChars);
