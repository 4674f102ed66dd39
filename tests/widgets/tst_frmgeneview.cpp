/*
 * Tests the main window over a real logic object and account files written by the fixture. The
 * usual order is to write the accounts and sheets, build the view, then call load(), after which
 * the view must show what the logic holds. From there a test acts either on the logic, to see the
 * widgets follow, or on the widgets, to see the logic and the files follow. The last tests cover
 * what outlives a run, the window's place in Options.ini, and the help key.
 */
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenuBar>
#include <QTest>

// Each slot builds its own fixture and then its view, in that order, so that the view is destroyed
// first and never outlasts the logic it was given.
class TestFrmGeneView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheSheetAndResult()
    {
        GeneFixture f;
        SheetBuilder b;
        // 300 debits of 1 and no credit give the -300.00 expected below, and enough rows to tell
        // the last one from the first.
        for (int i = 0; i < 300; ++i)
            b.add("01/01/2024", "1", "0");
        f.accounts({"A", "B"}, "A");
        f.sheet("A", b.lines);
        FrmGeneView view(*f.gene);
        f.gene->load();
        view.show();
        auto *list = view.findChild<QListView *>(QStringLiteral("List1"));
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 300);
        // The sheet opens on its last line, row 299 of 300, not on the first.
        QCOMPARE(list->currentIndex().row(), 299);
        auto *result = view.findChild<QLabel *>(QStringLiteral("LabResultat"));
        QCOMPARE(result->text(), QStringLiteral("-300.00"));
        // A negative result is told by its colour as well as its sign.
        QVERIFY(result->styleSheet().contains(QStringLiteral("red")));
        QCOMPARE(view.windowTitle(), f.gene->caption);
        auto *chooser = view.findChild<QComboBox *>(QStringLiteral("listconte"));
        QCOMPARE(chooser->count(), 2);
        QCOMPARE(chooser->currentText(), QStringLiteral("A"));
    }

    void everyLineShowsWhole()
    {
        // A last line without a category must not cut the categories of the lines above it.
        GeneFixture f;
        SheetBuilder b;
        // The first line is the long one, with a category; the second has none and is shorter.
        // Sizing the rows on the last line alone would fail the check on row 0.
        b.add("01/01/2024", "0", "100", "Report", "E", "Alimentation maison")
            .add("02/01/2024", "5", "0");
        f.accounts({"A"}, "A");
        f.sheet("A", b.lines);
        FrmGeneView view(*f.gene);
        f.gene->load();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *list = view.findChild<QListView *>(QStringLiteral("List1"));
        // Measured in the list's own font, so the check holds whatever font the platform supplies.
        const int needed = list->fontMetrics().horizontalAdvance(b.lines.first());
        QVERIFY(list->visualRect(list->model()->index(0, 0)).width() > needed);
    }

    void sheetViewFollowsTheLogic()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "5");
        f.accounts({"A"}, "A");
        f.sheet("A", b.lines);
        FrmGeneView view(*f.gene);
        f.gene->load();
        view.show();
        auto *frame1 = view.findChild<QWidget *>(QStringLiteral("Frame1"));
        QVERIFY(frame1->isVisible());
        // After an account is deleted the sheet view goes until an account is opened.
        f.gene->setSheetVisible(false);
        QVERIFY(!frame1->isVisible());
        // Opening the same account again is enough to bring the sheet back.
        f.open("A");
        QVERIFY(frame1->isVisible());
    }

    // Deleting an account hides the sheet view; the toolbar strip stays at the top, as high
    // as before.
    void toolbarStaysAtTheTopWithoutTheSheet()
    {
        GeneFixture f;
        f.accounts({"A", "B"}, "A");
        f.sheet("A", {"x"});
        f.sheet("B", {"x"});
        FrmGeneView view(*f.gene);
        f.gene->load();
        view.resize(1000, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *strip = view.findChild<QWidget *>(QStringLiteral("Picture1"));
        // Taken once the window is exposed; before that the layout may not have its final
        // geometry.
        const QRect before = strip->geometry();

        QVERIFY(f.run(QStringLiteral("MnuSupCompte")));
        // The answer to the confirmation is queued before the command that asks for it, because
        // the question is answered from the fake dialogs and no user is there to reply.
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->accountPanel.cmdSupConte();
        // The current account, A, is the one deleted; B stays in the list but is not opened, which
        // leaves the sheet hidden.
        QCOMPARE(f.book.accounts().names, QStringList{"B"});
        QVERIFY(!view.findChild<QWidget *>(QStringLiteral("Frame1"))->isVisible());
        // Hiding a widget only posts a request for a new layout. Activating it here applies the
        // change at once; otherwise the strip could be compared before it had any chance to move.
        view.centralWidget()->layout()->activate();
        QCOMPARE(strip->geometry(), before);
    }

    void choosingAnAccountOpensIt()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "5");
        f.accounts({"A", "B"}, "A");
        f.sheet("B", b.lines);
        FrmGeneView view(*f.gene);
        f.gene->load();
        auto *chooser = view.findChild<QComboBox *>(QStringLiteral("listconte"));
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand on the next line.
        chooser->setCurrentIndex(1);
        Q_EMIT chooser->activated(1);
        QCOMPARE(f.book.account(), QStringLiteral("B"));
        // The result is that of B's single credit, which shows that the sheet was loaded and not
        // just the name changed.
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("LabResultat"))->text(),
                 QStringLiteral("5.00"));
    }

    void ctrlHSortsTheSheet()
    {
        GeneFixture f;
        SheetBuilder b;
        // Written out of order, 01, 10, 05, so that sorting has something to move.
        b.add("01/01/2024", "0", "100").add("10/01/2024", "30", "0").add("05/01/2024", "20", "0");
        f.accounts({"A"}, "A");
        f.sheet("A", b.lines);
        FrmGeneView view(*f.gene);
        f.gene->load();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::keyClick(&view, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(f.gene->mnuChronoChecked);
        // The sort reaches the file: its second line, which began with 10/01/2024, now begins with
        // 05/01/2024. A line starts with its date, ten characters long.
        QCOMPARE(f.fileLines("A").at(1).left(10), QStringLiteral("05/01/2024"));
        auto *menu = view.menuBar()->findChild<QMenu *>(QStringLiteral("MnuAffichage"));
        QVERIFY(menu->actions().first()->isChecked());
    }

    // The window comes back where it stood at the last quit, in the program's own options
    // file; the settings file is left alone.
    void placeIsKeptForTheNextStart()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        const QRect where(50, 60, 700, 500);
        {
            // The inner block destroys this view before the second start is played.
            FrmGeneView view(*f.gene);
            view.placeOnScreen();
            view.setGeometry(where);
            // Lets the pending move and resize events through before the place is saved.
            QTest::qWait(10);
            // Straight to the end: no backup window in between.
            f.gene->setSaveOnExit(false);
            f.gene->quit();
        }
        QVERIFY(f.folder.exists(QStringLiteral("Options.ini")));
        // The number of lines is unchanged, so nothing was appended to the settings.
        QVERIFY(f.folder.readLines(QStringLiteral("REruz.ini")).size() == Settings::LineCount);
        GeneFixture next;
        // The second fixture has a folder of its own and receives this one file, so the size can
        // come back from nowhere else.
        next.folder.writeBytes(QStringLiteral("Options.ini"),
                               f.folder.readBytes(QStringLiteral("Options.ini")));
        FrmGeneView view(*next.gene);
        view.placeOnScreen();
        // Only the size is compared; the position is left out.
        QCOMPARE(view.geometry().size(), where.size());
    }

    // A start that ends before the window came up (a wrong access code) writes no place:
    // the next start comes up where the last real quit left it.
    void aStartEndedBeforeTheWindowShowedKeepsThePlace()
    {
        GeneFixture f;
        const QByteArray kept(
            "FenetrePrincipale=AdnQywADAAAAAAAyAAAAPAAAAvEAAAIvAAAAMgAAADwAAALx\r\n");
        f.folder.writeBytes(QStringLiteral("Options.ini"), kept);
        {
            // The view is built but neither placed nor shown, and the program ends straight away.
            FrmGeneView view(*f.gene);
            f.gene->endProgram();
        }
        // Compared byte for byte: a rewrite with another place would show here.
        QCOMPARE(f.folder.readBytes(QStringLiteral("Options.ini")), kept);
        GeneFixture first;
        {
            FrmGeneView view(*first.gene);
            first.gene->endProgram();
        }
        // With no file to begin with, none is created either.
        QVERIFY(!first.folder.exists(QStringLiteral("Options.ini")));
    }

    void f1OpensTheHelpWhereverTheFocusIs()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        view.show();
        // Key focus goes to the active window, so the test waits for it before using the field.
        QVERIFY(QTest::qWaitForWindowActive(&view));
        auto *debit = view.findChild<QWidget *>(QStringLiteral("TxtSaisie(3)"));
        debit->setFocus();
        QTest::keyClick(debit, Qt::Key_F1);
        // The key is sent to an entry field, yet the main help topic is asked for, and exactly
        // once.
        QCOMPARE(f.fakes.help.topics, QList<int>{100});
    }
};

QTEST_MAIN(TestFrmGeneView)
#include "tst_frmgeneview.moc"
