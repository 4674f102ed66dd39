#pragma once

#include <QDate>
#include <QString>

// The start-up checks of the date and number formats. The program reads and writes both in
// its own fixed forms whatever the locale, so it checks the forms it really uses; a future
// dependence on the locale would make these warnings show again.
namespace RegionalCheck {

// The warning for a short date shorter than 10 characters, or an empty text when it is fine.
QString dateWarning(const QString &shortDateToday);
// The warning when "0.01" is not a number for the program's reader, or an empty text.
QString numberWarning(bool pointIsDecimal);

// The two checks as the program runs them at start-up.
QString dateWarningForToday(const QDate &today);
QString numberWarningForProgram();

} // namespace RegionalCheck
