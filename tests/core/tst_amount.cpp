/*
 * Checks how Amount turns text into decimal values, calculates with them and formats them with two
 * decimals, along with the number tests and cutAmountText. Qt Test runs a slot once for each row
 * that its _data twin adds, and QFETCH picks up the values by column name, so the names and types
 * must agree in both. Apart from one direct comparison, arithmetic is judged by its formatted
 * text, so a failing row may come from reading, calculating or rounding.
 */
#include "core/Amount.h"

#include <QTest>

class TestAmount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reading keeps the number at the start of the text and drops the rest: "1.2.3" ends at its
    // second point, leaves 1.2 and formats as "1.20". Text with no digits at its start reads as
    // zero rather than as an error.
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("plain") << "12.5"
                               << "12.50";
        QTest::newRow("leading blanks") << "    1250.5"
                                        << "1250.50";
        QTest::newRow("stops at a letter") << "12.5abc"
                                           << "12.50";
        QTest::newRow("stops at a second point") << "1.2.3"
                                                 << "1.20";
        QTest::newRow("empty") << ""
                               << "0.00";
        QTest::newRow("not a number") << "abc"
                                      << "0.00";
        QTest::newRow("negative") << "-37.2"
                                  << "-37.20";
        QTest::newRow("point first") << ".5"
                                     << "0.50";
        QTest::newRow("point only") << "."
                                    << "0.00";
        QTest::newRow("comma ends it") << "12,50"
                                       << "12.00";
        QTest::newRow("trailing point") << "12."
                                        << "12.00";
        // An empty expected text doesn't mean empty output: it sends the row to the looser check
        // in read().
        QTest::newRow("huge stays sane") << QString(200, u'9') << "";
        // Numbers around 18 and 19 digits cross from 64-bit to 128-bit arithmetic.
        QTest::newRow("18 digits") << "123456789012345678.125"
                                   << "123456789012345678.13";
        // Past the range of a signed 64-bit integer (about 9.2 x 10^18), the last digits and the
        // half must still survive.
        QTest::newRow("20 digits") << "-12345678901234567890.5"
                                   << "-12345678901234567890.50";
        // The text has more digits than the 20-digit row, but its leading zeros must not count
        // towards the size of the number.
        QTest::newRow("leading zeros") << "0000000000000000000000012.5"
                                       << "12.50";
        QTest::newRow("30 digits saturates") << QString(30, u'9') << "";
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(QString, formatted);
        const QString out = Amount::read(text).format();
        // The exact text of a saturated amount is left open: it need only be longer than 20
        // characters and end in 0.
        if (formatted.isEmpty())
            QVERIFY(out.size() > 20 && out.endsWith(u'0'));
        else
            QCOMPARE(out, formatted);
    }

    // The third decimal decides, and a tie moves away from zero on both sides: 2.675 gives 2.68
    // and -2.675 gives -2.68.
    void roundsHalfAwayFromZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("12.345") << "12.345"
                                << "12.35";
        QTest::newRow("2.675 (binary float gives 2.67)") << "2.675"
                                                         << "2.68";
        QTest::newRow("-2.675") << "-2.675"
                                << "-2.68";
        QTest::newRow("1.005") << "1.005"
                               << "1.01";
        // An amount that rounds to zero must lose its sign too, so "-0.00" would fail here.
        QTest::newRow("tiny negative is 0.00") << "-0.004"
                                               << "0.00";
        QTest::newRow("-0.005 rounds away") << "-0.005"
                                            << "-0.01";
        // Just under the tie. Rounding in stages would first reach 0.005 and then 0.01.
        QTest::newRow("many decimals") << "0.0049999999999999"
                                       << "0.00";
    }
    void roundsHalfAwayFromZero()
    {
        QFETCH(QString, text);
        QFETCH(QString, formatted);
        QCOMPARE(Amount::read(text).format(), formatted);
    }

    void exactArithmetic()
    {
        QCOMPARE((Amount::read(u"0.1") + Amount::read(u"0.2")).format(), QStringLiteral("0.30"));
        // Compares the values themselves, since formatted text would hide a difference smaller
        // than the cents.
        QCOMPARE((Amount::read(u"0.1") + Amount::read(u"0.2")), Amount::read(u"0.3"));
        Amount sum;
        // Repetition makes a small error visible: 0.0000001 lost on each addition would add up to
        // 0.01 after 100000 of them.
        for (int i = 0; i < 100000; ++i)
            sum += Amount::read(u"0.01");
        QCOMPARE(sum.format(), QStringLiteral("1000.00"));
        QCOMPARE((Amount::read(u"100") - Amount::read(u"30") - Amount::read(u"80")).format(),
                 QStringLiteral("-10.00"));
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("divide");
        QTest::addColumn<QString>("result");
        QTest::newRow("100 / 6.543") << "100"
                                     << "6.543" << true << "15.28";
        // Takes the rounded result of the row above back the other way: 15.28 * 6.543 is 99.97704,
        // hence 99.98 and not the 100 it started from.
        QTest::newRow("15.28 * 6.543") << "15.28"
                                       << "6.543" << false << "99.98";
        QTest::newRow("-250 / 6.543") << "-250"
                                      << "6.543" << true << "-38.21";
        // Division by zero has a defined result, so callers get 0.00 and no failure.
        QTest::newRow("by zero gives 0") << "100"
                                         << "0" << true << "0.00";
        QTest::newRow("one third") << "1"
                                   << "3" << true << "0.33";
    }
    void conversions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, divide);
        QFETCH(QString, result);
        const Amount x = Amount::read(a), y = Amount::read(b);
        QCOMPARE((divide ? x / y : x * y).format(), result);
    }

    // "leading" expects a number at the start of the text, "whole" expects nothing but that number
    // and blanks around it. "6.5.4" therefore passes the first and fails the second.
    void isNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("leading");
        QTest::addColumn<bool>("whole");
        QTest::newRow("number") << "12.50" << true << true;
        QTest::newRow("blanks around") << "  12.50  " << true << true;
        QTest::newRow("text after") << "12a" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("sign only") << "-" << false << false;
        QTest::newRow("two points") << "6.5.4" << true << false;
    }
    void isNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, leading);
        QFETCH(bool, whole);
        QCOMPARE(Amount::isNumber(text), leading);
        QCOMPARE(Amount::isWholeNumber(text), whole);
    }

    // The limit counts characters, point included. "12345678.12" has 11, so a limit of 10 leaves
    // "12345678.1"; "123456789.12" would be left as "123456789.", and the dangling point goes as
    // well.
    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("cut");
        QTest::newRow("short stays") << "12.50" << 10 << "12.50";
        QTest::newRow("nine digits lose decimals") << "123456789.12" << 10 << "123456789";
        QTest::newRow("eight digits keep one") << "12345678.12" << 10 << "12345678.1";
        QTest::newRow("balance at 12") << "12345678901.25" << 12 << "12345678901";
    }
    void cut()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, cut);
        QCOMPARE(cutAmountText(text, limit), cut);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAmount)
#include "tst_amount.moc"
