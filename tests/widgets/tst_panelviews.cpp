#include "support/GeneFixture.h"
#include "ui/widgets/FrmGeneView.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// The account panel and the list editors on screen: typing reaches the logic, Enter saves.
class TestPanelViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstAccountFromTheKeyboard()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();
        auto *panel = view.findChild<QWidget *>(QStringLiteral("Frame2"));
        QVERIFY(panel && panel->isVisible());
        auto *text1 = view.findChild<QLineEdit *>(QStringLiteral("Text1"));
        QTRY_COMPARE(QApplication::focusWidget(), text1);
        QTest::keyClicks(text1, QStringLiteral("C.Agricole"));
        QTest::keyClick(text1, Qt::Key_Tab);
        auto *text2 = view.findChild<QLineEdit *>(QStringLiteral("Text2"));
        QCOMPARE(QApplication::focusWidget(), text2);
        text2->selectAll();
        QTest::keyClicks(text2, QStringLiteral("1x000")); // the letter is refused
        QCOMPARE(text2->text(), QStringLiteral("1000"));
        QCOMPARE(view.findChild<QLineEdit *>(QStringLiteral("Text2E"))->text(),
                 QStringLiteral("152.84"));
        QTest::keyClick(text2, Qt::Key_Return);

        QVERIFY(!panel->isVisible());
        QCOMPARE(f.book.accounts().names, QStringList{"C.Agricole"});
        QCOMPARE(f.fileLines("C.Agricole").size(), 1);
        QVERIFY(f.fileLines("C.Agricole").first().contains(QStringLiteral("1000.00")));
    }

    void pickingAFolderDisablesItsFields()
    {
        GeneFixture f;
        f.accounts({"C.Agricole", "Visa(CA)"}, "C.Agricole");
        f.folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), {"C.Agricole", "C.Agricole"});
        FrmGeneView view(*f.gene);
        f.gene->load();
        f.gene->accountPanel.openForCreation();
        auto *list3 = view.findChild<QListWidget *>(QStringLiteral("List3"));
        QCOMPARE(list3->count(), 2);
        list3->setCurrentRow(1);
        auto *dossier = view.findChild<QLineEdit *>(QStringLiteral("TxtDossier"));
        QCOMPARE(dossier->text(), QStringLiteral("Visa"));
        QVERIFY(!dossier->isEnabled());
        QCOMPARE(view.findChild<QLineEdit *>(QStringLiteral("Text1"))->text(),
                 QStringLiteral("C.Agricole"));
    }

    void labelTypedAndEntered()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        f.sheet("A", {"x"});
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();
        f.gene->frame4.open();
        auto *panel = view.findChild<QWidget *>(QStringLiteral("Frame4"));
        QVERIFY(panel->isVisible());
        auto *field = view.findChild<QLineEdit *>(QStringLiteral("TxtLibell"));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        typeText(field, QStringLiteral("Épicerie"));
        QTest::keyClick(field, Qt::Key_Enter);
        QCOMPARE(f.book.labels().items(), QStringList{"Épicerie"});
        auto *list4 = view.findChild<QListWidget *>(QStringLiteral("List4"));
        QCOMPARE(list4->count(), 1);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(f.folder.readLines(QStringLiteral("Cfdat/Libell.dat")), QStringList{"Épicerie"});

        // A click on the panel's background closes it.
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(!panel->isVisible());
        QVERIFY(!f.gene->frame4.visible);
    }
};

QTEST_MAIN(TestPanelViews)
#include "tst_panelviews.moc"
