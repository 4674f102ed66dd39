#pragma once

#include "core/Amount.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct AccountList;

// The totals of every account and folder as the statements window shows them: row k of the
// name, balance and equivalent columns belongs to the k-th entry of the account list.
struct TotalsRow
{
    QString name;
    // The balance of the sheet's last line in the "0.00" form, empty when the sheet has no
    // line or no file (the result label of the main window shows the same).
    QString balance;
    // balance ÷ rate in the "0.00" form; empty when no rate is set.
    QString equivalent;
};

class TotalsColumns
{
public:
    // A balance or an equivalent normally takes 12 characters, blanks in front.
    static constexpr int FieldWidth = 12;

    TotalsColumns() = default;
    // `balances` runs parallel to the list: nullopt for a sheet with no line or no file (a
    // list shorter than the names gives such rows). The equivalents are there only when
    // `rateText` is a usable rate above zero.
    static TotalsColumns build(const AccountList &accounts,
                               const QList<std::optional<Amount>> &balances,
                               const QString &rateText, const QString &secondCurrency);

    const QList<TotalsRow> &rows() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }
    bool hasEquivalents() const { return m_hasEquivalents; }

    // The width of each amount column: 12, or the longest text it holds when that is longer,
    // so that no figure loses a digit and the column stays aligned.
    int balanceWidth() const { return m_balanceWidth; }
    int equivalentWidth() const { return m_equivalentWidth; }

    // The three columns line for line as shown: the amounts right-aligned in their width.
    // The equivalent column is empty without a rate.
    QStringList nameColumn() const;
    QStringList balanceColumn() const;
    QStringList equivalentColumn() const;

    // The caption over the equivalent column ("Equival. en :", empty without a rate) and the
    // currency named under it (the second currency, empty without a rate).
    const QString &equivalentCaption() const { return m_equivalentCaption; }
    const QString &currencyName() const { return m_currencyName; }

private:
    QList<TotalsRow> m_rows;
    bool m_hasEquivalents = false;
    int m_balanceWidth = FieldWidth;
    int m_equivalentWidth = FieldWidth;
    QString m_equivalentCaption;
    QString m_currencyName;
};

// The totals under the columns: of the balances and of their equivalents. Both read "0" until
// something has been added up, and are in the "0.00" form after.
struct TotalsFigures
{
    QString balances = QStringLiteral("0");
    QString equivalents = QStringLiteral("0");

    bool operator==(const TotalsFigures &) const = default;
};

namespace Totals {

// "Totaux Avoir": every row. An empty balance counts as 0, a missing equivalent too.
TotalsFigures all(const TotalsColumns &columns);
// "Partiels": the rows whose entry in `selected` is true (a shorter list leaves the rest
// unselected).
TotalsFigures partial(const TotalsColumns &columns, const QList<bool> &selected);

} // namespace Totals
