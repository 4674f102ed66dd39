#include "support/FuturFixture.h"
#include "ui/widgets/FrmGeneView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

// The planned-operations window on screen: it shows and hides with the logic, typing and
// clicks reach it, and its close box is "Fermer".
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
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("1a5/01/2027")); // the letter is refused
        QCOMPARE(date->text(), QStringLiteral("15/01/2027"));
        auto *label = window->findChild<QComboBox *>(QStringLiteral("Combfutur(1)"));
        QTest::keyClicks(label->lineEdit(), QStringLiteral("Lo")); // no completion
        QCOMPARE(label->currentText(), QStringLiteral("Lo"));
        auto *debit = window->findChild<QLineEdit *>(QStringLiteral("Txtfutur(3)"));
        QTest::mouseClick(debit, Qt::LeftButton);
        debit->selectAll();
        QTest::keyClicks(debit, QStringLiteral("84.5"));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Txteuro(3)"))->text(),
                 QStringLiteral("12.91"));
        auto *account = window->findChild<QComboBox *>(QStringLiteral("Combfutur(3)"));
        QCOMPARE(account->count(), 2);
        account->setCurrentIndex(0);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CmdSavFutur")),
                          Qt::LeftButton);
        QCOMPARE(f.plannedFile(),
                 QStringList{f.op("15/01/2027", "Mensuel", "Lo", "84.50", "0.00", "CCP", {})});
        auto *list = window->findChild<QListView *>(QStringLiteral("Listfutur"));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(date->text(), QStringLiteral("20/12/2026"));
    }

    void doubleClickPicksAndCloseBoxCloses()
    {
        FuturFixture f;
        f.planned({f.op("15/01/2027", "Annuel", "Loyer", "84.50", "0.00", "CCP", {})});
        FrmGeneView gene(*f.gene);
        f.gene->futur.open();
        auto *window = gene.findChild<QWidget *>(QStringLiteral("frmfutur"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *list = window->findChild<QListView *>(QStringLiteral("Listfutur"));
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("Combfutur(0)"))->currentText(),
                 QStringLiteral("Annuel"));
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("Txtfutur(3)"))->text(),
                 QStringLiteral("84.50"));
        QVERIFY(f.futur.executeEnabled());
        QVERIFY(!f.futur.entryChanged); // filling the boxes is no typing
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(!f.futur.loaded);
    }
};

QTEST_MAIN(TestFrmFuturView)
#include "tst_frmfuturview.moc"
