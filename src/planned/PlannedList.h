#pragma once

#include <QDate>
#include <QSet>
#include <QStringList>

// The list of planned-operation lines: its order and what of it is due.
namespace PlannedList {

// Sorts by due date (TriList); lines of one date follow the order of their own text, case
// ignored. A line whose date does not read as a date goes after every dated line, so it
// hides none of them from the due check.
void sort(QStringList &lines);

// The last day number that is due today with that many days of anticipation.
qint64 dueLimit(const QDate &today, int anticipationDays);
// A line is due when its date reads as one and its day number is at most the limit; a line
// without a readable date is never due.
bool isDue(QStringView line, qint64 limit);
// The lines in `passedOver` (ones the due check has already put aside as impossible to
// run) are neither counted nor found.
qsizetype countDue(const QStringList &lines, qint64 limit, const QSet<QString> &passedOver = {});
// The first due line in list order; -1 when none is.
qsizetype firstDue(const QStringList &lines, qint64 limit, const QSet<QString> &passedOver = {});

// The days of anticipation as the options box holds them: a whole number from 0 to 99 in
// at most two digits; anything else reads as 0.
int anticipationDays(const QString &text);

} // namespace PlannedList
