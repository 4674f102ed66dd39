/*
 * Drives the main window with mouse and keyboard through a multi-account reconciliation, and
 * checks both the widgets and the sheets on file. A fixture holds the accounts and the form behind
 * the window; the view is built over that form, shown and made active, and only then is the
 * program loaded. Button 10 opens the account chooser, whose confirmation leads to the panel of
 * lines and the statement field. Widgets are found by object name, so renaming one breaks these
 * tests.
 */
#include "ledger/LedgerLine.h"
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The events go to the viewport, which is where an item view receives its mouse input and whose
// coordinates visualRect() uses. The row has to be in sight, as nothing scrolls to it. A double
// click is preceded by a plain one, so the row is already current when it comes.
void click(QAbstractItemView *list, int row, bool twice = false)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// The chooser and the multi-account panel on screen, as a new user goes through them: two
// accounts picked with the mouse, a line ticked by double-click and one by Ctrl+P, the
// statement typed and Enter, then the consolidation.
class TestReconciliationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reconcileTwoAccounts()
    {
        GeneFixture f;
        // The amounts are chosen to balance: 100 in, less 10 on Courant and 7 on Visa(CO), leaves
        // the 83 typed later as the statement. The first line already bears the letter E, so it
        // counts in the balance but is not offered for ticking.
        const QStringList courant = SheetBuilder()
                                        .add("01/01/2024", "0", "100", "Report", "E")
                                        .add("02/01/2024", "10", "0", "Essence")
                                        .lines;
        const QStringList visa = SheetBuilder().add("04/01/2024", "7", "0", "Cinema").lines;
        f.accounts({"Courant", "Visa(CO)"}, "Courant");
        f.sheet("Courant", courant);
        f.sheet("Visa(CO)", visa);
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();

        QVERIFY(f.button(10));
        auto *chooser = view.findChild<QWidget *>(QStringLiteral("Frame9"));
        auto *accounts = view.findChild<QListWidget *>(QStringLiteral("ListMulti(0)"));
        QVERIFY(chooser->isVisible());
        // Two plain clicks, without Ctrl, select both accounts: each click flips its own row and
        // leaves the other as it was.
        click(accounts, 0);
        click(accounts, 1);
        QCOMPARE(accounts->selectedItems().size(), 2);
        view.findChild<QPushButton *>(QStringLiteral("CmdOkMulti"))->click();
        QVERIFY(!chooser->isVisible());
        auto *lines = view.findChild<QListView *>(QStringLiteral("ListPointMulti"));
        QVERIFY(lines->isVisible());
        QCOMPARE(lines->font().family(), QStringLiteral("Liberation Mono"));
        // Three lines exist in the two sheets, and the one marked E is left out: Essence and
        // Cinema remain.
        QCOMPARE(lines->model()->rowCount(), 2);
        QCOMPARE(view.windowTitle(), QStringLiteral("Sélection Multiple : 2 Ecritures"));

        click(lines, 0, true);
        lines->setFocus();
        // Ctrl+P acts on the current row, so the list needs the focus and Down must move from the
        // row just double-clicked to the second.
        QTest::keyClick(lines, Qt::Key_Down);
        QTest::keyClick(lines, Qt::Key_P, Qt::ControlModifier);
        // Ticks reach the sheets at once, before any consolidation. Essence is at index 1 of its
        // file because the line marked E comes first, although it is row 0 on screen.
        QCOMPARE(f.fileLines("Courant").at(1), Ledger::withMarkLetter(courant[1], u'P'));
        QCOMPARE(f.fileLines("Visa(CO)").at(0), Ledger::withMarkLetter(visa[0], u'P'));
        QVERIFY(lines->model()->index(1, 0).data().toString().at(75) == u'P');

        auto *statement = view.findChild<QLineEdit *>(QStringLiteral("TxtReleve"));
        // Tab must go from the lines to the statement, and further down from the statement to the
        // balance button, so the whole reconciliation can be done from the keyboard.
        QTest::keyClick(lines, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), statement);
        statement->selectAll();
        QTest::keyClicks(statement, QStringLiteral("83"));
        // Enter runs the check: 83 is rewritten as 83.00 and, as it equals 100 - 10 - 7, the sign
        // of balance appears.
        QTest::keyClick(statement, Qt::Key_Return);
        QCOMPARE(statement->text(), QStringLiteral("83.00"));
        QVERIFY(view.findChild<QWidget *>(QStringLiteral("Equilibre"))->isVisible());
        QTest::keyClick(statement, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 view.findChild<QToolButton *>(QStringLiteral("CmdBalance")));
        auto *consolider = view.findChild<QPushButton *>(QStringLiteral("CmdConsolider"));
        QVERIFY(consolider->isEnabled());
        consolider->click();
        QVERIFY(!lines->isVisible());
        // Consolidation turns the P of each ticked line into E in both files, closes the panel and
        // gives the window its usual title back.
        QCOMPARE(f.fileLines("Courant").at(1), Ledger::withMarkLetter(courant[1], u'E'));
        QCOMPARE(f.fileLines("Visa(CO)").at(0), Ledger::withMarkLetter(visa[0], u'E'));
        QCOMPARE(view.windowTitle(), FrmGene::title());
    }

    // Space right after the chooser opens flips the first account, whatever row was current
    // when it was last put away.
    void everyOpeningStartsAtTheFirstRow()
    {
        GeneFixture f;
        f.accounts({"Courant", "Livret", "Visa(CO)"}, "Courant");
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();
        auto *accounts = view.findChild<QListWidget *>(QStringLiteral("ListMulti(0)"));

        QVERIFY(f.button(10));
        // Leaves the third account both selected and current before closing. Were the current row
        // kept, Space would flip Visa(CO); were the selection kept, two accounts would be selected
        // at the end instead of one.
        click(accounts, 2);
        QCOMPARE(accounts->currentRow(), 2);
        view.findChild<QPushButton *>(QStringLiteral("CmdFermerMulti"))->click();
        QVERIFY(f.button(10));
        QCOMPARE(QApplication::focusWidget(), accounts);
        QTest::keyClick(accounts, Qt::Key_Space);
        QCOMPARE(accounts->selectedItems().size(), 1);
        QCOMPARE(accounts->selectedItems().first()->text(), QStringLiteral("Courant"));
    }

    // The check rewrites the statement's balance with two decimals, whole, however long; what
    // the user types stays within ten characters.
    void statementIsRewrittenWhole()
    {
        GeneFixture f;
        f.accounts({"Courant"}, "Courant");
        f.sheet("Courant", SheetBuilder().add("01/01/2024", "0", "100", "Report").lines);
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();
        QVERIFY(f.button(10));
        click(view.findChild<QListWidget *>(QStringLiteral("ListMulti(0)")), 0);
        view.findChild<QPushButton *>(QStringLiteral("CmdOkMulti"))->click();
        auto *statement = view.findChild<QLineEdit *>(QStringLiteral("TxtReleve"));
        statement->setFocus();
        statement->selectAll();
        // Eight characters are typed and the check makes eleven of them, one more than typing
        // allows. A limit applied to the rewritten text as well would cut its last zero.
        QTest::keyClicks(statement, QStringLiteral("-1234567"));
        QTest::keyClick(statement, Qt::Key_Return);
        QCOMPARE(statement->text(), QStringLiteral("-1234567.00"));
        QCOMPARE(f.gene->frame11.txtReleve, QStringLiteral("-1234567.00"));
        // Two deletions leave "-1234567.", nine characters, so of the three digits typed next only
        // the 7 fits.
        QTest::keyClick(statement, Qt::Key_Backspace);
        QTest::keyClick(statement, Qt::Key_Backspace);
        QTest::keyClicks(statement, QStringLiteral("789"));
        QCOMPARE(statement->text(), QStringLiteral("-1234567.7"));
        statement->selectAll();
        // Typing replaces the selected text, and the limit holds from the start: ten of the twelve
        // digits stay. The form's own copy follows without Enter being pressed.
        QTest::keyClicks(statement, QStringLiteral("123456789012"));
        QCOMPARE(statement->text(), QStringLiteral("1234567890"));
        QCOMPARE(f.gene->frame11.txtReleve, QStringLiteral("1234567890"));
    }
};

QTEST_MAIN(TestReconciliationView)
#include "tst_reconciliationview.moc"
