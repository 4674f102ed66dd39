/*
 * Finds the French public holidays and colours their cells red in a MonthGrid. Fixed holidays are
 * recognised by the day number a cell shows, so markFixed needs a grid already filled. Movable
 * feasts are counted in days from the computed Easter Sunday and placed by date, so markMovable
 * must be given the year the grid shows. The table of 1991 to 2010 is only handed out; no
 * computation here reads it.
 */
#include "JourFerie.h"

#include "MonthGrid.h"

#include <algorithm>
#include <array>

namespace JourFerie {

namespace {

constexpr std::array<FixedHoliday, 8> Fixed{{
    {1, 1},
    {5, 1},
    {5, 8},
    {7, 14},
    {8, 15},
    {11, 1},
    {11, 11},
    {12, 25},
}};

// Month numbers for the table below, whose entries read month, day, cell: 1 April 1991, a Monday,
// sits in cell 1.
constexpr int Mar = 3;
constexpr int Avr = 4;
constexpr int Iam = 5;
constexpr int Jun = 6;

// As the table was delivered: Easter Monday, Ascension Thursday, Whit Monday.
constexpr std::array<TableYear, 20> Table{{
    {1991, {Avr, 1, 1}, {Iam, 9, 11}, {Iam, 20, 22}},
    {1992, {Avr, 20, 22}, {Iam, 28, 32}, {Jun, 8, 8}},
    {1993, {Avr, 12, 15}, {Iam, 20, 25}, {Iam, 31, 36}},
    {1994, {Avr, 4, 8}, {Iam, 12, 11}, {Iam, 23, 22}},
    {1995, {Avr, 17, 22}, {Iam, 25, 25}, {Jun, 5, 8}},
    {1996, {Avr, 8, 8}, {Iam, 16, 18}, {Iam, 27, 29}},
    {1997, {Mar, 31, 36}, {Iam, 8, 11}, {Iam, 19, 22}},
    {1998, {Avr, 13, 15}, {Iam, 21, 25}, {Jun, 1, 1}},
    {1999, {Avr, 5, 8}, {Iam, 13, 18}, {Iam, 24, 29}},
    {2000, {Avr, 24, 29}, {Jun, 1, 4}, {Jun, 12, 15}},
    {2001, {Avr, 16, 15}, {Iam, 24, 25}, {Jun, 4, 8}},
    {2002, {Avr, 1, 1}, {Iam, 9, 11}, {Iam, 20, 22}},
    {2003, {Avr, 21, 22}, {Iam, 29, 32}, {Jun, 9, 8}},
    {2004, {Avr, 12, 15}, {Iam, 20, 25}, {Iam, 31, 36}},
    {2005, {Mar, 28, 29}, {Iam, 5, 4}, {Iam, 16, 15}},
    {2006, {Avr, 17, 22}, {Iam, 25, 25}, {Jun, 5, 8}},
    {2007, {Avr, 9, 8}, {Iam, 17, 18}, {Iam, 28, 29}},
    {2008, {Mar, 24, 29}, {Iam, 1, 4}, {Iam, 12, 15}},
    {2009, {Avr, 13, 15}, {Iam, 21, 25}, {Jun, 1, 1}},
    {2010, {Avr, 5, 8}, {Iam, 13, 18}, {Iam, 24, 29}},
}};

} // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it.
std::span<const FixedHoliday> fixedHolidays()
{
    return Fixed;
}

bool isFixedHoliday(int month, int day)
{
    return std::any_of(Fixed.begin(), Fixed.end(),
                       [&](const FixedHoliday &h) { return h.month == month && h.day == day; });
}

// Goes through the cells because a fixed date falls in a different one from year to year. Cells
// without a day read as 0 and are passed over.
void markFixed(MonthGrid &grid)
{
    for (int m = 1; m <= MonthGrid::Months; ++m)
        for (int n = 0; n < MonthGrid::Cells; ++n)
            if (const int d = grid.day(m, n); d > 0 && isFixedHoliday(m, d))
                grid.setColour(m, n, MonthGrid::Colour::Red);
}

// For 2000: a = 5, h = 29, l = 3 and m = 0, so the sum is 146, which gives month 4 and day 23,
// Easter on 23 April.
QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm (Meeus, Jones, Butcher).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // The 32 keeps the left side from going below zero (h is at most 29, k at most 3), as % would
    // then give a negative remainder.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    // Either 0 or 1; when 1, it brings the date a week earlier.
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

std::optional<MovableFeasts> movableFeasts(int year)
{
    if (year < MonthGrid::FirstYear || year > MonthGrid::LastYear)
        return std::nullopt;
    const QDate easter = easterSunday(year);
    // Easter 2000, 23 April, gives 24 April, 1 June and 12 June; addDays carries over the month
    // ends.
    return MovableFeasts{easter.addDays(1), easter.addDays(39), easter.addDays(50)};
}

bool markMovable(MonthGrid &grid, int year)
{
    const std::optional<MovableFeasts> feasts = movableFeasts(year);
    if (!feasts)
        return false;
    // The month comes from each date, since Ascension and Whit Monday may fall in May or June. A
    // feast on a fixed holiday, as Ascension on 1 May 2008, is simply coloured red twice.
    for (const QDate &day : {feasts->easterMonday, feasts->ascension, feasts->whitMonday})
        grid.setColour(day.month(), MonthGrid::cellOf(day), MonthGrid::Colour::Red);
    return true;
}

QString unavailableMessage()
{
    return QStringLiteral(" Désolé,Les fêtes mobiles de Pâques,pentecôte et ascension,ne sont "
                          "calculées que de : 1991 à 2010  ,(Because les octets)");
}

std::span<const TableYear> movableFeastTable()
{
    return Table;
}

} // namespace JourFerie
