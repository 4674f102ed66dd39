/*
 * Checks how a MonthGrid places the days of a year, resets its cells and moves from one year to
 * another. The tests build their own grids, fill them with showYear, sometimes paint cells by
 * hand, then read back text, colour and background through cell(). Cells run in rows of seven with
 * Sunday in column 0, so a cell number is the weekday of the 1st plus the day less one. Expected
 * holidays come from JourFerie, so a year change is checked against the holiday rules as well as
 * against a second grid.
 */
#include "calendar/JourFerie.h"
#include "calendar/MonthGrid.h"

#include <QTest>

namespace {

using Colour = MonthGrid::Colour;
using Background = MonthGrid::Background;

// The day texts of one month's grid, cell by cell, "." for an empty cell.
QStringList texts(const MonthGrid &grid, int month)
{
    QStringList out;
    for (int n = 0; n < MonthGrid::Cells; ++n) {
        const QString &t = grid.cell(month, n).text;
        out.append(t.isEmpty() ? QStringLiteral(".") : t);
    }
    return out;
}

// Compares cell contents only; year() is not part of it, so two grids showing different years
// could still be equal here.
bool sameCells(const MonthGrid &a, const MonthGrid &b)
{
    for (int m = 1; m <= MonthGrid::Months; ++m)
        for (int n = 0; n < MonthGrid::Cells; ++n)
            if (!(a.cell(m, n) == b.cell(m, n)))
                return false;
    return true;
}

} // namespace

class TestMonthGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where a month's days go: from the cell of its first day's weekday on, one a cell,
    // every other cell empty.
    void dayPlacement_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("first"); // the cell of the 1st
        QTest::addColumn<int>("length");
        QTest::newRow("January 1900 starts on a Monday") << 1900 << 1 << 1 << 31;
        QTest::newRow("February 1900 is not leap") << 1900 << 2 << 4 << 28;
        QTest::newRow("February 2000 is leap, from Tuesday") << 2000 << 2 << 2 << 29;
        // 1 August 1998 is a Saturday, cell 6, so the 31st lands in 6 + 31 - 1 = 36, the last cell
        // a grid has.
        QTest::newRow("August 1998 ends in cell 36") << 1998 << 8 << 6 << 31;
        QTest::newRow("February 2009 fills cells 0 to 27") << 2009 << 2 << 0 << 28;
        QTest::newRow("December 2040") << 2040 << 12 << 6 << 31;
    }
    void dayPlacement()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, first);
        QFETCH(int, length);
        MonthGrid grid;
        grid.showYear(year);
        QStringList expected;
        for (int n = 0; n < MonthGrid::Cells; ++n) {
            // With first = 6, cell 5 gives day 0 and stays empty, cell 6 gives day 1 and cell 36
            // gives day 31; numbers outside 1 to length become the dot.
            const int day = n - first + 1;
            expected.append(day >= 1 && day <= length ? QString::number(day) : QStringLiteral("."));
        }
        QCOMPARE(texts(grid, month), expected);
        QCOMPARE(grid.year(), year);
        QCOMPARE(MonthGrid::firstWeekday(year, month), first);
        QCOMPARE(MonthGrid::cellOf(QDate(year, month, length)), first + length - 1);
    }

    void yearList()
    {
        const QStringList years = MonthGrid::years();
        // Both ends count: 2040 - 1900 + 1 = 141.
        QCOMPARE(years.size(), 141);
        QCOMPARE(years.first(), QStringLiteral("1900"));
        QCOMPARE(years.last(), QStringLiteral("2040"));
        // The order is that of text, which agrees with the order of numbers because all the years
        // have four digits.
        QVERIFY(std::is_sorted(years.begin(), years.end()));
    }

    // As the calendar opens, before its first fill: empty cells, the Sunday column red.
    void openingState()
    {
        const MonthGrid grid;
        QCOMPARE(grid.year(), 0);
        for (int m = 1; m <= MonthGrid::Months; ++m)
            for (int n = 0; n < MonthGrid::Cells; ++n) {
                const MonthGrid::Cell &c = grid.cell(m, n);
                QVERIFY(c.text.isEmpty());
                QCOMPARE(c.background, Background::White);
                QCOMPARE(c.colour, n % 7 == 0 ? Colour::Red : Colour::Black);
            }
    }

    // Each reset touches its own field of every cell and nothing else.
    void resets()
    {
        MonthGrid grid;
        grid.showYear(1998);
        // In March 1998 these two cells are Tuesday the 10th and Wednesday the 11th, neither a
        // holiday, so the green and the red can only come from these calls.
        grid.setBackground(3, 9, Background::Green);
        grid.setColour(3, 10, Colour::Red);

        // Each reset works on its own copy, leaving grid untouched as the reference for the fields
        // that must survive.
        MonthGrid colourless = grid;
        colourless.effaceColor();
        QCOMPARE(colourless.cell(3, 9).background, Background::White);
        QCOMPARE(colourless.cell(3, 10).colour, Colour::Red);
        QCOMPARE(texts(colourless, 3), texts(grid, 3));

        MonthGrid blank = grid;
        blank.effaceCal();
        // Emptying the texts also puts the year back to 0, the value of a grid not yet filled.
        QCOMPARE(blank.year(), 0);
        QCOMPARE(texts(blank, 3), QStringList(MonthGrid::Cells, QStringLiteral(".")));
        QCOMPARE(blank.cell(3, 9).background, Background::Green);
        QCOMPARE(blank.cell(3, 10).colour, Colour::Red);

        MonthGrid black = grid;
        black.effaceJJFerie();
        QCOMPARE(black.cell(3, 10).colour, Colour::Black);
        // 1 May 1998 is a Friday, so its red came from the holiday alone and must go, while the
        // Sunday column below keeps its own.
        QCOMPARE(black.cell(5, MonthGrid::cellOf(QDate(1998, 5, 1))).colour, Colour::Black);
        for (int n : {0, 7, 14, 21, 28, 35})
            QCOMPARE(black.cell(12, n).colour, Colour::Red);
        QCOMPARE(black.cell(3, 9).background, Background::Green);
        QCOMPARE(texts(black, 3), texts(grid, 3));
    }

    // After another year is chosen nothing of the previous one remains: no day, no green,
    // no red but the Sundays and the new year's holidays. Years whose months start on other
    // weekdays, so that every stale cell would show.
    void changingYear_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("1998 to 2009") << 1998 << 2009;
        QTest::newRow("2000 (leap) to 1900") << 2000 << 1900;
        QTest::newRow("2008 to 1990") << 2008 << 1990;
    }
    void changingYear()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        MonthGrid grid;
        grid.showYear(from);
        for (int m = 1; m <= MonthGrid::Months; ++m)
            for (int n = 0; n < MonthGrid::Cells; n += 3) {
                grid.setBackground(m, n, Background::Green);
                grid.setColour(m, n, Colour::Red);
            }
        grid.showYear(to);

        MonthGrid fresh;
        fresh.showYear(to);
        // A fresh grid would share any mistake made by showYear itself, hence the second check
        // below, worked out from the dates.
        QVERIFY(sameCells(grid, fresh));

        const JourFerie::MovableFeasts feasts = *JourFerie::movableFeasts(to);
        for (int m = 1; m <= MonthGrid::Months; ++m)
            for (int n = 0; n < MonthGrid::Cells; ++n) {
                const MonthGrid::Cell &c = grid.cell(m, n);
                QCOMPARE(c.background, Background::White);
                // An empty cell gives day 0. The test on d then keeps it from counting as a
                // holiday, though in the Sunday column it is still expected red.
                const int d = grid.day(m, n);
                const QDate date = d ? QDate(to, m, d) : QDate();
                const bool holiday =
                    d && (JourFerie::isFixedHoliday(m, d) || date == feasts.easterMonday ||
                          date == feasts.ascension || date == feasts.whitMonday);
                QCOMPARE(c.colour, MonthGrid::isSunday(n) || holiday ? Colour::Red : Colour::Black);
            }
    }

    // What lies outside the grids reads as an empty cell and cannot be changed.
    void outsideTheGrid()
    {
        MonthGrid grid;
        grid.showYear(2026);
        // One step beyond each end: months 0 and 13, cells -1 and 37. Reading after the writes
        // shows that they left no trace, and cell 0 of a month that does not exist is black, not
        // Sunday red.
        for (auto [m, n] :
             std::initializer_list<std::pair<int, int>>{{0, 0}, {13, 0}, {1, -1}, {1, 37}}) {
            grid.setColour(m, n, Colour::Red);
            grid.setBackground(m, n, Background::Green);
            QVERIFY(grid.cell(m, n).text.isEmpty());
            QCOMPARE(grid.cell(m, n).colour, Colour::Black);
            QCOMPARE(grid.cell(m, n).background, Background::White);
            QCOMPARE(grid.day(m, n), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
