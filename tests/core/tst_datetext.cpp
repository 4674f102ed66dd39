/*
 * Checks that DateText reads day/month/year text strictly, writes it back zero-padded, and
 * converts dates to and from day numbers and their five-digit keys.
 */
#include "core/DateText.h"

#include <QTest>

class TestDateText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("short parts") << "5/3/2024" << QDate(2024, 3, 5);
        // This row and the next fix the turn of the century for two-digit years: 29 is 2029, 30 is
        // 1930.
        QTest::newRow("yy below 30") << "01/02/29" << QDate(2029, 2, 1);
        QTest::newRow("yy from 30") << "01/02/30" << QDate(1930, 2, 1);
        QTest::newRow("blanks around") << "  14/07/1998  " << QDate(1998, 7, 14);
        QTest::newRow("29 feb leap") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("29 feb not leap") << "29/02/2023" << QDate();
        QTest::newRow("day 32") << "32/01/2024" << QDate();
        QTest::newRow("month 13") << "01/13/2024" << QDate();
        QTest::newRow("three-digit year") << "01/01/202" << QDate();
        QTest::newRow("text") << "abc" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("trailing text") << "01/01/2024x" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        auto parsed = DateText::parse(text);
        // An invalid QDate in a row means that parse must return no value at all, not an optional
        // holding an invalid date.
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
    }

    void dayNumbers()
    {
        // Day 0 is 30 December 1899, so 1 January 1900, two days later, is 2.
        QCOMPARE(DateText::dayNumber(QDate(1899, 12, 30)), 0);
        QCOMPARE(DateText::dayNumber(QDate(1900, 1, 1)), 2);
        QCOMPARE(DateText::dayNumber(QDate(2000, 1, 1)), 36526);
        QCOMPARE(DateText::fromDayNumber(36526), QDate(2000, 1, 1));
        // Padding makes keys sort as text in date order: "00002" comes before "36526".
        QCOMPARE(DateText::dayKey(2), QStringLiteral("00002"));
        QCOMPARE(DateText::format(QDate(2026, 1, 5)), QStringLiteral("05/01/2026"));
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
