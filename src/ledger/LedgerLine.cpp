/*
 * Converts an operation between separate fields and one fixed-column line, and reads or patches
 * single columns of a line without parsing the rest. Composing and reading must agree on the same
 * offsets, as nothing in the line marks where a field starts. Readers accept short lines, while
 * the writers of single columns pad them first.
 */
#include "LedgerLine.h"

#include <algorithm>

namespace {

QStringView columns(QStringView line, qsizetype from, qsizetype width)
{
    // A line that ends before the column gives an empty view, and one that ends inside it gives
    // what is there.
    if (from >= line.size())
        return {};
    return line.mid(from, qMin(width, line.size() - from));
}

void appendLeft(QString &out, const QString &text, int width)
{
    // Nothing is cut here: a text wider than its column is kept whole and pushes every later
    // column to the right.
    out += text;
    if (text.size() < width)
        out += QString(width - text.size(), u' ');
}

void appendRight(QString &out, const QString &text, int width)
{
    if (text.size() < width)
        out += QString(width - text.size(), u' ');
    out += text;
}

} // namespace

QString LedgerLine::compose() const
{
    QString out;
    out.reserve(160);
    appendLeft(out, date, DateWidth);
    appendLeft(out, cheque, ChequeWidth);
    appendLeft(out, label, LabelWidth);
    appendRight(out, debit, AmountWidth);
    appendRight(out, credit, AmountWidth);
    appendRight(out, mark, MarkWidth);
    appendRight(out, balance, BalanceWidth);
    out += QString(GapWidth, u' ');
    appendLeft(out, info, InfoWidth);
    out += category;
    return out;
}

LedgerLine LedgerLine::read(QStringView line)
{
    LedgerLine l;
    l.date = columns(line, 0, 12).trimmed().toString();
    l.cheque = columns(line, 12, 10).trimmed().toString();
    l.label = columns(line, 22, 24).trimmed().toString();
    l.debit = columns(line, DebitColumn, AmountWidth).trimmed().toString();
    l.credit = columns(line, CreditColumn, AmountWidth).trimmed().toString();
    l.mark = columns(line, 72, 4).trimmed().toString();
    l.balance = columns(line, 76, 15).trimmed().toString();
    // These 38 columns are the 14 of the gap and the 24 of the info; trimming removes the gap.
    l.info = columns(line, 91, 38).trimmed().toString();
    l.category = columns(line, 129, 22).trimmed().toString();
    return l;
}

namespace Ledger {

Amount balanceOf(QStringView line)
{
    return Amount::read(columns(line, 76, 15));
}

Amount debitOf(QStringView line)
{
    return Amount::read(columns(line, LedgerLine::DebitColumn, LedgerLine::AmountWidth));
}

Amount creditOf(QStringView line)
{
    return Amount::read(columns(line, LedgerLine::CreditColumn, LedgerLine::AmountWidth));
}

QString dateOf(QStringView line)
{
    return columns(line, 0, 12).trimmed().toString();
}

QChar markLetterOf(QStringView line)
{
    // Index 75 is the last of the four mark columns, where right alignment puts a single letter.
    return line.size() > 75 ? line[75] : QChar();
}

void setBalance(QString &line, QStringView balanceText)
{
    constexpr int From = LedgerLine::BalanceColumn;
    constexpr int Width = LedgerLine::BalanceWidth;
    if (line.size() < From + Width)
        line.resize(From + Width, u' ');
    if (balanceText.size() > Width) {
        // A recomputed balance is not cut: one wider than the column (a thousand billion
        // and more) widens the line rather than losing digits.
        line.replace(From, Width, balanceText.toString());
        return;
    }
    // Written in place: a re-sort rewrites every line of the sheet, and a line held only
    // by the sheet is then changed without a copy.
    QChar *field = line.data() + From;
    // "12.50" has 5 characters, so 10 blanks fill 76 to 85 and the digits end at index 90.
    const qsizetype pad = Width - balanceText.size();
    std::fill(field, field + pad, QChar(u' '));
    std::copy(balanceText.begin(), balanceText.end(), field + pad);
}

void setBalance(QString &line, Amount balance)
{
    constexpr int From = LedgerLine::BalanceColumn;
    constexpr int Width = LedgerLine::BalanceWidth;
    char buf[Amount::FormatCapacity];
    const char *text = balance.formatTo(buf);
    // The text ends where the buffer ends, so its length is counted from its first character to
    // that end.
    const qsizetype size = buf + Amount::FormatCapacity - text;
    // The text overload handles the two cases that change the line's length: a balance too wide
    // and a line too short. The code below may then overwrite exactly 15 existing characters.
    if (size > Width || line.size() < From + Width) {
        setBalance(line, QString::fromLatin1(text, size));
        return;
    }
    QChar *field = line.data() + From;
    const qsizetype pad = Width - size;
    std::fill(field, field + pad, QChar(u' '));
    for (qsizetype i = 0; i < size; ++i)
        field[pad + i] = QLatin1Char(text[i]);
}

QString withBalance(const QString &line, const QString &balanceText)
{
    QString out = line;
    setBalance(out, balanceText);
    return out;
}

QString withMarkLetter(const QString &line, QChar letter)
{
    // 72 + 4 - 1 = 75, the column markLetterOf reads.
    constexpr int Column = LedgerLine::MarkColumn + LedgerLine::MarkWidth - 1;
    QString out = line;
    if (out.size() <= Column)
        out.resize(Column + 1, u' ');
    out[Column] = letter;
    return out;
}

QString formatColumnAmount(Amount value)
{
    // The cut comes after formatting, so it counts characters of the text, decimals included.
    return cutAmountText(value.format(), LedgerLine::AmountLimit);
}

} // namespace Ledger
