#include "calendar/JourFerie.h"
#include "calendar/MonthGrid.h"

#include <QTest>

namespace {

using Colour = MonthGrid::Colour;

// The red cells of a month that are not Sundays, as their day texts.
QStringList redWeekdays(const MonthGrid &grid, int month)
{
    QStringList out;
    for (int n = 0; n < MonthGrid::Cells; ++n)
        if (!MonthGrid::isSunday(n) && grid.cell(month, n).colour == Colour::Red)
            out.append(grid.cell(month, n).text);
    return out;
}

QDate tableDate(int year, const JourFerie::TableFeast &feast)
{
    return QDate(year, feast.month, feast.day);
}

} // namespace

class TestJourFerie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Easter as almanacs give it, from the earliest to the latest date it can take.
    void easterSunday_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("easter");
        QTest::newRow("1900") << 1900 << QDate(1900, 4, 15);
        QTest::newRow("1913, early") << 1913 << QDate(1913, 3, 23);
        QTest::newRow("1943, latest") << 1943 << QDate(1943, 4, 25);
        QTest::newRow("1954") << 1954 << QDate(1954, 4, 18);
        QTest::newRow("2011") << 2011 << QDate(2011, 4, 24);
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        QTest::newRow("2026") << 2026 << QDate(2026, 4, 5);
        QTest::newRow("2038, latest") << 2038 << QDate(2038, 4, 25);
        QTest::newRow("2040") << 2040 << QDate(2040, 4, 1);
    }
    void easterSunday()
    {
        QFETCH(int, year);
        QFETCH(QDate, easter);
        QCOMPARE(JourFerie::easterSunday(year), easter);
        QCOMPARE(JourFerie::easterSunday(year).dayOfWeek(), 7);
    }

    // The table of movable feasts the calendar shipped with, row by row, against the
    // feasts computed from Easter, and each of its cells against where the grid puts that
    // date.
    void movableFeastTable_data()
    {
        QTest::addColumn<int>("row");
        const auto table = JourFerie::movableFeastTable();
        QCOMPARE(qsizetype(table.size()), 20);
        for (int i = 0; i < int(table.size()); ++i)
            QTest::newRow(QByteArray::number(table[i].year).constData()) << i;
    }
    void movableFeastTable()
    {
        QFETCH(int, row);
        const JourFerie::TableYear &t = JourFerie::movableFeastTable()[row];
        QCOMPARE(t.year, 1991 + row);
        const JourFerie::MovableFeasts computed = *JourFerie::movableFeasts(t.year);
        QCOMPARE(tableDate(t.year, t.easterMonday), computed.easterMonday);
        QCOMPARE(tableDate(t.year, t.ascension), computed.ascension);
        QCOMPARE(tableDate(t.year, t.whitMonday), computed.whitMonday);

        MonthGrid grid;
        grid.showYear(t.year);
        for (const JourFerie::TableFeast &f : {t.easterMonday, t.ascension, t.whitMonday}) {
            QCOMPARE(f.cell, MonthGrid::cellOf(tableDate(t.year, f)));
            QCOMPARE(grid.day(f.month, f.cell), f.day);
            QCOMPARE(grid.cell(f.month, f.cell).colour, Colour::Red);
        }
        QCOMPARE(computed.easterMonday.dayOfWeek(), 1);
        QCOMPARE(computed.ascension.dayOfWeek(), 4);
        QCOMPARE(computed.whitMonday.dayOfWeek(), 1);
    }

    // Every year of the calendar: the fixed holidays and the three movable feasts are red,
    // and no other weekday is.
    void everyYearsHolidays()
    {
        MonthGrid grid;
        for (int y = MonthGrid::FirstYear; y <= MonthGrid::LastYear; ++y) {
            QVERIFY(grid.showYear(y));
            const JourFerie::MovableFeasts feasts = *JourFerie::movableFeasts(y);
            for (int m = 1; m <= MonthGrid::Months; ++m) {
                QStringList expected;
                for (int d = 1; d <= MonthGrid::monthLength(y, m); ++d) {
                    const QDate date(y, m, d);
                    const bool holiday = JourFerie::isFixedHoliday(m, d) ||
                                         date == feasts.easterMonday || date == feasts.ascension ||
                                         date == feasts.whitMonday;
                    if (holiday && date.dayOfWeek() != 7)
                        expected.append(QString::number(d));
                }
                QCOMPARE(redWeekdays(grid, m), expected);
            }
            for (auto [m, d] : std::initializer_list<std::pair<int, int>>{{5, 8}, {7, 14}, {8, 15}})
                QCOMPARE(grid.cell(m, MonthGrid::cellOf(QDate(y, m, d))).colour, Colour::Red);
        }
    }

    // The dates themselves, whatever the grid: the eight fixed holidays and nothing else.
    void fixedHolidays()
    {
        QStringList days;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                if (JourFerie::isFixedHoliday(m, d))
                    days.append(QStringLiteral("%1/%2").arg(d).arg(m));
        QCOMPARE(days,
                 QStringList({"1/1", "1/5", "8/5", "14/7", "15/8", "1/11", "11/11", "25/12"}));
    }

    void ascensionOnMayDay2008()
    {
        MonthGrid grid;
        QVERIFY(grid.showYear(2008));
        QCOMPARE(JourFerie::movableFeasts(2008)->ascension, QDate(2008, 5, 1));
        QCOMPARE(grid.cell(5, 4).text, QStringLiteral("1"));
        QCOMPARE(redWeekdays(grid, 5), QStringList({"1", "8", "12"}));
        QCOMPARE(redWeekdays(grid, 3), QStringList({"24"}));
    }

    void easterMondayOnMarch31In1997()
    {
        MonthGrid grid;
        QVERIFY(grid.showYear(1997));
        QCOMPARE(grid.cell(3, 36).text, QStringLiteral("31"));
        QCOMPARE(grid.cell(3, 36).colour, Colour::Red);
        QCOMPARE(redWeekdays(grid, 3), QStringList({"31"}));
    }

    // 1990 and 2011, beyond the table, now have their feasts; only a year the calendar does
    // not offer goes without, and then nothing but the fixed holidays and Sundays is red.
    void beyondTheTable()
    {
        MonthGrid grid;
        QVERIFY(grid.showYear(1990));
        QCOMPARE(redWeekdays(grid, 4), QStringList({"16"})); // Easter Monday
        QVERIFY(grid.showYear(2011));
        QCOMPARE(redWeekdays(grid, 4), QStringList({"25"}));
        QCOMPARE(redWeekdays(grid, 6), QStringList({"2", "13"})); // Ascension, Whit Monday

        QVERIFY(!JourFerie::movableFeasts(MonthGrid::FirstYear - 1));
        QVERIFY(!JourFerie::movableFeasts(MonthGrid::LastYear + 1));
        QVERIFY(!grid.showYear(2041));
        QCOMPARE(redWeekdays(grid, 4), QStringList());
        QCOMPARE(redWeekdays(grid, 5), QStringList({"1", "8"}));
        QCOMPARE(JourFerie::unavailableMessage(),
                 QStringLiteral(" Désolé,Les fêtes mobiles de Pâques,pentecôte et ascension,ne "
                                "sont calculées que de : 1991 à 2010  ,(Because les octets)"));
    }

    // A holiday on a Sunday stays red and changes nothing else: 14 July 2002 and 1 and
    // 8 May 2005 fell on Sundays.
    void holidayOnSunday()
    {
        MonthGrid grid;
        grid.showYear(2005);
        QCOMPARE(grid.cell(5, 0).text, QStringLiteral("1"));
        QCOMPARE(grid.cell(5, 0).colour, Colour::Red);
        QCOMPARE(grid.cell(5, 7).colour, Colour::Red);
        QCOMPARE(redWeekdays(grid, 5), QStringList({"5", "16"})); // Ascension, Whit Monday
        grid.showYear(2002);
        QCOMPARE(grid.cell(7, MonthGrid::cellOf(QDate(2002, 7, 14))).colour, Colour::Red);
        QCOMPARE(redWeekdays(grid, 7), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestJourFerie)
#include "tst_jourferie.moc"
