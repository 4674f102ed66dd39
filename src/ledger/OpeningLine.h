#pragma once

#include <QDate>
#include <QString>

// The first line of every new account or folder: the initial amount as a consolidated
// "Report" dated the day of creation.
namespace OpeningLine {

// `initialAmount` is the amount field as typed ("1000", "-150"); a leading "-" makes it a
// debit. A text that is not a number is taken as 0.
QString compose(const QDate &today, const QString &initialAmount);

} // namespace OpeningLine
