/*
 * Drives the statements window with simulated mouse and key events and reads back what its widgets
 * show. Each test builds the same two accounts, puts a main window over the logic object, runs a
 * menu command to bring up FrmEtat, then finds the controls by object name, so renaming a control
 * breaks the tests. The expected amounts follow from the sheets of the fixture: a change to one of
 * its lines shifts the totals, the budget and the bar widths together.
 */
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"
#include "ui/widgets/statements/BalancesGraphView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// CCP comes to 300.00 - 40.00 = 260.00 and Livret to 140.00, together 400.00. The 40.00 is spent
// under "Loyer", one of the two labels in Libell.dat, so the budget tests have a label with an
// amount to pick.
struct Fixture : GeneFixture
{
    Fixture()
    {
        accounts({"CCP", "Livret"}, "CCP");
        folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"Loyer", "EDF"});
        SheetBuilder a, b;
        a.add("01/12/2026", "0", "300.00").add("05/12/2026", "40.00", "0", "Loyer");
        b.add("01/12/2026", "0", "140.00");
        sheet("CCP", a.lines);
        sheet("Livret", b.lines);
        // The account list, the labels and both sheets are written before this point; loading
        // comes after them, and CCP is opened last as the current account.
        book.loadAccounts();
        open("CCP");
    }
};

// Presses and releases the left button on the toolbar control named after the tool's number,
// "Imgs(6)" for 6. A null result means that no control has that name and nothing was clicked; a
// caller that needs the click to have happened has to check it.
QWidget *clickTool(QMainWindow *window, int tool)
{
    auto *w = window->findChild<QWidget *>(QStringLiteral("Imgs(%1)").arg(tool));
    if (w) {
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }
    return w;
}

} // namespace

