#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// The saved forecasts: Cfdat/BudgD.dat (expenses) and Cfdat/BudgR.dat (incomes), Windows-1252
// text with CR LF, read back only to be shown line for line.
namespace BudgetFile {

QString expenses();
QString incomes();

// The file's lines: the retained list, a rule of 30 underscores, "       Total Retenu " and
// "Prévision mensuelle " each followed by a blank and its figure; the expense forecast has
// the date of saving in front.
QByteArray composeExpenses(const QDate &saved, const QStringList &retained, const QString &total,
                           const QString &monthly);
QByteArray composeIncomes(const QStringList &retained, const QString &total,
                          const QString &monthly);

// Every line of a saved forecast, empty lines included; CR LF, LF alone and a missing last
// line end are all taken.
QStringList read(const QByteArray &bytes);

} // namespace BudgetFile
