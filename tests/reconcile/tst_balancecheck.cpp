/*
 * Feeds BalanceCheck::check() a fixed pair of book amounts and a statement typed as text, one
 * table row at a time. The ticked balance is 148.00 - (-5.00) = 153.00, and the difference is that
 * balance minus the statement.
 */
#include "reconcile/BalanceCheck.h"

#include <QTest>

// The books (148.00, of which -5.00 not yet ticked) against the statement, to the cent.
class TestBalanceCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statementAgainstTheBooks_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<bool>("balanced");
        QTest::newRow("equal") << "153.00" << true << "153.00"
                               << "0.00" << true;
        QTest::newRow("without decimals") << "153" << true << "153.00"
                                          << "0.00" << true;
        // The statement is rounded to the cent before it is compared, so 153.004 becomes 153.00
        // and balances.
        QTest::newRow("under half a cent off") << "153.004" << true << "153.00"
                                               << "0.00" << true;
        QTest::newRow("one cent off") << "153.01" << true << "153.01"
                                      << "-0.01" << false;
        QTest::newRow("one cent under") << "152.99" << true << "152.99"
                                        << "0.01" << false;
        // The sign is kept: 153.00 - (-20.00) = 173.00.
        QTest::newRow("negative") << "-20" << true << "-20.00"
                                  << "173.00" << false;
        // Zero is treated like an empty field: no check is done, rather than a difference of
        // 153.00 shown.
        QTest::newRow("zero") << "0" << false << ""
                              << "" << false;
        QTest::newRow("empty") << "" << false << ""
                               << "" << false;
        QTest::newRow("not a number") << "153 euros" << false << ""
                                      << "" << false;
    }
    void statementAgainstTheBooks()
    {
        QFETCH(QString, statement);
        QFETCH(bool, done);
        QFETCH(QString, shown);
        QFETCH(QString, difference);
        QFETCH(bool, balanced);
        const BalanceCheck::Outcome o =
            BalanceCheck::check(Amount::read(u"148"), Amount::read(u"-5"), statement);
        QCOMPARE(o.done, done);
        QCOMPARE(o.balanced, balanced);
        // Without a check there are no amounts to compare; the empty texts in those rows are
        // placeholders.
        if (!done)
            return;
        QCOMPARE(o.statement.format(), shown);
        QCOMPARE(o.difference.format(), difference);
    }
};

QTEST_GUILESS_MAIN(TestBalanceCheck)
#include "tst_balancecheck.moc"
