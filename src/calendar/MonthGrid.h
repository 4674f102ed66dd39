#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The calendar's year as twelve month grids of 37 day cells each: seven columns, Sunday
// first, in six rows of which the last holds only cells 35 and 36 (a 31-day month that
// starts on a Saturday ends in cell 36). Each cell holds the text of its day or nothing, a
// text colour (red for Sundays and holidays) and a background (green for planned days).
class MonthGrid
{
public:
    static constexpr int Months = 12;
    static constexpr int Cells = 37;
    static constexpr int Columns = 7;
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2040;

    enum class Colour
    {
        Black,
        Red
    };
    enum class Background
    {
        White,
        Green
    };

    struct Cell
    {
        QString text; // the day of the month without leading zero, or empty
        Colour colour = Colour::Black;
        Background background = Background::White;

        bool operator==(const Cell &) const = default;
    };

    // As the calendar opens: every cell empty on white, the Sunday column red.
    MonthGrid();

    // Month 1 to 12, cell 0 to 36; anything else is an empty cell that nothing can change.
    const Cell &cell(int month, int number) const;
    // The day a cell shows, 0 when it shows none.
    int day(int month, int number) const;
    // The year of the last fill, 0 when the days have been emptied since.
    int year() const { return m_year; }

    static bool isSunday(int number) { return number % Columns == 0; }
    // The entries of the year list, "1900" to "2040".
    static QStringList years();
    // Weekday of the first day of the month, 0 for Sunday to 6 for Saturday.
    static int firstWeekday(int year, int month);
    static int monthLength(int year, int month);
    // The cell a date sits in within its month's grid.
    static int cellOf(const QDate &date);

    // EffaceCal: every cell's text emptied.
    void effaceCal();
    // EffaceColor: every background white, planned days included.
    void effaceColor();
    // EffaceJJFerie: every text black, then the Sunday column red again.
    void effaceJJFerie();
    // Writes the day numbers of the year into their cells and marks the fixed holidays red.
    // It writes only the cells that hold days: the grid must have been emptied before, as
    // choosing a year does.
    void fill(int year);
    // Choosing a year in the list: the three resets, the fill and the movable feasts. False
    // when the movable feasts of that year are not known, which the window tells the user.
    bool showYear(int year);

    void setColour(int month, int number, Colour colour);
    void setBackground(int month, int number, Background background);

private:
    static bool contains(int month, int number);
    Cell *at(int month, int number);

    std::array<std::array<Cell, Cells>, Months> m_cells;
    int m_year = 0;
};
