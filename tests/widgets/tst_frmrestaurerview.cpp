/*
 * Takes one copy of an account file, lets the live file grow by a line, then drives the restore
 * window through the main view until the shorter file is back. The copy has to be taken before the
 * second line is written. The view must also exist before the menu command runs, as the window is
 * looked up among its children.
 */
#include "core/DataFiles.h"
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestFrmRestaurerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // From the menu to the copy put back: the lists show the window's copies and accounts,
    // every field is named by its label, and the window goes once the copy is back.
    void chooseAndRestore()
    {
        GeneFixture f;
        // The row text expected below holds a fixed date and time, so the fixture's clock must be
        // in place before the copy is taken.
        f.book.setClock(&f.fakes.clock);
        f.accounts({QStringLiteral("Banque")}, QStringLiteral("Banque"));
        f.sheet(QStringLiteral("Banque"), SheetBuilder().add("01/12/2026", "0", "1000").lines);
        f.book.loadAccounts();
        f.open(QStringLiteral("Banque"));
        QVERIFY(f.book.takeCopy());
        // Two lines now stand in the file against one in the copy, so a count of 1 further down
        // can only come from the copy.
        f.sheet(QStringLiteral("Banque"),
                SheetBuilder().add("01/12/2026", "0", "1000").add("02/12/2026", "5", "0").lines);
        FrmGeneView view(*f.gene);
        QVERIFY(f.run(QStringLiteral("MnuRestaurer")));
        auto *box = view.findChild<QDialog *>(QStringLiteral("FrmRestaurer"));
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Restaurer une copie"));
        auto *copies = box->findChild<QListWidget *>(QStringLiteral("ListCopies"));
        auto *accounts = box->findChild<QListWidget *>(QStringLiteral("ListComptes"));
        QCOMPARE(copies->count(), 1);
        QCOMPARE(copies->item(0)->text(), QStringLiteral("20/12/2026 à 10:00:00"));
        QCOMPARE(copies->currentRow(), 0);
        QCOMPARE(accounts->item(0)->text(), QStringLiteral("Banque : 1 ligne"));
        // Each list is reached from the label beside it, and named by it.
        QStringList buddies;
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->buddy())
                buddies.append(label->buddy()->objectName());
        QCOMPARE(buddies, QStringList({"ListCopies", "ListComptes"}));
        QCOMPARE(copies->accessibleName(), QStringLiteral("Copies"));
        QCOMPARE(accounts->accessibleName(), QStringLiteral("Comptes de cette copie"));

        // The answer is queued ahead of the click because the question comes up while the click is
        // handled.
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("CmdRestaurer")),
                          Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QCOMPARE(f.fileLines(QStringLiteral("Banque")).size(), 1);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestFrmRestaurerView)
#include "tst_frmrestaurerview.moc"
