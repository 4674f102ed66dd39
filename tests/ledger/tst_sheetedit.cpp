#include "ledger/SheetEdit.h"
#include "support/SheetBuilder.h"

#include <QTest>

class TestSheetEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void composeFitsTheFields()
    {
        LedgerLine f;
        f.date = QStringLiteral("01/02/2024xx");
        f.cheque = QStringLiteral("123456789");
        f.label = QStringLiteral("Ligne\r\ncoupée");
        f.debit = QStringLiteral("12.50");
        f.credit = QStringLiteral("0.00");
        f.mark = QStringLiteral("PE");
        const QString line = SheetEdit::composeEntry(f, Amount::fromInt(100));
        const LedgerLine back = LedgerLine::read(line);
        QCOMPARE(back.date, QStringLiteral("01/02/2024"));
        QCOMPARE(back.cheque, QStringLiteral("12345678"));
        QCOMPARE(back.label, QStringLiteral("Ligne  coupée"));
        QCOMPARE(back.mark, QStringLiteral("P"));
        QCOMPARE(back.balance, QStringLiteral("87.50"));
        QCOMPARE(line.mid(76, 15), QStringLiteral("          87.50"));
    }

    void rewriteRecomputesOnlyFromThePosition()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "10", "0").add("03/01/2024", "5", "0");
        QStringList lines = b.lines;
        LedgerLine f = LedgerLine::read(lines[1]);
        f.debit = QStringLiteral("20.00");
        QVERIFY(SheetEdit::rewrite(lines, 1, f));
        QCOMPARE(lines[0], b.lines[0]);
        QCOMPARE(Ledger::balanceOf(lines[1]).format(), QStringLiteral("80.00"));
        QCOMPARE(Ledger::balanceOf(lines[2]).format(), QStringLiteral("75.00"));
        QCOMPARE(lines[2].left(76), b.lines[2].left(76));
    }

    void positionsOutsideTheSheetChangeNothing_data()
    {
        QTest::addColumn<qsizetype>("at");
        QTest::newRow("negative") << qsizetype(-1);
        QTest::newRow("past the end") << qsizetype(2);
    }
    void positionsOutsideTheSheetChangeNothing()
    {
        QFETCH(qsizetype, at);
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "10", "0");
        QStringList lines = b.lines;
        QVERIFY(!SheetEdit::rewrite(lines, at, LedgerLine()));
        QVERIFY(!SheetEdit::rewriteTexts(lines, at, LedgerLine()));
        QVERIFY(!SheetEdit::remove(lines, at));
        QCOMPARE(lines, b.lines);
    }
};

QTEST_GUILESS_MAIN(TestSheetEdit)
#include "tst_sheetedit.moc"
