/*
 * Drives the real main window with dual currency entry off and on, and checks that the
 * second-currency fields and the entry panel's own amounts stay in step. Input goes in through
 * simulated keys, clicks and pastes or straight into the panel's logic, and the result is read on
 * the other side. The expected amounts rest on the rate 6.543 and on rounding to two decimals, so
 * a change of either changes them.
 */
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Shows the window over one account, A, whose single line is a credit of 654.30.
struct ViewFixture : GeneFixture
{
    // Declared in the derived struct, so it is destroyed before the base fixture's gene, which it
    // was built on.
    std::unique_ptr<FrmGeneView> view;

    explicit ViewFixture(const QString &dual)
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "654.30");
        accounts({"A"}, "A");
        sheet("A", b.lines);
        // Set before the view is built and the data loaded, so that both start with the wanted
        // mode.
        settings.setLine(Settings::DualEntry, dual);
        view = std::make_unique<FrmGeneView>(*gene);
        gene->load();
        view->show();
        view->activateWindow();
        // Key clicks and focus changes need an active window. A failure here leaves the
        // constructor but does not stop the test that is building the fixture.
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    // Stops the whole program when the control is missing, so callers can use the result without a
    // null check.
    template <typename T = QLineEdit> T *find(const QString &name) const
    {
        T *w = view->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // The amount held by the panel's logic, as against the text that a widget shows.
    const QString &saisie(EntryPanel::Field field) const { return gene->entry.text(field); }
};

} // namespace

class TestCurrencyView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visibilityFollowsDualEntry()
    {
        ViewFixture off(QStringLiteral("0"));
        // isVisible() is false for any child of a hidden window, so these checks mean something
        // because the fixture has shown the view.
        QVERIFY(!off.find("Txteuro(3)")->isVisible());
        QVERIFY(!off.find("Txteuro(2)")->isVisible());
        QVERIFY(!off.find<QLabel>("Label25")->isVisible());

        ViewFixture on(QStringLiteral("1"));
        QVERIFY(on.find("Txteuro(4)")->isVisible());
        // 654.30 / 6.543 = 100.00.
        QCOMPARE(on.find("Txteuro(2)")->text(), QStringLiteral("100.00"));
        QCOMPARE(on.find<QLabel>("Label33")->text(), QStringLiteral("Valeurs en : Euro"));
        QVERIFY(on.find("Txteuro(5)")->isReadOnly());
    }

    void debitConvertsBothWays()
    {
        ViewFixture f(QStringLiteral("1"));
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("100"));
        f.gene->entry.amountKeyReleased(EntryPanel::Debit);
        QLineEdit *debit = f.find("Txteuro(3)");
        // 100 / 6.543 = 15.283, shown as 15.28.
        QCOMPARE(debit->text(), QStringLiteral("15.28"));

        // Gives the credit a value so that the click on the debit can be seen to reset it to 0 in
        // both currencies.
        f.gene->entry.fieldEdited(EntryPanel::Credit, QStringLiteral("5"));
        QTest::mouseClick(debit, Qt::LeftButton);
        QCOMPARE(f.find("Txteuro(4)")->text(), QStringLiteral("0"));
        QCOMPARE(f.saisie(EntryPanel::Credit), QStringLiteral("0"));
        QCOMPARE(f.saisie(EntryPanel::Debit), QStringLiteral("100")); // a click is no edit

        debit->selectAll();
        QTest::keyClicks(debit, "15.28");
        // 15.28 * 6.543 = 99.977, rounded to 99.98. The round trip from 100 is not exact, which is
        // why a mere click must not convert back.
        QCOMPARE(f.saisie(EntryPanel::Debit), QStringLiteral("99.98"));
        QVERIFY(f.gene->entry.isModified());
    }

    void enterInEuroFieldSavesTheOperation()
    {
        // Typed only in the second currency, the operation is still the panel's to save.
        ViewFixture f(QStringLiteral("1"));
        QLineEdit *debit = f.find("Txteuro(3)");
        debit->setFocus();
        QTest::keyClicks(debit, "15.28");
        QTest::keyClick(debit, Qt::Key_Return);
        QCOMPARE(f.lines().size(), 2);
        QCOMPARE(LedgerLine::read(f.lines().last()).debit, QStringLiteral("99.98"));
        // 654.30 - 99.98 = 554.32.
        QCOMPARE(LedgerLine::read(f.lines().last()).balance, QStringLiteral("554.32"));
    }

    void euroFieldRefusesCommasAndBadPastes()
    {
        ViewFixture f(QStringLiteral("1"));
        QLineEdit *credit = f.find("Txteuro(4)");
        credit->setFocus();
        QCOMPARE(credit->text(), QString()); // a zero is cleared for typing over
        QTest::keyClicks(credit, "1,5");
        // The comma is refused with a message while the digits around it are kept.
        QCOMPARE(credit->text(), QStringLiteral("15"));
        QCOMPARE(f.fakes.dialogs.texts(),
                 QStringList{"Désolé, Seul le point est admis comme séparateur décimal."});

        QGuiApplication::clipboard()->setText(QStringLiteral("2.5x"));
        QTest::keyClick(credit, Qt::Key_V, Qt::ControlModifier);
        // A paste that would not leave a number is refused whole: not even its 2.5 is taken.
        QCOMPARE(credit->text(), QStringLiteral("15"));
        QGuiApplication::clipboard()->setText(QStringLiteral(".5"));
        QTest::keyClick(credit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(credit->text(), QStringLiteral("15.5"));
        // 15.5 * 6.543 = 101.4165, rounded to 101.42.
        QCOMPARE(f.saisie(EntryPanel::Credit), QStringLiteral("101.42"));
    }

    void panelEnregistrerAndAide()
    {
        ViewFixture f(QStringLiteral("0"));
        auto *panel = f.find<QWidget>("Frame8");
        QVERIFY(!panel->isVisible());
        f.gene->currency.open();
        QVERIFY(panel->isVisible());
        QLineEdit *rate = f.find("TxtVal(0)");
        QCOMPARE(rate->text(), QStringLiteral("6.543"));
        rate->selectAll();
        // The letter and the comma are dropped and 25 remains. Unlike the euro fields, this one
        // shows no message for the comma, as the last check of the test confirms.
        QTest::keyClicks(rate, "2a,5");
        QCOMPARE(rate->text(), QStringLiteral("25"));
        f.find<QCheckBox>("Check1")->click();
        f.find<QPushButton>("CmdAide")->click();
        QCOMPARE(f.fakes.help.topics, QList<int>{180});
        f.find<QPushButton>("CmdEnregistrer")->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.settings.line(Settings::ExchangeRate), QStringLiteral("25"));
        QCOMPARE(f.settings.line(Settings::DualEntry), QStringLiteral("1"));
        QVERIFY(f.find("Txteuro(2)")->isVisible());
        // Saving applies the new rate and mode to the open view at once: 654.30 / 25 = 26.172,
        // shown as 26.17.
        QCOMPARE(f.find("Txteuro(2)")->text(), QStringLiteral("26.17"));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }
};

// Real widgets, focus and the clipboard are used, so this test needs the full QApplication.
QTEST_MAIN(TestCurrencyView)
#include "tst_currencyview.moc"