// The statements window on screen: it opens from the main window, shows the panel its logic
// says, and the user's clicks on the lists reach the logic.
class TestFrmEtatView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuToolbarAndNames()
    {
        Fixture f;
        // Declared after the fixture, so it is destroyed before the logic object it was built on.
        FrmGeneView gene(*f.gene);
        f.run(QStringLiteral("MnuEtat"));
        auto *window = gene.findChild<QMainWindow *>(QStringLiteral("FrmEtat"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Etats"));
        const QList<QAction *> bar = window->menuBar()->actions();
        QCOMPARE(bar.size(), 1);
        QCOMPARE(bar[0]->text(), QStringLiteral("&Fichier"));
        QStringList items;
        for (const QAction *a : bar[0]->menu()->actions())
            items.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"&Budget", "&Grahique", "&Notes", "&Totaux", "-", "&Imprimer",
                                     "&Fermer"}));
        // Opened by MnuEtat, the window starts with these three panels hidden; MnuBudget, used
        // further down, opens it straight on Frame2.
        for (const char *panel : {"Frame1", "Frame2", "Frame4"})
            QVERIFY(!window->findChild<QWidget *>(panel)->isVisible());
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("Imgs(6)")));

        // Every control that takes the focus says what it is, in each panel.
        for (int tool : {FrmEtat::TotalsTool, FrmEtat::BudgetTool, FrmEtat::GraphTool}) {
            QVERIFY(clickTool(window, tool));
            // A widget counts as visible only when its parents are too, so the controls of hidden
            // panels are passed over and each turn of the outer loop checks the panel just opened.
            for (QWidget *w : window->findChildren<QWidget *>()) {
                if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus ||
                    qobject_cast<QMenuBar *>(w) || w->parent() == nullptr)
                    continue;
                // The name is looked for in three places in turn: the accessible name, the caption
                // of a button, then the text of a label whose buddy is the control. When all three
                // are blank the failure message gives the object name.
                QString name = w->accessibleName();
                if (name.isEmpty())
                    if (auto *b = qobject_cast<QAbstractButton *>(w))
                        name = b->text();
                if (name.isEmpty())
                    for (QLabel *l : window->findChildren<QLabel *>())
                        if (l->buddy() == w)
                            name = l->text();
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName()));
            }
        }
        // The close box forgets the window.
        window->close();
        QVERIFY(!window->isVisible() && !f.gene->etat.visible);
    }

    void totalsSelectionIsMirrored()
    {
        Fixture f;
        FrmGeneView gene(*f.gene);
        f.run(QStringLiteral("MnuEtat"));
        auto *window = gene.findChild<QMainWindow *>(QStringLiteral("FrmEtat"));
        clickTool(window, FrmEtat::TotalsTool);
        QVERIFY(window->findChild<QWidget *>(QStringLiteral("Frame1"))->isVisible());
        QListWidget *columns[3];
        for (int c = 0; c < 3; ++c) {
            columns[c] = window->findChild<QListWidget *>(QStringLiteral("Listing(%1)").arg(c));
            // One row for each account, CCP first and Livret second, in all three columns.
            QCOMPARE(columns[c]->count(), 2);
        }
        // Amounts are padded on the left to 12 characters, so the spaces are part of the
        // comparison. The label below holds the general total, 260.00 + 140.00 = 400.00, without
        // padding.
        QCOMPARE(columns[1]->item(0)->text(), QStringLiteral("      260.00"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Labetat(0)"))->text(),
                 QStringLiteral("400.00"));
        auto *partiel = window->findChild<QPushButton *>(QStringLiteral("CmdPartiel"));
        // With no row picked there is nothing to add up, so the partial total cannot be asked for.
        QVERIFY(!partiel->isEnabled());
        // Row 2 picked in the equivalent column: picked in all three.
        QTest::mouseClick(columns[2]->viewport(), Qt::LeftButton, {},
                          columns[2]->visualItemRect(columns[2]->item(1)).center());
        for (QListWidget *c : columns)
            QVERIFY(c->item(1)->isSelected() && !c->item(0)->isSelected());
        QVERIFY(partiel->isEnabled());
        // The partial total takes the picked rows only: Livret alone gives 140.00 out of 400.00.
        // Once it is worked out the button goes off again.
        QTest::mouseClick(partiel, Qt::LeftButton);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Labetat(2)"))->text(),
                 QStringLiteral("140.00"));
        QVERIFY(!partiel->isEnabled());
        // Clicked again in the name column: unpicked everywhere.
        QTest::mouseClick(columns[0]->viewport(), Qt::LeftButton, {},
                          columns[0]->visualItemRect(columns[0]->item(1)).center());
        for (QListWidget *c : columns)
            QVERIFY(!c->item(1)->isSelected());
    }

    void budgetPickAndRemove()
    {
        Fixture f;
        FrmGeneView gene(*f.gene);
        f.run(QStringLiteral("MnuBudget"));
        auto *window = gene.findChild<QMainWindow *>(QStringLiteral("FrmEtat"));
        QVERIFY(window->findChild<QWidget *>(QStringLiteral("Frame2"))->isVisible());
        QVERIFY(window->findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked());
        auto *months = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
        // The number of months the budget is spread over; the monthly average checked below
        // depends on it.
        QCOMPARE(months->text(), QStringLiteral("12"));
        auto *selection = window->findChild<QListWidget *>(QStringLiteral("ListCategories(0)"));
        // The two labels of Libell.dat, "Loyer" on row 0.
        QCOMPARE(selection->count(), 2);
        QTest::mouseClick(selection->viewport(), Qt::LeftButton, {},
                          selection->visualItemRect(selection->item(0)).center());
        auto *retained = window->findChild<QListWidget *>(QStringLiteral("ListCategories(5)"));
        // A single pick gives four rows: three stand ahead of the label's own line, which is why
        // row 3 is the one read here and taken out below.
        QCOMPARE(retained->count(), 4);
        QCOMPARE(retained->item(3)->text(), QStringLiteral("Loyer                    40.00"));
        // The monthly average: 40.00 over 12 months is 3.33 to the cent.
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("labtout"))->text(),
                 QStringLiteral("3.33"));
        // Worked out once, while the line is still there: the double-click removes it, and item(3)
        // would then be null.
        const QPoint line = retained->visualItemRect(retained->item(3)).center();
        QTest::mouseClick(retained->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseDClick(retained->viewport(), Qt::LeftButton, {}, line);
        QCOMPARE(retained->count(), 3);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("LabTotal"))->text(),
                 QStringLiteral("0.00"));
        // "Par Catégorie" empties the list and shows the categories (none here).
        QTest::mouseClick(window->findChild<QRadioButton *>(QStringLiteral("Option4")),
                          Qt::LeftButton);
        QCOMPARE(f.gene->etat.mode(), Budget::Mode::ByCategory);
        QCOMPARE(selection->count(), 0);
        QCOMPARE(retained->count(), 0);
    }

    // Without a mouse: the arrows choose a label, Enter picks it (the arrows alone would start
    // a computation on every label passed over), Delete takes a retained line back out.
    void budgetPickAndRemoveFromTheKeyboard()
    {
        Fixture f;
        FrmGeneView gene(*f.gene);
        f.run(QStringLiteral("MnuBudget"));
        auto *window = gene.findChild<QMainWindow *>(QStringLiteral("FrmEtat"));
        auto *selection = window->findChild<QListWidget *>(QStringLiteral("ListCategories(0)"));
        auto *retained = window->findChild<QListWidget *>(QStringLiteral("ListCategories(5)"));
        selection->setFocus();
        // Starting on row 1 gives the Up key a row to move to, and it lands on "Loyer".
        selection->setCurrentRow(1);
        QTest::keyClick(selection, Qt::Key_Up);
        // Neither making a row current nor moving with the arrow has picked anything yet.
        QCOMPARE(retained->count(), 0);
        QTest::keyClick(selection, Qt::Key_Return);
        QCOMPARE(retained->count(), 4);
        QCOMPARE(retained->item(3)->text(), QStringLiteral("Loyer                    40.00"));
        retained->setFocus();
        retained->setCurrentRow(3);
        QTest::keyClick(retained, Qt::Key_Delete);
        // The same end as with the mouse: the three leading rows stay and the total is back to
        // zero.
        QCOMPARE(retained->count(), 3);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("LabTotal"))->text(),
                 QStringLiteral("0.00"));
    }

    void graphBarsFollowTheLogic()
    {
        Fixture f;
        FrmGeneView gene(*f.gene);
        f.run(QStringLiteral("MnuEtat"));
        auto *window = gene.findChild<QMainWindow *>(QStringLiteral("FrmEtat"));
        clickTool(window, FrmEtat::GraphTool);
        auto *graph = window->findChild<BalancesGraphView *>(QStringLiteral("Frame14"));
        QVERIFY(graph && graph->isVisible());
        // 260 of 400: 3049 twips; 140: 1642 twips, at 15 twips a pixel.
        QCOMPARE(graph->barRect(0).width(), 3049 / 15);
        // The integer division drops the part of a pixel: 3049 / 15 is 203, 1642 / 15 is 109, and
        // the left edge below, 1920 / 15, is 128.
        QCOMPARE(graph->barRect(1).width(), 1642 / 15);
        QCOMPARE(graph->barRect(0).left(), 1920 / 15);
        QVERIFY(graph->barRect(0).top() > graph->barRect(1).top()); // row 0 at the bottom
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command3")),
                          Qt::LeftButton);
        QVERIFY(!graph->isVisible());
        // Putting the panel away also resets the bars: the width falls from 203 to 1, not to 0.
        QCOMPARE(graph->barRect(0).width(), 1);
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The .moc include after it is needed because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestFrmEtatView)
#include "tst_frmetatview.moc"
