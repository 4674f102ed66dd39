#pragma once

#include "core/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Printer;
class TotalsColumns;
struct TotalsFigures;

// The printouts of the statements window: the totals of all accounts and the saved
// forecasts, plain text in "Courier new" placed by print columns. After each the printer's
// font is "MS Sans Serif" 8 points again.
namespace PrintedStatements {

constexpr int NameColumn = 3;
constexpr int BalanceEnd = 47;    // the last column of a balance
constexpr int EquivalentEnd = 67; // the last column of an equivalent
constexpr int BlockColumn = 5;    // the lines of a forecast

// The totals as the columns and the figures of all rows show them, under today's date.
Result totals(Printer &printer, const TotalsColumns &columns, const TotalsFigures &all,
              const QDate &today);
// The forecasts: the lines of the saved expense forecast, then those of the saved income
// forecast, under the number of months as the field shows it.
Result forecasts(Printer &printer, const QStringList &expenses, const QStringList &incomes,
                 const QString &monthsText, const QDate &today);

} // namespace PrintedStatements
