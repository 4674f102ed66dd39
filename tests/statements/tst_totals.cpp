/*
 * Checks the two text columns of a totals table, the balances and their worth at a given rate, and
 * then the sums taken over them. columns() puts one row of columns_data() at a time through
 * TotalsColumns::build and compares the padded text character by character. The later tests hand
 * built columns to Totals::all and Totals::partial, so a change in how build rounds shows in their
 * sums too.
 */
#include "ledger/AccountList.h"
#include "statements/Totals.h"

#include <QTest>

namespace {

using Balances = QList<std::optional<Amount>>;

// The same list serves as names and as parents, which makes each account its own parent, a main
// account.
AccountList accounts(const QStringList &names)
{
    return AccountList{names, names};
}

// The result holds a value whatever the text, since Amount::read returns an Amount; the tests
// write std::nullopt themselves where a sheet has no line.
std::optional<Amount> balance(const char *text)
{
    return Amount::read(QString::fromLatin1(text));
}

} // namespace

class TestTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columns_data()
    {
        QTest::addColumn<Balances>("balances");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QStringList>("balanceColumn");
        QTest::addColumn<QStringList>("equivalentColumn");
        const QString blanks12(12, u' ');
        // Figures are padded to 12 characters, and an equivalent is the balance divided by the
        // rate, rounded to the cent: 1308.60 / 6.543 = 200.00.
        QTest::newRow("rate 6.543: 1308.60 is worth 200.00")
            << Balances{balance("1308.60")} << "6.543" << QStringList{"     1308.60"}
            << QStringList{"      200.00"};
        QTest::newRow("negative balance right-aligned, negative equivalent")
            << Balances{balance("-50")} << "6.543" << QStringList{"      -50.00"}
            << QStringList{"       -7.64"};
        QTest::newRow("sheet without a line: 12 blanks, equivalent of 0")
            << Balances{std::nullopt} << "6.543" << QStringList{blanks12}
            << QStringList{"        0.00"};
        QTest::newRow("balance of 0 is shown")
            << Balances{balance("0")} << "1" << QStringList{"        0.00"}
            << QStringList{"        0.00"};
        QTest::newRow("list shorter than the names")
            << Balances{balance("1")} << "2" << QStringList{"        1.00", blanks12}
            << QStringList{"        0.50", "        0.00"};
        // A rate that is empty, 0, negative or unreadable leaves the equivalents out, while the
        // balance column is filled as usual.
        QTest::newRow("no rate: no equivalent column")
            << Balances{balance("10")} << "" << QStringList{"       10.00"} << QStringList{};
        QTest::newRow("rate 0") << Balances{balance("10")} << "0" << QStringList{"       10.00"}
                                << QStringList{};
        QTest::newRow("rate below 0")
            << Balances{balance("10")} << "-2" << QStringList{"       10.00"} << QStringList{};
        QTest::newRow("rate that is not a number")
            << Balances{balance("10")} << "6.5.43" << QStringList{"       10.00"} << QStringList{};
        QTest::newRow("figure of 15 characters widens its column")
            << Balances{balance("123456789012.5"), balance("-3")} << "1"
            << QStringList{"123456789012.50", "          -3.00"}
            << QStringList{"123456789012.50", "          -3.00"};
    }
    void columns()
    {
        QFETCH(Balances, balances);
        QFETCH(QString, rate);
        QFETCH(QStringList, balanceColumn);
        QFETCH(QStringList, equivalentColumn);
        QStringList names;
        // Names are counted from the expected column, not from the balances, so the row with one
        // balance and two expected figures gets two accounts.
        for (qsizetype k = 0; k < balanceColumn.size(); ++k)
            names.append(QStringLiteral("Compte %1").arg(k));
        const TotalsColumns c =
            TotalsColumns::build(accounts(names), balances, rate, QStringLiteral("Euro"));
        QCOMPARE(c.nameColumn(), names);
        QCOMPARE(c.balanceColumn(), balanceColumn);
        QCOMPARE(c.equivalentColumn(), equivalentColumn);
        QCOMPARE(c.hasEquivalents(), !equivalentColumn.isEmpty());
        QCOMPARE(c.balanceWidth(), int(balanceColumn.value(0).size()));
        QCOMPARE(c.equivalentCaption(),
                 equivalentColumn.isEmpty() ? QString() : QStringLiteral("Equival. en :"));
        QCOMPARE(c.currencyName(), equivalentColumn.isEmpty() ? QString() : QStringLiteral("Euro"));
    }

    void totalsOfAllAndOfTheSelectedRows()
    {
        const TotalsColumns c = TotalsColumns::build(
            accounts({"C.Agricole", "Réserve(CA)", "Poste", "Vide"}),
            {balance("1308.60"), balance("-50"), balance("654.30"), std::nullopt}, "6.543", "Euro");
        QCOMPARE(TotalsFigures().balances, QStringLiteral("0"));
        // 1308.60 - 50 + 654.30 = 1912.90; the account without a line adds nothing. The extra
        // parentheses keep the commas within the braces from splitting the macro's arguments.
        QCOMPARE(Totals::all(c), (TotalsFigures{"1912.90", "292.36"}));
        // The equivalents are added as shown: 200.00 - 7.64 + 100.00.
        QCOMPARE(Totals::partial(c, {false, true, false}), (TotalsFigures{"-50.00", "-7.64"}));
        // Flags match rows by position. Here 1308.60 - 50 = 1258.60 and the selected account
        // without a line adds nothing; the empty list below selects no row and gives 0.00.
        QCOMPARE(Totals::partial(c, {true, true, false, true}),
                 (TotalsFigures{"1258.60", "192.36"}));
        QCOMPARE(Totals::partial(c, {}), (TotalsFigures{"0.00", "0.00"}));
    }

    void emptyListAndNoRateGiveZeroTotals()
    {
        const TotalsColumns none = TotalsColumns::build(accounts({}), {}, "6.543", "Euro");
        QCOMPARE(none.size(), 0);
        QCOMPARE(none.balanceColumn(), QStringList{});
        QCOMPARE(Totals::all(none), (TotalsFigures{"0.00", "0.00"}));
        const TotalsColumns noRate =
            TotalsColumns::build(accounts({"A", "B"}), {balance("5"), balance("7.5")}, "", "Euro");
        QCOMPARE(Totals::all(noRate), (TotalsFigures{"12.50", "0.00"}));
    }
};

QTEST_GUILESS_MAIN(TestTotals)
#include "tst_totals.moc"
