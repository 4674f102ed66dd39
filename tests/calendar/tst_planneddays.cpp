#include "calendar/MonthGrid.h"
#include "calendar/PlannedDays.h"
#include "planned/PlannedOperation.h"

#include <QTest>

namespace {

const QDate Today(2026, 2, 10);

QString line(const QString &date, const QString &label)
{
    PlannedOperation op;
    op.date = date;
    op.periodicity = QStringLiteral("Mensuel");
    op.label = label;
    op.debit = QStringLiteral("10.00");
    op.credit = QStringLiteral("0.00");
    op.debitAccount = QStringLiteral("CCP");
    return op.line();
}

// A planned list as the file holds it, sorted by date.
const QStringList Planned{
    line("05/03/2026", "Loyer"),    line("05/03/2026", "Assurance auto"),
    line("06/03/2026", "EDF"),      line("20/03/2026", "Impôts"),
    line("31/12/2026", "Étrennes"), line("05/01/2027", "Loyer 2027"),
};

// The days painted green, as "day/month".
QStringList greenDays(const MonthGrid &grid)
{
    QStringList out;
    for (int m = 1; m <= MonthGrid::Months; ++m)
        for (int n = 0; n < MonthGrid::Cells; ++n)
            if (grid.cell(m, n).background == MonthGrid::Background::Green)
                out.append(QStringLiteral("%1/%2").arg(grid.cell(m, n).text).arg(m));
    return out;
}

MonthGrid gridOf(int year)
{
    MonthGrid grid;
    grid.showYear(year);
    return grid;
}

} // namespace

