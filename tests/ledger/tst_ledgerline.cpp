/*
 * Pins down the fixed-width text form of one ledger line: where each field lies, how it is
 * aligned, and what reading gives back. One sample line feeds most tests, which compose it, cut it
 * or alter it, then read it again or compare columns. The offsets are written as plain numbers on
 * purpose of checking the layout from outside, so moving a column means changing them here too.
 * The balance setters are checked against each other as well as against the layout.
 */
#include "ledger/LedgerLine.h"

#include <QTest>

namespace {

LedgerLine sample()
{
    LedgerLine l;
    l.date = QStringLiteral("05/03/2024");
    l.cheque = QStringLiteral("1234567");
    l.label = QStringLiteral("Boulangerie");
    l.debit = QStringLiteral("12.50");
    l.credit = QStringLiteral("0.00");
    l.balance = QStringLiteral("987.50");
    l.info = QStringLiteral("pain");
    l.category = QStringLiteral("Divers");
    return l;
}

} // namespace

class TestLedgerLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void composeColumns()
    {
        const QString line = sample().compose();
        // The fixed columns add up to 12 + 10 + 24 + 13 + 13 + 4 + 15 + 14 + 24 = 129, and
        // "Divers" adds 6.
        QCOMPARE(line.size(), 135);
        QCOMPARE(line.mid(0, 12), QStringLiteral("05/03/2024  "));
        QCOMPARE(line.mid(12, 10), QStringLiteral("1234567   "));
        QCOMPARE(line.mid(22, 24), QStringLiteral("Boulangerie").leftJustified(24));
        QCOMPARE(line.mid(46, 13), QStringLiteral("12.50").rightJustified(13));
        QCOMPARE(line.mid(59, 13), QStringLiteral("0.00").rightJustified(13));
        QCOMPARE(line.mid(72, 4), QStringLiteral("    "));
        QCOMPARE(line.mid(76, 15), QStringLiteral("987.50").rightJustified(15));
        QCOMPARE(line.mid(91, 14), QString(14, u' '));
        QCOMPARE(line.mid(105, 24), QStringLiteral("pain").leftJustified(24));
        QCOMPARE(line.mid(129), QStringLiteral("Divers"));
    }

    // The category is the last field and is not padded, while the info before it is. A line
    // without a category thus still has its full 129 characters.
    void emptyCategoryEndsAt129()
    {
        LedgerLine l = sample();
        l.category.clear();
        QCOMPARE(l.compose().size(), 129);
    }

    void markAndNegativeBalance()
    {
        LedgerLine l = sample();
        l.mark = QStringLiteral("P");
        l.balance = QStringLiteral("-37.20");
        const QString line = l.compose();
        // The mark sits in the last of its four columns, 75, right against the balance column.
        QCOMPARE(line.mid(72, 4), QStringLiteral("   P"));
        QCOMPARE(Ledger::markLetterOf(line), QChar(u'P'));
        // Right-aligned, the six characters of the balance end at column 90, the last of the 15
        // that start at 76.
        QCOMPARE(line.mid(85, 6), QStringLiteral("-37.20"));
    }

    void readBack()
    {
        LedgerLine l = sample();
        l.mark = QStringLiteral("E");
        const LedgerLine back = LedgerLine::read(l.compose());
        QCOMPARE(back.date, l.date);
        QCOMPARE(back.cheque, l.cheque);
        QCOMPARE(back.label, l.label);
        QCOMPARE(back.debit, l.debit);
        QCOMPARE(back.credit, l.credit);
        QCOMPARE(back.mark, l.mark);
        QCOMPARE(back.balance, l.balance);
        QCOMPARE(back.info, l.info);
        QCOMPARE(back.category, l.category);
    }

    void shortAndBrokenLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("balance");
        QTest::newRow("empty") << ""
                               << ""
                               << "0.00";
        QTest::newRow("date only") << "05/03/2024"
                                   << "05/03/2024"
                                   << "0.00";
        // The digits of "987.50" start at column 85, so this cut leaves only the blanks of the
        // balance column, which read as zero.
        QTest::newRow("cut inside balance") << sample().compose().left(85) << "05/03/2024"
                                            << "0.00";
        QTest::newRow("letters in balance")
            << sample().compose().left(76) + QStringLiteral("          abc") << "05/03/2024"
            << "0.00";
    }
    void shortAndBrokenLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, date);
        QFETCH(QString, balance);
        const LedgerLine l = LedgerLine::read(line);
        QCOMPARE(l.date, date);
        QCOMPARE(Ledger::balanceOf(line).format(), balance);
        // These lines all stop before column 129, where the category begins.
        QVERIFY(l.category.isEmpty());
    }

    void withBalanceChangesOnlyItsColumns()
    {
        const QString line = sample().compose();
        const QString changed = Ledger::withBalance(line, QStringLiteral("-10.00"));
        QCOMPARE(changed.size(), line.size());
        QCOMPARE(changed.left(76), line.left(76));
        QCOMPARE(changed.mid(91), line.mid(91));
        QCOMPARE(changed.mid(76, 15).trimmed(), QStringLiteral("-10.00"));
        // A short line is padded so the balance lands in its column.
        QCOMPARE(Ledger::withBalance(QStringLiteral("x"), QStringLiteral("1.00")).size(), 91);
    }

    // The balance written straight from the amount is the formatted text, wherever the line
    // or the value would take another path.
    void balanceFromAmount_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        const QString full = sample().compose();
        QTest::newRow("plain") << full << "1234.5";
        QTest::newRow("negative, rounded") << full << "-0.005";
        // Rounds to zero from below, where a sign could be left over on one path and not on the
        // other.
        QTest::newRow("zero") << full << "-0.001";
        // Sign, eleven digits, point and two decimals make exactly 15 characters, the last width
        // that fits. The next row has 18 and must widen the line.
        QTest::newRow("fills the column") << full << "-12345678901.99";
        QTest::newRow("wider than the column") << full << "123456789012345.67";
        QTest::newRow("short line") << QStringLiteral("x") << "1";
    }
    void balanceFromAmount()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        const Amount amount = Amount::read(value);
        QString changed = line;
        // This one changes the line in place, whereas withBalance returns a new line, so the
        // original stays available for the comparison.
        Ledger::setBalance(changed, amount);
        QCOMPARE(changed, Ledger::withBalance(line, amount.format()));
    }

    void columnAmounts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.5") << "12.5"
                              << "12.50";
        // From nine digits before the point, as tested here, the cents are cut off and not
        // rounded: 123456789.5 gives 123456789, not 123456790.
        QTest::newRow("nine digits") << "123456789.5"
                                     << "123456789";
        QTest::newRow("ten digits") << "1234567890.5"
                                    << "1234567890";
    }
    void columnAmounts()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(Ledger::formatColumnAmount(Amount::read(value)), text);
    }
};

QTEST_GUILESS_MAIN(TestLedgerLine)
#include "tst_ledgerline.moc"
