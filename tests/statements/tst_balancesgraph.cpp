/*
 * Checks the bar lengths, sides, colours, names and total text that BalancesGraph produces from a
 * list of account balances. Balance strings go through columnsOf to become TotalsColumns,
 * Totals::all adds those up, and draw takes both and returns how many bars it drew. The tests then
 * read the result back through bar and total. Each test builds its own graph, so state carries
 * over only where a test draws or resets the same graph more than once.
 */
#include "ledger/AccountList.h"
#include "statements/BalancesGraph.h"
#include "statements/Totals.h"

#include <QTest>

using Colour = BalancesGraph::Colour;

namespace {

// The totals columns of accounts "A0", "A1" … with these balances, no rate.
TotalsColumns columnsOf(const QStringList &balances)
{
    // Names and values are filled in the same loop so that entry k of both belongs to the same
    // account; the tests rely on this order when they look up bars by row.
    AccountList list;
    QList<std::optional<Amount>> values;
    for (qsizetype k = 0; k < balances.size(); ++k) {
        list.names.append(QStringLiteral("A%1").arg(k));
        values.append(Amount::read(balances[k]));
    }
    // Each account is listed as its own parent, which also keeps parents as long as names.
    list.parents = list.names;
    return TotalsColumns::build(list, values, QString(), QString());
}

} // namespace

class TestBalancesGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs barLengths once for each row added here. Lengths follow 4692 × |balance| ÷
    // total, cut to a whole number: 300 of 400 gives 3519, and 6 of 7 gives 4021.71, so 4021. The
    // column names must match those fetched in barLengths.
    void barLengths_data()
    {
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<QString>("total");
        QTest::newRow("300 and 100 of 400")
            << QStringList{"300", "100"} << QList<int>{3519, 1173} << "( 400.00 )";
        QTest::newRow("a balance of 0 gets the shortest bar")
            << QStringList{"0", "250"} << QList<int>{55, 4692} << "( 250.00 )";
        QTest::newRow("1.00 of 100.00: 46 twips raised to 55")
            << QStringList{"1", "99"} << QList<int>{55, 4645} << "( 100.00 )";
        // The total is 500 − 100 = 400, so the first bar is 4692 × 500 ÷ 400 = 5865, longer than
        // the 4692 that stands for 100%.
        QTest::newRow("500 and -100: past 100%, and to the left")
            << QStringList{"500", "-100"} << QList<int>{5865, 1173} << "( 400.00 )";
        QTest::newRow("whole part, never rounded up")
            << QStringList{"1", "6"} << QList<int>{670, 4021} << "( 7.00 )";
    }
    void barLengths()
    {
        QFETCH(QStringList, balances);
        QFETCH(QList<int>, lengths);
        QFETCH(QString, total);
        const TotalsColumns columns = columnsOf(balances);
        BalancesGraph graph;
        // Before the first draw the total is a bare 0, without the brackets and decimals that draw
        // gives it.
        QCOMPARE(graph.total(), QStringLiteral("0"));
        QCOMPARE(graph.draw(columns, Totals::all(columns)), int(balances.size()));
        QCOMPARE(graph.total(), total);
        for (int i = 0; i < balances.size(); ++i) {
            const BalancesGraph::Bar &bar = graph.bar(i);
            QCOMPARE(bar.name, QStringLiteral("A%1").arg(i));
            QCOMPARE(bar.length, lengths[i]);
            const bool negative = balances[i].startsWith(u'-');
            // A negative bar ends at the axis instead of starting there, so its left edge moves
            // back by its own length.
            QCOMPARE(bar.left, negative ? BalancesGraph::AxisX - lengths[i] : BalancesGraph::AxisX);
            QCOMPARE(bar.colour, negative ? Colour::Red : BalancesGraph::ownColour(i));
        }
    }

    void onlyTheFirstTwelveAccountsAreDrawn()
    {
        // The parentheses make a list of 13 copies of "10"; the total of 130.00 below shows that
        // the thirteenth balance still counts although it gets no bar.
        const TotalsColumns columns = columnsOf(QStringList(13, QStringLiteral("10")));
        BalancesGraph graph;
        QCOMPARE(graph.draw(columns, Totals::all(columns)), 12);
        QCOMPARE(graph.total(), QStringLiteral("( 130.00 )"));
        QCOMPARE(graph.bar(11).name, QStringLiteral("A11"));
        QCOMPARE(graph.bar(11).length, 360); // 4692 × 10 ÷ 130
    }

    void totalOfZeroStopsAfterTheZeroBalances()
    {
        BalancesGraph graph;
        const TotalsColumns columns = columnsOf({"0", "0", "50", "-50", "0"});
        const TotalsFigures figures = Totals::all(columns);
        QCOMPARE(figures.balances, QStringLiteral("0.00"));
        // No share can be taken of a total of 0, so drawing ends at the first balance that isn't
        // 0. Rows 0 and 1 are drawn, row 2 holds 50 and stops it, and the 0 in row 4 is never
        // reached, so its bar stays at rest.
        QCOMPARE(graph.draw(columns, figures), 2);
        QCOMPARE(graph.total(), QStringLiteral("( 0.00 )"));
        QCOMPARE(graph.bar(1).length, BalancesGraph::ShortestBar);
        QCOMPARE(graph.bar(2).length, BalancesGraph::RestingBar);
        QCOMPARE(graph.bar(4).length, BalancesGraph::RestingBar);
        // The names are all there.
        QCOMPARE(graph.bar(4).name, QStringLiteral("A4"));
        // A negative total gives no share either.
        const TotalsColumns overdrawn = columnsOf({"-80", "20"});
        // The total is −60 and the first balance isn't 0, so nothing is drawn, not even for the
        // positive 20.
        QCOMPARE(graph.draw(overdrawn, Totals::all(overdrawn)), 0);
    }

    void tinyTotalBesideLargeBalancesStaysInRange()
    {
        // The total is 0.01, so the first bar would be 4692 × 100,000,000 long, far beyond a
        // 32-bit int. Both bars must be held at LongestBar, the negative one measured leftwards
        // from the axis.
        const TotalsColumns columns = columnsOf({"1000000", "-999999.99"});
        BalancesGraph graph;
        QCOMPARE(graph.draw(columns, Totals::all(columns)), 2);
        QCOMPARE(graph.bar(0).length, BalancesGraph::LongestBar);
        QCOMPARE(graph.bar(1).left, BalancesGraph::AxisX - BalancesGraph::LongestBar);
    }

    void resetPutsBarsAtRestAndKeepsNames()
    {
        BalancesGraph graph;
        const TotalsColumns columns = columnsOf({"300", "-100", "50"});
        graph.draw(columns, Totals::all(columns));
        // Three rows were drawn but only two are reset, so that row 2 can show that its bar is
        // left alone.
        graph.reset(2);
        QCOMPARE(graph.total(), QStringLiteral("0"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(graph.bar(i).length, BalancesGraph::RestingBar);
            QCOMPARE(graph.bar(i).left, BalancesGraph::AxisX);
        }
        QCOMPARE(graph.bar(1).name, QStringLiteral("A1"));
        // Only the rows of the current columns are reset.
        QVERIFY(graph.bar(2).length > BalancesGraph::RestingBar);
    }

    // Red replaces the row's own colour while its balance is negative. Drawing the same graph
    // again with a positive balance must bring back both the colour and the left edge at the axis.
    void redBarTakesItsOwnColourBack()
    {
        BalancesGraph graph;
        const TotalsColumns before = columnsOf({"300", "-100"});
        graph.draw(before, Totals::all(before));
        QCOMPARE(graph.bar(1).colour, Colour::Red);
        graph.reset(2);
        const TotalsColumns after = columnsOf({"300", "100"});
        graph.draw(after, Totals::all(after));
        QCOMPARE(graph.bar(1).colour, Colour::Green);
        QCOMPARE(graph.bar(1).left, BalancesGraph::AxisX);
    }

    void coloursAndScale()
    {
        // The expected colours in row order, one for each of the graph's Rows. Several repeat,
        // such as Cyan in rows 0 and 6, so a colour alone doesn't identify a row.
        const QList<Colour> colours{Colour::Cyan,  Colour::Green,   Colour::Yellow,
                                    Colour::Blue,  Colour::DarkRed, Colour::White,
                                    Colour::Cyan,  Colour::DarkRed, Colour::Yellow,
                                    Colour::Green, Colour::Blue,    Colour::DarkTeal};
        BalancesGraph graph;
        for (int row = 0; row < BalancesGraph::Rows; ++row) {
            QCOMPARE(BalancesGraph::ownColour(row), colours[row]);
            QCOMPARE(graph.bar(row).colour, colours[row]);
            QCOMPARE(graph.bar(row).length, BalancesGraph::RestingBar);
        }
        // The ticks checked lie at 0, half and all of 4692 from 1920, the same length that a 100%
        // share gets in barLengths. Labels are compared exactly, including the two spaces after
        // the 0.
        const QList<BalancesGraph::Tick> ticks = BalancesGraph::scale();
        QCOMPARE(ticks.size(), 5);
        QCOMPARE(ticks[0].x, 1920);
        QCOMPARE(ticks[0].label, QStringLiteral("0  "));
        QCOMPARE(ticks[2].x, 1920 + 2346);
        QCOMPARE(ticks[2].label, QStringLiteral("50"));
        QCOMPARE(ticks[4].x, 1920 + 4692);
        QCOMPARE(ticks[4].label, QStringLiteral("100%"));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBalancesGraph)
#include "tst_balancesgraph.moc"