class TestPlannedDays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The walk takes the lines of the year from the top of the list and stops at the first
    // other one: it never skips a line.
    void walk_data()
    {
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("stops at the next year")
            << Planned
            << QStringList{"05/03/2026", "05/03/2026", "06/03/2026", "20/03/2026", "31/12/2026"};
        QTest::newRow("last year's line at the top ends it at once")
            << (QStringList{line("28/12/2025", "Oublié")} + Planned) << QStringList{};
        QTest::newRow("a date that does not read ends it")
            << QStringList{line("05/03/2026", "Loyer"), line("31/02/2026", "Faux"),
                           line("20/03/2026", "Impôts")}
            << QStringList{"05/03/2026"};
        QTest::newRow("blank date") << QStringList{line("", "Sans date")} << QStringList{};
        QTest::newRow("empty list") << QStringList{} << QStringList{};
    }
    void walk()
    {
        QFETCH(QStringList, planned);
        QFETCH(QStringList, days);
        QStringList got;
        for (const QDate &d : PlannedDays::walk(planned, 2026))
            got.append(d.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(got, days);
    }

    // "Op.Futures" paints the cells of those days in their months, and only those.
    void datFutur()
    {
        MonthGrid grid = gridOf(2026);
        const PlannedDays::Marking marking = PlannedDays::datFutur(grid, Planned, 2026);
        QVERIFY(!marking.otherYear);
        QCOMPARE(marking.painted, 4);
        QCOMPARE(greenDays(grid), QStringList({"5/3", "6/3", "20/3", "31/12"}));
        // Painting again changes nothing, and the texts and colours stay as they were.
        QCOMPARE(PlannedDays::datFutur(grid, Planned, 2026).painted, 0);
        QCOMPARE(grid.cell(12, MonthGrid::cellOf(QDate(2026, 12, 25))).colour,
                 MonthGrid::Colour::Red);
        QCOMPARE(grid.day(3, MonthGrid::cellOf(QDate(2026, 3, 20))), 20);
    }

    // The current year's planned days are not those of another year's grid: painting them
    // by day and month there would mark days that carry nothing.
    void datFuturOnAnotherYear()
    {
        MonthGrid grid = gridOf(2027);
        QVERIFY(PlannedDays::datFutur(grid, Planned, 2026).otherYear);
        QCOMPARE(greenDays(grid), QStringList());
    }

    void datFuturWithLastYearAtTop()
    {
        MonthGrid grid = gridOf(2026);
        const PlannedDays::Marking marking =
            PlannedDays::datFutur(grid, QStringList{line("28/12/2025", "Oublié")} + Planned, 2026);
        QVERIFY(!marking.otherYear);
        QCOMPARE(marking.painted, 0);
        QCOMPARE(greenDays(grid), QStringList());
    }

    void entriesOf()
    {
        QCOMPARE(PlannedDays::entriesOf(Planned, "05/03/2026"),
                 QStringList({"05/03/2026   Loyer", "05/03/2026   Assurance auto"}));
        QCOMPARE(PlannedDays::entriesOf(Planned, "07/03/2026"), QStringList());
        // The date is compared as text: another spelling of the day is another day.
        QCOMPARE(PlannedDays::entriesOf({line("5/3/2026", "Court")}, "05/03/2026"), QStringList());
    }

    // Double-clicking days lists each below the ones before, the same day again included,
    // until the panel is closed, which also whitens every cell.
    void listingAccumulates()
    {
        MonthGrid grid = gridOf(2026);
        PlannedDays::datFutur(grid, Planned, 2026);
        DayListing listing;
        const int fifth = MonthGrid::cellOf(QDate(2026, 3, 5));
        QCOMPARE(listing.doubleClick(grid, 3, fifth, Planned, Today), DayListing::Outcome::Listed);
        QCOMPARE(listing.day(), QStringLiteral("05/03/2026"));
        QCOMPARE(grid.cell(3, fifth).background, MonthGrid::Background::White);
        QCOMPARE(greenDays(grid), QStringList({"6/3", "20/3", "31/12"}));

        QCOMPARE(listing.doubleClick(grid, 3, fifth + 1, Planned, Today),
                 DayListing::Outcome::Listed);
        QCOMPARE(listing.listDay(grid, Planned, Today), DayListing::Outcome::Listed);
        QCOMPARE(listing.lines(), QStringList({"05/03/2026   Loyer", "05/03/2026   Assurance auto",
                                               "06/03/2026   EDF", "06/03/2026   EDF"}));
        // A day without operations is listed all the same: it adds nothing.
        QCOMPARE(listing.doubleClick(grid, 3, fifth + 2, Planned, Today),
                 DayListing::Outcome::Listed);
        QCOMPARE(listing.lines().size(), 4);

        listing.fermer(grid);
        QCOMPARE(listing.lines(), QStringList());
        QCOMPARE(greenDays(grid), QStringList());
    }

    // Another year on the screen: the listing is refused and closed, whatever it held.
    void refusedForAnotherYear()
    {
        MonthGrid grid = gridOf(2026);
        DayListing listing;
        listing.doubleClick(grid, 3, MonthGrid::cellOf(QDate(2026, 3, 5)), Planned, Today);
        QCOMPARE(listing.lines().size(), 2);

        grid.showYear(2025);
        grid.setBackground(4, 10, MonthGrid::Background::Green);
        QCOMPARE(listing.doubleClick(grid, 3, MonthGrid::cellOf(QDate(2025, 3, 5)), Planned, Today),
                 DayListing::Outcome::Refused);
        QCOMPARE(listing.day(), QStringLiteral("05/03/2026"));
        QCOMPARE(listing.lines(), QStringList());
        QCOMPARE(greenDays(grid), QStringList());
        QCOMPARE(
            DayListing::refusalText(),
            QStringLiteral("Le programme ne peut ouvrir les listes que pour l'année en cours"));
        QCOMPARE(DayListing::refusalTitle(), QStringLiteral("Erreur d'année"));

        // 29 February of a leap year shown, the current year not leap: refused, never read.
        grid.showYear(2028);
        QCOMPARE(
            listing.doubleClick(grid, 2, MonthGrid::cellOf(QDate(2028, 2, 29)), Planned, Today),
            DayListing::Outcome::Refused);
        QCOMPARE(listing.day(), QStringLiteral("29/02/2026"));
    }

    // An empty cell: the day is emptied and that cell whitened, nothing else.
    void emptyCell()
    {
        MonthGrid grid = gridOf(2026);
        PlannedDays::datFutur(grid, Planned, 2026);
        grid.setBackground(3, 36, MonthGrid::Background::Green);
        DayListing listing;
        listing.doubleClick(grid, 3, MonthGrid::cellOf(QDate(2026, 3, 5)), Planned, Today);
        QCOMPARE(listing.doubleClick(grid, 3, 36, Planned, Today), DayListing::Outcome::NoDay);
        QCOMPARE(listing.day(), QString());
        QCOMPARE(listing.lines().size(), 2);
        QCOMPARE(grid.cell(3, 36).background, MonthGrid::Background::White);
        QCOMPARE(greenDays(grid), QStringList({"6/3", "20/3", "31/12"}));
        QCOMPARE(listing.listDay(grid, Planned, Today), DayListing::Outcome::NoDay);
    }
};

QTEST_GUILESS_MAIN(TestPlannedDays)
#include "tst_planneddays.moc"
