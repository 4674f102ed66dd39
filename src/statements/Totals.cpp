/*
 * Builds one row per account from the name list, the balances and the rate, then derives
 * everything else from the texts of those rows. Column widths, aligned columns and both kinds of
 * totals read the formatted strings, not the amounts they came from. The figures therefore add up
 * to what the user sees: three balances of 100.00 at a rate of 3 show 33.33 each, and their
 * equivalents total 99.99.
 */
#include "Totals.h"

#include "currency/Conversion.h"
#include "ledger/AccountList.h"

namespace {

// The pointer to member lets one function serve both the balance and the equivalent column.
QStringList aligned(const QList<TotalsRow> &rows, QString TotalsRow::*field, int width)
{
    QStringList column;
    column.reserve(rows.size());
    for (const TotalsRow &row : rows)
        column.append((row.*field).rightJustified(width));
    return column;
}

int widthOf(const QList<TotalsRow> &rows, QString TotalsRow::*field)
{
    // Starts from 12 and only grows: a longest text of 14 characters gives 14, while shorter texts
    // leave 12.
    qsizetype width = TotalsColumns::FieldWidth;
    for (const TotalsRow &row : rows)
        width = qMax(width, (row.*field).size());
    return int(width);
}

// The totals read the texts as shown, as every figure of the window is read back.
TotalsFigures sum(const TotalsColumns &columns, const QList<bool> *selected)
{
    Amount balances;
    Amount equivalents;
    const QList<TotalsRow> &rows = columns.rows();
    for (qsizetype k = 0; k < rows.size(); ++k) {
        // A null `selected` means every row. Past the end of a shorter list value() gives false,
        // so those rows are skipped.
        if (selected && !selected->value(k))
            continue;
        balances += Amount::read(rows[k].balance);
        equivalents += Amount::read(rows[k].equivalent);
    }
    return {balances.format(), equivalents.format()};
}

} // namespace

TotalsColumns TotalsColumns::build(const AccountList &accounts,
                                   const QList<std::optional<Amount>> &balances,
                                   const QString &rateText, const QString &secondCurrency)
{
    TotalsColumns c;
    const std::optional<Amount> rate = Conversion::rate(rateText);
    // Once this is true `rate` holds a value above zero; the division in the loop relies on that.
    c.m_hasEquivalents = rate && *rate > Amount();
    c.m_rows.reserve(accounts.names.size());
    for (qsizetype k = 0; k < accounts.names.size(); ++k) {
        TotalsRow row;
        row.name = accounts.names[k];
        // value() gives an empty optional past the end of `balances`, so a short list leaves the
        // row's balance empty instead of reading out of range.
        const std::optional<Amount> balance = balances.value(k);
        if (balance)
            row.balance = balance->format();
        // The equivalent is that of the balance as shown, an empty one reading as 0.
        if (c.m_hasEquivalents)
            row.equivalent = (Amount::read(row.balance) / *rate).format();
        c.m_rows.append(row);
    }
    // The widths can only be taken once all rows are filled, since the longest text decides them.
    c.m_balanceWidth = widthOf(c.m_rows, &TotalsRow::balance);
    c.m_equivalentWidth = widthOf(c.m_rows, &TotalsRow::equivalent);
    if (c.m_hasEquivalents) {
        c.m_equivalentCaption = QStringLiteral("Equival. en :");
        c.m_currencyName = secondCurrency;
    }
    return c;
}

QStringList TotalsColumns::nameColumn() const
{
    QStringList column;
    column.reserve(m_rows.size());
    for (const TotalsRow &row : m_rows)
        column.append(row.name);
    return column;
}

QStringList TotalsColumns::balanceColumn() const
{
    return aligned(m_rows, &TotalsRow::balance, m_balanceWidth);
}

QStringList TotalsColumns::equivalentColumn() const
{
    if (!m_hasEquivalents)
        return {};
    return aligned(m_rows, &TotalsRow::equivalent, m_equivalentWidth);
}

namespace Totals {

TotalsFigures all(const TotalsColumns &columns)
{
    return sum(columns, nullptr);
}

TotalsFigures partial(const TotalsColumns &columns, const QList<bool> &selected)
{
    return sum(columns, &selected);
}

} // namespace Totals
