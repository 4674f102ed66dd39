/*
 * Checks the edits made to an account sheet: composing a line from its fields, rewriting, removing
 * or appending one, and finding the balance a position starts from. The cases on a sheet take
 * their lines from SheetBuilder, load them with Sheet::fromLines, apply one SheetEdit call and
 * read lines or balances back. The broadest case applies the same edit to a plain list of lines
 * through LineListReference, and both results must agree. Cases share no state, so each can be
 * changed alone.
 */
#include "core/TextFile.h"
#include "ledger/Sheet.h"
#include "ledger/SheetEdit.h"
#include "support/LineListReference.h"
#include "support/SheetBuilder.h"

#include <QTest>

class TestSheetEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Overlong fields are cut to their columns (date 10, cheque 8, mark 1), and the CR and the LF
    // in the label each become a blank, so the entry stays on one line. The balance is the one
    // passed in, less debit, plus credit: 100 - 12.50 + 0.00 = 87.50.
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
        Sheet sheet = Sheet::fromLines(b.lines);
        LedgerLine f = sheet.fields(1);
        f.debit = QStringLiteral("20.00");
        QVERIFY(SheetEdit::rewrite(sheet, 1, f));
        QCOMPARE(sheet.line(0), b.lines[0]);
        QCOMPARE(sheet.balance(1).format(), QStringLiteral("80.00"));
        QCOMPARE(sheet.balance(2).format(), QStringLiteral("75.00"));
        QCOMPARE(sheet.line(2).left(76), b.lines[2].left(76));
    }

    // QTest calls this slot first, then runs the slot without the _data suffix once per row. With
    // two lines the valid positions are 0 and 1, so 2 is the nearest one past the end.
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
        Sheet sheet = Sheet::fromLines(b.lines);
        QVERIFY(!SheetEdit::rewrite(sheet, at, LedgerLine()));
        QVERIFY(!SheetEdit::rewriteTexts(sheet, at, LedgerLine()));
        QVERIFY(!SheetEdit::remove(sheet, at));
        QCOMPARE(sheet, Sheet::fromLines(b.lines));
    }

    // The entry's edits on the sheet's bytes give the lines the plain edits of a line list
    // give, on a sheet whose first line is no opening, whose amounts are not all in the
    // program's form and whose balances do not all fit their column.
    void sheetEditsAsTheLines_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<qsizetype>("at");
        for (qsizetype at : {0, 2, 4}) {
            const QByteArray where = at == 0 ? "first" : (at == 2 ? "middle" : "last");
            QTest::newRow("rewrite " + where) << "rewrite" << at;
            QTest::newRow("rewriteTexts " + where) << "rewriteTexts" << at;
            QTest::newRow("remove " + where) << "remove" << at;
        }
        QTest::newRow("append") << "append" << qsizetype(5);
    }
    void sheetEditsAsTheLines()
    {
        QFETCH(QString, op);
        QFETCH(qsizetype, at);
        SheetBuilder b;
        b.add("02/01/2024", "30", "0").add("03/01/2024", "0", "999999999");
        b.add("04/01/2024", "0", "999999999", "Crème €").add("05/01/2024", "1.5", "0");
        b.add("06/01/2024", "0", "2", "Fin");
        QStringList lines = b.lines;
        // With the first line's debit of 30, the balance before it is 1000000000000.00. The next
        // credit of 999999999 pushes the recomputed balances to sixteen characters, one more than
        // their column holds.
        lines[0] = Ledger::withBalance(lines[0], QStringLiteral("999999999970.00"));
        // Five characters replace five, so the columns after them don't move.
        lines[3].replace(54, 5, QStringLiteral("1.005"));
        Sheet sheet = Sheet::fromLines(lines);
        LedgerLine f = LedgerLine::read(lines.at(qMin<qsizetype>(at, 4)));
        f.label = QStringLiteral("Changé, Électricité");
        f.debit = QStringLiteral("1234567.891");
        f.mark = QStringLiteral("P");
        // Compared before the edit, since the edit itself changes the balances.
        QCOMPARE(SheetEdit::balanceBefore(sheet, at), LineListReference::balanceBefore(lines, at));
        if (op == u"rewrite") {
            QVERIFY(SheetEdit::rewrite(sheet, at, f));
            QVERIFY(LineListReference::rewrite(lines, at, f));
        } else if (op == u"rewriteTexts") {
            QVERIFY(SheetEdit::rewriteTexts(sheet, at, f));
            QVERIFY(LineListReference::rewriteTexts(lines, at, f));
        } else if (op == u"remove") {
            QVERIFY(SheetEdit::remove(sheet, at));
            QVERIFY(LineListReference::remove(lines, at));
        } else {
            SheetEdit::append(sheet, f);
            LineListReference::append(lines, f);
        }
        QCOMPARE(sheet.lines(), lines);
        QCOMPARE(sheet, Sheet::fromLines(lines));
    }

    void balanceBeforeOnASheet()
    {
        SheetBuilder b;
        b.add("01/01/2024", "10", "3").add("02/01/2024", "0", "5");
        Sheet sheet = Sheet::fromLines(b.lines);
        sheet.setBalance(0, Amount::fromInt(90));
        QCOMPARE(SheetEdit::balanceBefore(sheet, 0), Amount::fromInt(97));
        QCOMPARE(SheetEdit::balanceBefore(sheet, 1), Amount::fromInt(90));
        QCOMPARE(SheetEdit::balanceBefore(sheet, 2), Amount::read(u"-2"));
        QCOMPARE(SheetEdit::balanceBefore(Sheet(), 0), Amount());
    }
};

QTEST_GUILESS_MAIN(TestSheetEdit)
#include "tst_sheetedit.moc"
