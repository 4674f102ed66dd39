/*
 * Lays a year out as month grids and keeps each cell's text, colour and background. showYear
 * empties everything, writes the days, then has JourFerie colour the holidays, which reads the
 * grid back through day() and writes through setColour. Text, colour and background are reset
 * separately, so clearing one leaves the other two as they were.
 */
#include "MonthGrid.h"

#include "JourFerie.h"

MonthGrid::MonthGrid()
{
    effaceJJFerie();
}

bool MonthGrid::contains(int month, int number)
{
    return month >= 1 && month <= Months && number >= 0 && number < Cells;
}

// A position outside the grid yields one shared empty cell, which is const, so callers need no
// check of their own.
const MonthGrid::Cell &MonthGrid::cell(int month, int number) const
{
    static const Cell outside;
    return contains(month, number) ? m_cells[month - 1][number] : outside;
}

MonthGrid::Cell *MonthGrid::at(int month, int number)
{
    return contains(month, number) ? &m_cells[month - 1][number] : nullptr;
}

int MonthGrid::day(int month, int number) const
{
    // The texts are the grid's own, so they always read; an empty one reads as 0.
    return cell(month, number).text.toInt();
}

QStringList MonthGrid::years()
{
    QStringList out;
    out.reserve(LastYear - FirstYear + 1);
    for (int y = FirstYear; y <= LastYear; ++y)
        out.append(QString::number(y));
    return out;
}

int MonthGrid::firstWeekday(int year, int month)
{
    // QDate counts Monday 1 to Sunday 7; the grid starts its weeks on Sunday.
    return QDate(year, month, 1).dayOfWeek() % 7;
}

int MonthGrid::monthLength(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

// 14 July 2000: the month starts on a Saturday (6), so the cell is 6 + 14 - 1 = 19, in the Friday
// column (19 % 7 = 5).
int MonthGrid::cellOf(const QDate &date)
{
    return firstWeekday(date.year(), date.month()) + date.day() - 1;
}

void MonthGrid::effaceCal()
{
    for (auto &month : m_cells)
        for (Cell &c : month)
            c.text.clear();
    m_year = 0;
}

void MonthGrid::effaceColor()
{
    for (auto &month : m_cells)
        for (Cell &c : month)
            c.background = Background::White;
}

void MonthGrid::effaceJJFerie()
{
    for (auto &month : m_cells)
        for (int n = 0; n < Cells; ++n)
            month[n].colour = isSunday(n) ? Colour::Red : Colour::Black;
}

// The last cell reached is at most 6 + 31 - 1 = 36, so the direct index stays within the grid. The
// holidays come after the days because markFixed looks for the day texts.
void MonthGrid::fill(int year)
{
    for (int m = 1; m <= Months; ++m) {
        const int first = firstWeekday(year, m);
        const int length = monthLength(year, m);
        for (int d = 1; d <= length; ++d)
            m_cells[m - 1][first + d - 1].text = QString::number(d);
    }
    m_year = year;
    JourFerie::markFixed(*this);
}

// The colours must be reset before the fill, or the holidays just marked would be wiped. When the
// result is false the days and fixed holidays are in place all the same. Green days are gone
// afterwards and have to be painted again.
bool MonthGrid::showYear(int year)
{
    effaceCal();
    effaceColor();
    effaceJJFerie();
    fill(year);
    return JourFerie::markMovable(*this, year);
}

void MonthGrid::setColour(int month, int number, Colour colour)
{
    if (Cell *c = at(month, number))
        c->colour = colour;
}

void MonthGrid::setBackground(int month, int number, Background background)
{
    if (Cell *c = at(month, number))
        c->background = background;
}
