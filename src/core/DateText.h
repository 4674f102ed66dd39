#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Dates as the account files hold them: "dd/mm/yyyy", and day numbers counted from
// 30/12/1899 (day 0), which order the sheets and the planned operations.
namespace DateText {

QString format(const QDate &date);

// Reads day/month/year with one or two digits for the day and the month and two or four
// for the year (a two-digit year below 30 is 20yy, else 19yy). Blanks around are ignored.
// Only a date that exists in the calendar is taken.
std::optional<QDate> parse(QStringView text);

qint64 dayNumber(const QDate &date);
QDate fromDayNumber(qint64 day);
// The five-digit text key of a day number ("36161"), with leading zeros.
QString dayKey(qint64 day);

} // namespace DateText
