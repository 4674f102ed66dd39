#include "AccountSheet.h"
#include "core/DataFiles.h"

#include "LedgerLine.h"
#include "core/AppDir.h"
#include "core/TextFile.h"

namespace AccountSheet {

namespace {

constexpr qint64 UnitsPerCent = 10'000'000'000;      // Amount counts 10^-12
constexpr qint64 CentsLimit = 1'000'000'000'000'000; // beyond this, the exact path

// The cents of an amount column when it holds the form the program writes: blanks, digits,
// ".", two digits, and nothing after. Anything else (other decimals, text, a sign) is left
// to the exact reader.
std::optional<qint64> plainCents(QStringView line, qsizetype from, qsizetype width)
{
    if (from >= line.size())
        return 0;
    const QStringView field = line.mid(from, qMin(width, line.size() - from));
    qsizetype i = 0;
    while (i < field.size() && field[i] == u' ')
        ++i;
    if (i == field.size())
        return 0;
    const qsizetype point = field.size() - 3;
    if (point <= i || field[point] != u'.')
        return std::nullopt;
    qint64 cents = 0;
    for (qsizetype k = i; k < field.size(); ++k) {
        if (k == point)
            continue;
        const char16_t c = field[k].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        cents = cents * 10 + (c - u'0');
    }
    return cents;
}

// Writes a balance of whole cents right-aligned in columns 77-91; false when the line or the
// text does not fit the column, for the exact writer to deal with.
bool putCents(QString &line, qint64 cents)
{
    constexpr int From = LedgerLine::BalanceColumn;
    constexpr int Width = LedgerLine::BalanceWidth;
    if (line.size() < From + Width)
        return false;
    char text[24];
    int pos = sizeof(text);
    const bool negative = cents < 0;
    quint64 rest = negative ? quint64(-cents) : quint64(cents);
    for (int digits = 0; digits < 3 || rest > 0; ++digits) {
        if (digits == 2)
            text[--pos] = '.';
        text[--pos] = char('0' + rest % 10);
        rest /= 10;
    }
    if (negative)
        text[--pos] = '-';
    const int size = int(sizeof(text)) - pos;
    if (size > Width)
        return false;
    QChar *field = line.data() + From;
    std::fill(field, field + (Width - size), QChar(u' '));
    for (int k = 0; k < size; ++k)
        field[Width - size + k] = QLatin1Char(text[pos + k]);
    return true;
}

std::optional<qint64> wholeCents(Amount value)
{
    const Int128 units = value.units();
    if (units % UnitsPerCent != 0 || units / UnitsPerCent >= CentsLimit ||
        units / UnitsPerCent <= -CentsLimit)
        return std::nullopt;
    return qint64(units / UnitsPerCent);
}

} // namespace

void recomputeBalances(QStringList &lines, qsizetype from, Amount before)
{
    // Balances are carried on as written, rounded to the cent at every line, so the running
    // balance is a whole number of cents: lines whose amounts are written the program's way
    // are added up in cents. Any other line goes through the exact decimal path.
    Amount balance = before;
    std::optional<qint64> cents = wholeCents(balance);
    for (qsizetype i = qMax<qsizetype>(from, 0); i < lines.size(); ++i) {
        QString &line = lines[i];
        if (cents) {
            const auto credit = plainCents(line, 59, 13);
            const auto debit = plainCents(line, 46, 13);
            if (credit && debit) {
                const qint64 next = *cents + *credit - *debit;
                if (next < CentsLimit && next > -CentsLimit && putCents(line, next)) {
                    cents = next;
                    continue;
                }
            }
            balance = Amount::fromUnits(Int128(*cents) * UnitsPerCent);
        }
        balance = (balance + Ledger::creditOf(line) - Ledger::debitOf(line)).roundedToCent();
        Ledger::setBalance(line, balance);
        cents = wholeCents(balance);
    }
}

Amount lastBalance(const QStringList &lines)
{
    return lines.isEmpty() ? Amount() : Ledger::balanceOf(lines.constLast());
}

std::optional<QStringList> readFile(const AppDir &dir, const QString &account)
{
    return TextFile::readLines(dir.sheetPath(account), TextFile::EmptyLines::Skip);
}

bool writeFile(const AppDir &dir, const QString &account, const QStringList &lines)
{
    if (!dir.ensureDir(DataFiles::sheetFolder()))
        return false;
    return TextFile::writeLines(dir.sheetPath(account), lines);
}

} // namespace AccountSheet
