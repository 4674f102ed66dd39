/*
 * Checks the planned-operations window from both sides: keys and clicks go in through the widgets,
 * and the results are read from the widgets, the logic object or the file of planned operations.
 * Each test prepares the fixture, builds the main window over it, opens frmfutur and looks its
 * controls up by name. Lines planned in advance are given to the fixture before the window opens.
 * An operation is either typed and saved, or picked from the list into the same entry boxes, and
 * picking is what allows it to be executed.
 */
#include "support/FuturFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// A menu as the user reads it: captions, "-" for a separator, shortcuts after a tab.
QStringList entries(const QList<QAction *> &actions)
{
    // Captions are kept as they are, "&" and trailing spaces included, so the lists compared below
    // must carry them too. "Supprimer une Opération" with Shift+Del comes out as one string with a
    // tab in the middle.
    QStringList out;
    for (const QAction *a : actions) {
        QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (!a->shortcut().isEmpty())
            text += u'\t' + a->shortcut().toString();
        out.append(text);
    }
    return out;
}

} // namespace

// The planned-operations window on screen: it shows and hides with the logic, typing and
// clicks reach it, its menus and toolbar are those of its own table, and its close box is
// "Fermer".
class TestFrmFuturView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createFromTheKeyboard()
    {
        FuturFixture f;
        FrmGeneView gene(*f.gene);
        f.run(QStringLiteral("MnuFutur"));
        auto *window = gene.findChild<QWidget *>(QStringLiteral("frmfutur"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Opérations futures"));

        auto *date = window->findChild<QLineEdit *>(QStringLiteral("Txtfutur(0)"));
        // Selecting everything first makes the typed date replace the one already in the box
        // instead of adding to it.
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("1a5/01/2027")); // the letter is refused
        QCOMPARE(date->text(), QStringLiteral("15/01/2027"));
        auto *label = window->findChild<QComboBox *>(QStringLiteral("Combfutur(1)"));
        QTest::keyClicks(label->lineEdit(), QStringLiteral("Lo")); // no completion
        QCOMPARE(label->currentText(), QStringLiteral("Lo"));
        auto *debit = window->findChild<QLineEdit *>(QStringLiteral("Txtfutur(3)"));
        // The click moves the focus into the amount box, as a user would; the text is then
        // selected so that typing replaces it.
        QTest::mouseClick(debit, Qt::LeftButton);
        debit->selectAll();
        QTest::keyClicks(debit, QStringLiteral("84.5"));
        // The converted amount is there right after the last key, without leaving the box or
        // saving.
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Txteuro(3)"))->text(),
                 QStringLiteral("12.91"));
        auto *account = window->findChild<QComboBox *>(QStringLiteral("Combfutur(3)"));
        QCOMPARE(account->count(), 2);
        // The first of the two accounts is CCP, as the saved line shows.
        account->setCurrentIndex(0);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CmdSavFutur")),
                          Qt::LeftButton);
        // What reaches the file is completed on the way: "84.5" becomes "84.50", the untouched
        // credit "0.00", and the period is "Mensuel" though nobody chose it. The label stays "Lo"
        // as typed.
        QCOMPARE(f.plannedFile(),
                 QStringList{f.op("15/01/2027", "Mensuel", "Lo", "84.50", "0.00", "CCP", {})});
        auto *list = window->findChild<QListView *>(QStringLiteral("Listfutur"));
        QCOMPARE(list->model()->rowCount(), 1);
        // Saving also resets the entry: the date goes from 15/01/2027 back to 20/12/2026.
        QCOMPARE(date->text(), QStringLiteral("20/12/2026"));
    }

    // The menu bar and the toolbar as the window has always had them.
    void menusAndToolbar()
    {
        FuturFixture f;
        FrmGeneView gene(*f.gene);
        f.run(QStringLiteral("MnuFutur"));
        auto *window = gene.findChild<QMainWindow *>(QStringLiteral("frmfutur"));
        QVERIFY(window);
        const QList<QAction *> bar = window->menuBar()->actions();
        // The spaces before "?" belong to the caption. That last entry is a plain command with no
        // menu under it, as checked further down.
        QCOMPARE(entries(bar), (QStringList{"Fichier", "Edition", "&Options", "     ?"}));
        QCOMPARE(entries(bar[0]->menu()->actions()), (QStringList{"Mise à Jour", "-", "Fermer"}));
        QCOMPARE(
            entries(bar[1]->menu()->actions()),
            (QStringList{"Nouvelle Opération", "Enregistrer nouvelle Op.", "Modifier une Opération",
                         "Supprimer une Opération\tShift+Del", "Exécuter une Opération "}));
        QCOMPARE(entries(bar[2]->menu()->actions()), QStringList{"Anticipation des Op.Futures"});
        QVERIFY(!bar[3]->menu());
        // Nothing picked: nothing to execute, from the menu or the toolbar.
        QAction *execute = bar[1]->menu()->actions().last();
        // Picking a line of the list is what turns this command on, as the double-click and Enter
        // tests show.
        QVERIFY(!execute->isEnabled());

        QStringList tools;
        for (int t = 0; t < FrmFutur::ToolCount; ++t) {
            auto *tool = window->findChild<QWidget *>(QStringLiteral("CmdFutur(%1)").arg(t));
            QVERIFY2(tool, qPrintable(QString::number(t)));
            // The tools are of two kinds: push buttons carry their caption as text, the others are
            // known by their accessible name alone. " (off)" marks a disabled one of the second
            // kind, so the list pins the state as well as the name.
            if (auto *button = qobject_cast<QPushButton *>(tool))
                tools.append(button->text());
            else
                tools.append(tool->accessibleName() + (tool->isEnabled() ? "" : " (off)"));
            // Each tool has to stand to the right of the one before, so the numbering is also the
            // order on screen.
            if (t > 0) {
                auto *before =
                    window->findChild<QWidget *>(QStringLiteral("CmdFutur(%1)").arg(t - 1));
                QVERIFY(before->x() < tool->x());
            }
        }
        QCOMPARE(
            tools,
            (QStringList{"Calendrier", "Ajouter une Opération Future", "Retour Feuille de comptes",
                         "Exécuter l'opération sélectionnée (off)", "Enregistrer", "Notes",
                         "Calculatrice", "Supprimer une opération", "Quitter"}));

        // The tip of a tool comes 500 ms after the pointer, under the strip.
        auto *add = window->findChild<QWidget *>(QStringLiteral("CmdFutur(1)"));
        auto *tip = window->findChild<QLabel *>(QStringLiteral("Txttool1"));
        // The move is sent straight to the tool, with no button down, so the test does not depend
        // on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), add->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(add, &move);
        QCOMPARE(tip->text(), QStringLiteral("Ajouter une Opération Future"));
        // The text is set at once but the tip stays hidden until the delay is over. The wait that
        // follows allows up to 10 seconds, so a slow machine does not fail the test, and it ends
        // as soon as the tip shows.
        QVERIFY(!tip->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 10000);
        auto *strip = window->findChild<QWidget *>(QStringLiteral("Picture1"));
        // The position of the tool is relative to its own parent, so it is mapped to the central
        // widget before being compared with that of the tip.
        QCOMPARE(tip->x(), add->mapTo(window->centralWidget(), QPoint(0, 0)).x());
        QVERIFY(tip->y() > strip->geometry().bottom());

        // A click on a tool runs its command: the entry panel reset for a new operation.
        f.futur.txtfutur[FrmFutur::DebitBox] = QStringLiteral("12");
        QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(3, 3));
        // Only the loss of the old "12" is checked, not the value that takes its place.
        QVERIFY(f.futur.txtfutur[FrmFutur::DebitBox] != QStringLiteral("12"));
    }

    void doubleClickPicksAndCloseBoxCloses()
    {
        FuturFixture f;
        // Written before the window opens, so that the list has its line from the start.
        f.planned({f.op("15/01/2027", "Annuel", "Loyer", "84.50", "0.00", "CCP", {})});
        FrmGeneView gene(*f.gene);
        f.gene->futur.open();
        auto *window = gene.findChild<QWidget *>(QStringLiteral("frmfutur"));
        // The row's rectangle is used for the clicks, so the window has to be on screen and laid
        // out first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *list = window->findChild<QListView *>(QStringLiteral("Listfutur"));
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // The double-click copies the line into the entry boxes: period, then debit, both as they
        // stand in the file.
        QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("Combfutur(0)"))->currentText(),
                 QStringLiteral("Annuel"));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Txtfutur(3)"))->text(),
                 QStringLiteral("84.50"));
        QVERIFY(f.futur.executeEnabled());
        QVERIFY(!f.futur.entryChanged); // filling the boxes is no typing
        window->close();
        QVERIFY(!window->isVisible());
        // Closing does more than hide the window: the logic no longer counts it as loaded.
        QVERIFY(!f.futur.loaded);
    }

    // Without a mouse, Enter on the current line is the double-click: it picks the line, and
    // with it come "Modifier", "Supprimer" and "Exécuter".
    void enterPicksTheCurrentLine()
    {
        FuturFixture f;
        // Two lines that differ in period, label and amount, so the boxes tell which one was
        // picked.
        f.planned({f.op("15/01/2027", "Annuel", "Loyer", "84.50", "0.00", "CCP", {}),
                   f.op("20/02/2027", "Mensuel", "EDF", "40.00", "0.00", "CCP", {})});
        FrmGeneView gene(*f.gene);
        f.gene->futur.open();
        auto *window = gene.findChild<QWidget *>(QStringLiteral("frmfutur"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *list = window->findChild<QListView *>(QStringLiteral("Listfutur"));
        list->setFocus();
        // Down then moves from row 0 to row 1, "EDF"; a pick that took the first line whatever the
        // current one would show "Loyer".
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        // Moving the current line is not a pick, so there is still nothing to execute.
        QVERIFY(!f.futur.executeEnabled());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("Combfutur(1)"))->currentText(),
                 QStringLiteral("EDF"));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Txtfutur(3)"))->text(),
                 QStringLiteral("40.00"));
        QVERIFY(f.futur.executeEnabled());
    }
};

QTEST_MAIN(TestFrmFuturView)
#include "tst_frmfuturview.moc"
