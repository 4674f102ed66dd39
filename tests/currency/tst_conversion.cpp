/*
 * Table-driven checks of turning an amount text from a base currency into a second one and back,
 * and of judging the rate text. Going to the second currency divides by the rate, coming back
 * multiplies by it, and both round to the cent. Qt Test runs a slot once for each row its _data
 * slot adds, so a new case is one more row, its values in the order of the columns.
 */
#include "currency/Conversion.h"

#include <QTest>

// The rate state travels through the test table as a column, which needs a metatype. The macro has
// to stand at global scope, ahead of the class that uses it.
Q_DECLARE_METATYPE(Conversion::RateState)

class TestConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convert_data()
    {
        QTest::addColumn<bool>("toSecond");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("expected"); // empty: no conversion at all

        const QString rate = QStringLiteral("6.543");
        QTest::newRow("100 francs") << true << "100.00" << rate << "15.28";
        // 15.28 * 6.543 = 99.977, rounded to 99.98: the cents lost by the first rounding do not
        // come back.
        QTest::newRow("back does not return 100") << false << "15.28" << rate << "99.98";
        QTest::newRow("negative balance") << true << "-100" << rate << "-15.28";
        QTest::newRow("zero is 0, not 0.00") << true << "0.00" << rate << "0";
        QTest::newRow("empty reads as zero") << false << "" << rate << "0";
        QTest::newRow("text reads as zero") << true << "abc" << rate << "0";
        QTest::newRow("leading number only") << true << "12abc" << rate << "1.83";
        // 0.01 / 6.543 is about 0.0015. An amount that rounds away keeps its decimals, while a
        // zero amount gives a bare "0".
        QTest::newRow("tiny amount rounds to 0.00") << true << "0.01" << rate << "0.00";
        QTest::newRow("half cent up") << true << "0.05"
                                      << "10"
                                      << "0.01";
        QTest::newRow("half cent away from zero") << true << "-0.05"
                                                  << "10"
                                                  << "-0.01";
        QTest::newRow("product rounds half up") << false << "0.25"
                                                << "0.1"
                                                << "0.03";
        QTest::newRow("large amount stays exact") << true << "9999999999"
                                                  << "1"
                                                  << "9999999999.00";
        QTest::newRow("rate with blanks") << true << "100"
                                          << " 6.543 "
                                          << "15.28";
        QTest::newRow("empty rate") << true << "100"
                                    << ""
                                    << "";
        // A zero rate is refused when multiplying too, though only the division would fail on it.
        QTest::newRow("zero rate") << false << "100"
                                   << "0.000"
                                   << "";
        QTest::newRow("rate with two points") << true << "100"
                                              << "6.5.43"
                                              << "";
        QTest::newRow("rate with a comma") << true << "100"
                                           << "6,543"
                                           << "";
    }
    void convert()
    {
        QFETCH(bool, toSecond);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, expected);
        const std::optional<QString> got =
            toSecond ? Conversion::toSecond(amount, rate) : Conversion::toBase(amount, rate);
        // A refused conversion holds no value. It is turned into an empty text here so that one
        // column can describe both outcomes.
        QCOMPARE(got.value_or(QString()), expected);
    }

    void rateState_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<Conversion::RateState>("state");
        using S = Conversion::RateState;
        QTest::newRow("default") << "6.543" << S::Usable;
        QTest::newRow("whole") << "1" << S::Usable;
        QTest::newRow("empty") << "" << S::Missing;
        QTest::newRow("zero") << "0" << S::Missing;
        QTest::newRow("not a number reads as zero") << "abc" << S::Missing;
        QTest::newRow("two points") << "6.5.43" << S::NotNumber;
    }
    void rateState()
    {
        QFETCH(QString, rate);
        QFETCH(Conversion::RateState, state);
        QCOMPARE(Conversion::rateState(rate), state);
    }
};

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
