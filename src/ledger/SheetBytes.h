#pragma once

// Reading and writing the columns of one sheet line straight in its Windows-1252 bytes. Only
// the sheet's own files include this: nothing outside Sheet sees a pointer into its buffer.

#include "core/Amount.h"

#include <QByteArray>
#include <QByteArrayView>
#include <limits>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace SheetBytes {

constexpr qsizetype LineEndSize = 2; // CR LF

// The cents of an amount column when it holds the form the program writes: blanks, digits,
// ".", two digits, and nothing after (or only blanks: 0). Anything else is left to the exact
// reader.
std::optional<qint64> plainCents(const char *line, qsizetype size, qsizetype at, qsizetype width);
// Whether the balance column of a line long enough to hold it holds a number: the
// program's own form, or any text that is wholly one decimal number.
bool balanceIsNumber(const char *line, qsizetype size);

// Whether the 15 bytes at `field` are a balance in the program's own form: blanks, an
// optional "-", at least one digit, ".", two digits, ending in the column's last byte. It
// reads 16 bytes (the byte after the column is there: the gap, or the line's CR). Every line
// of a sheet is checked so at its opening: one comparison of the whole column, no branch per
// character.
inline bool isPlainBalance(const char *field)
{
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(field));
    auto mask = [](__m128i equal) { return unsigned(_mm_movemask_epi8(equal)) & 0x7FFFu; };
    const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const unsigned digit = mask(_mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset));
    const unsigned blank = mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
    const unsigned point = mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
    const unsigned minus = mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
    constexpr unsigned Point = 1u << 12;
    if (point != Point)
        return false;
    const unsigned first = unsigned(__builtin_ctz(~blank & 0x7FFFu)); // below the point
    const unsigned firstBit = 1u << first;
    if (blank != firstBit - 1)
        return false;
    const unsigned body = 0x7FFFu & ~(firstBit - 1) & ~Point;
    if (minus == 0)
        return first < 12 && digit == body;
    return minus == firstBit && first + 1 < 12 && digit == (body & ~firstBit);
#else
    qsizetype i = 0;
    while (i < 12 && field[i] == ' ')
        ++i;
    if (i < 12 && field[i] == '-')
        ++i;
    const qsizetype digits = i;
    while (i < 12 && unsigned(field[i] - '0') <= 9)
        ++i;
    return i == 12 && i > digits && field[12] == '.' && unsigned(field[13] - '0') <= 9 &&
           unsigned(field[14] - '0') <= 9;
#endif
}
// The amount of a column as Amount::read reads it from the decoded text.
Amount amountAt(const char *line, qsizetype size, qsizetype from, qsizetype width);

// A line's credit minus its debit in cents, when both are written the program's way; else
// NoMovement, for the exact decimals.
constexpr qint64 NoMovement = std::numeric_limits<qint64>::min();
qint64 plainMovement(const char *line, qsizetype size);
// The amount of a count of cents, as amountAt gives it for a column in the program's form.
Amount amountOfCents(qint64 cents);

// A balance's "0.00" text at the end of buf, preceded there by blanks to the width of the
// balance column, so that putBalance writes the whole column in one go.
QByteArrayView balanceText(Amount balance, char (&buf)[Amount::FormatCapacity]);

// The running balance of a recompute: each line's balance is its predecessor's, plus its
// credit, minus its debit, rounded to the cent and taken back as written. Lines written the
// program's way are added up in whole cents; any other goes through the exact decimals.
class RunningBalance
{
public:
    explicit RunningBalance(Amount before);
    // The balance text of the line that follows, as balanceText() gives it; valid until the
    // next call.
    QByteArrayView next(const char *line, qsizetype size)
    {
        return next(plainMovement(line, size), line, size);
    }
    // The same with the line's plainMovement() already read.
    QByteArrayView next(qint64 movement, const char *line, qsizetype size);

private:
    Amount m_balance;
    std::optional<qint64> m_cents;
    char m_text[Amount::FormatCapacity];
};

// Whether the balance goes into the line's own columns without changing its length.
bool fitsInPlace(qsizetype lineSize, qsizetype textSize);
// Writes the balance right-aligned into columns 77-91 of a line that fits it; the text is one
// from balanceText() or RunningBalance.
void putBalance(char *line, QByteArrayView text);
// The length of the line once the balance is written: a short line is padded to the
// column's end, a balance wider than the column widens the line.
qsizetype sizeWithBalance(qsizetype lineSize, qsizetype textSize);
// Writes the line with its balance to dst, which holds sizeWithBalance() bytes.
void copyWithBalance(const char *line, qsizetype size, QByteArrayView text, char *dst);

} // namespace SheetBytes
