#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <span>

class MonthGrid;

// The French public holidays the calendar shows in red: the fixed-date ones, found by their
// day in their month, and the three movable feasts that are days off, which follow Easter.
namespace JourFerie {

struct FixedHoliday
{
    int month;
    int day;
};

// 1 January, 1 and 8 May, 14 July, 15 August, 1 and 11 November, 25 December.
std::span<const FixedHoliday> fixedHolidays();
bool isFixedHoliday(int month, int day);
// Colours red every cell whose month and text are those of a fixed holiday; empty cells
// never match.
void markFixed(MonthGrid &grid);

// Easter Sunday of a year of the Gregorian calendar (1583 on).
QDate easterSunday(int year);

struct MovableFeasts
{
    QDate easterMonday;
    QDate ascension; // Thursday, 39 days after Easter
    QDate whitMonday;
};

// The movable feasts of a year of the calendar (1900 to 2040); none for any other year.
std::optional<MovableFeasts> movableFeasts(int year);
// Colours the three cells of the year's movable feasts red; false, colouring nothing, for a
// year whose feasts are not known, when the user is told so.
bool markMovable(MonthGrid &grid, int year);
// What the user is told then (information icon, the application's title).
QString unavailableMessage();

// The table of movable feasts the calendar first shipped with, 1991 to 2010: each feast as
// its date and its cell in the month's grid. Kept as the reference the computation is
// checked against.
struct TableFeast
{
    int month;
    int day;
    int cell;
};
struct TableYear
{
    int year;
    TableFeast easterMonday;
    TableFeast ascension;
    TableFeast whitMonday;
};
std::span<const TableYear> movableFeastTable();

} // namespace JourFerie
