#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The periods of planned operations and how a due date moves on by one of them.
namespace Periodicity {

QString once();    // "Unique"
QString monthly(); // "Mensuel", the default of a new entry
// The seven words in the order the periodicity list offers them.
const QStringList &words();

// The due date one period later. Months keep the day of the month, or take the last day of
// a shorter month, and that shortened day is what the next period starts from. "Unique"
// keeps the date; an empty optional for a word that has no step.
std::optional<QDate> next(const QDate &date, const QString &word);

// The date box after an execution (ChangDat): the date text moved on by one period, kept
// when it is "Unique" or does not read as a date, emptied for a word without a step.
QString nextDateText(const QString &dateText, const QString &word);

} // namespace Periodicity
