#pragma once

#include "core/Result.h"

#include <QString>

class MonthGrid;
class Printer;

// The printout of a calendar year on one page: the year as a title, then the months in
// three bands of four, each a grid of weekday columns with the day numbers the grid holds.
// Text placed by print columns only: no colour of the screen is printed.
namespace PrintedCalendar {

constexpr int MonthWidth = 24; // columns from one month of a band to the next
constexpr int DayWidth = 3;    // columns from one weekday to the next
constexpr int RuleWidth = 88;

// The column of weekday `weekday` (0 Sunday) of month `month` (0 to 3) of its band; the
// month's name starts at its Sunday's column.
constexpr int column(int month, int weekday)
{
    return 3 + MonthWidth * month + DayWidth * weekday;
}

// The cue the window plays when a printout fails, before telling why.
QString failureCue();

// Prints the year the grid shows. When the printer fails, the result says so in the words
// the user is shown (critical icon, the application's title).
Result print(Printer &printer, const MonthGrid &grid);

} // namespace PrintedCalendar
