#pragma once

#include "core/Amount.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the statement readers share: the text of a file as banks write it (UTF-8 with or
// without its mark, or Windows-1252), amounts with a decimal comma or point, and texts fitted
// for a sheet line.
namespace StatementText {

// The bytes decoded: UTF-8 when they start with its mark or are valid UTF-8, else
// Windows-1252 (a French bank's usual form).
QString decode(const QByteArray &bytes);

// The first line holding a NUL byte (counted from 1), or 0: such a file is no text.
int firstBinaryLine(const QByteArray &bytes);

// An amount as banks write it: "-1234.56", "1 234,56", "1.234,56", "+12", "(12.50)" ... The
// last "," or "." followed by one or two digits is the decimal separator, the others and the
// blanks group thousands. Nullopt for an empty or malformed text.
std::optional<Amount> readAmount(QString text);

// The text as a sheet line can hold it: a character Windows-1252 has no byte for becomes its
// unaccented letter, or goes; tabs and line ends become blanks; blanks around are trimmed.
QString fitted(const QString &text);

// "dd/mm/yyyy", "dd/mm/yy", "dd-mm-yyyy", "dd.mm.yyyy" or "yyyy-mm-dd"; the order of day
// and month as asked. An invalid date (day 32, month 13) is nullopt.
enum class DateOrder
{
    DayFirst,
    MonthFirst
};
std::optional<QDate> readDate(QStringView text, DateOrder order);
// The two first numbers of a day-month date, to tell the orders apart; nullopt when it is
// not of that form.
struct DateFields
{
    int first = 0;
    int second = 0;
};
std::optional<DateFields> dateFields(QStringView text);

} // namespace StatementText
