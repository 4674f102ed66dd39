/*
 * Tests the access code box in its two uses: opened from the menu to change the code, and shown at
 * start-up to ask for it. The first returns at once and is driven in line; the second blocks
 * inside askAccessCode(), so the keys are sent by a timer that fires while the box waits. The
 * outcome is read from the return value, the quitRequested signal, the stored setting and the fake
 * dialogs and help.
 */
#include "app/AccessCode.h"
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

struct PassViewFixture : GeneFixture
{
    // The base class is built before its derived members, so gene already exists when the view
    // takes it.
    FrmGeneView view{*gene};

    explicit PassViewFixture(const QString &stored)
    {
        // Runs after the view is built, so the tests rely on the code being read when it is asked
        // for, not at construction.
        settings.setLine(Settings::AccessCode, stored);
    }
    // A control of the access window (the account panel has a Text1 of its own).
    template <typename T = QWidget> T *find(const QString &name) const
    {
        auto *box = view.findChild<QDialog *>(QStringLiteral("FrmPass"));
        T *w = name == u"FrmPass" ? qobject_cast<T *>(box) : box->findChild<T *>(name);
        // A missing name or a wrong type stops the whole program with the name in the message, so
        // callers use the result without checking it.
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit *text1() const { return find<QLineEdit>(QStringLiteral("Text1")); }
};

} // namespace

// The start-up question is run once for each row of its data slot, with a new fixture each time.
class TestFrmPassView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBorderlessBoxThatShowsStarsAndTakesLettersAndDigits()
    {
        PassViewFixture f({});
        f.run(QStringLiteral("MnuCode"));
        auto *box = f.find<QDialog>(QStringLiteral("FrmPass"));
        QVERIFY(QTest::qWaitForWindowActive(box));
        QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
        // Opened from the menu, the box offers to confirm or cancel; the key and "Quitter" belong
        // to the start-up question, where "Annuler" is hidden instead.
        QVERIFY(f.find(QStringLiteral("CmdValidez"))->isVisible());
        QVERIFY(f.find(QStringLiteral("CmdAnnuler"))->isVisible());
        QVERIFY(!f.find(QStringLiteral("CmdQuitter"))->isVisible());
        QVERIFY(!f.find(QStringLiteral("Cle"))->isVisible());
        // The dash, the space and the point are refused, and the entry stops at ten characters:
        // "abcd9xyzwv" is kept and the final "uts" dropped.
        QTest::keyClicks(f.text1(), QStringLiteral("ab-c d9.xyzwvuts"));
        QCOMPARE(f.gene->pass.text1(), QStringLiteral("abcd9xyzwv"));
        QCOMPARE(f.text1()->displayText(), QString(10, u'*'));
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("CmdAnnuler")), Qt::LeftButton);
        QVERIFY(!box->isVisible());
    }

    void theStartUpQuestion_data()
    {
        // What is typed, how the box is then answered, and whether the program may start. The
        // Escape and "Quitter" rows type the right code, to show that typing it is not enough to
        // get in.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("granted");
        QTest::newRow("right code, Enter") << "abc"
                                           << "enter" << true;
        QTest::newRow("right code, the key") << "abc"
                                             << "key" << true;
        QTest::newRow("wrong code, Enter") << "abd"
                                           << "enter" << false;
        QTest::newRow("right code, then Escape") << "abc"
                                                 << "escape" << false;
        QTest::newRow("Quitter") << "abc"
                                 << "quitter" << false;
    }
    void theStartUpQuestion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, gesture);
        QFETCH(bool, granted);
        const QString stored = AccessCode::store(QStringLiteral("abc"));
        PassViewFixture f(stored);
        // Attached before the question is asked, so that no request to quit is missed.
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        // The box is modal: the user's keys come while it waits for them.
        QTimer::singleShot(0, &f.view, [&] {
            auto *box = f.find<QDialog>(QStringLiteral("FrmPass"));
            // A failed check in here leaves the lambda only, not the test; the box then stays open
            // until the 10-second timer below cancels it.
            QVERIFY(QTest::qWaitForWindowActive(box));
            QVERIFY(box->isModal());
            QVERIFY(!f.find(QStringLiteral("CmdAnnuler"))->isVisible());
            QTest::keyClicks(f.text1(), typed);
            if (gesture == u"enter")
                QTest::keyClick(f.text1(), Qt::Key_Return);
            else if (gesture == u"key")
                QTest::mouseClick(f.find(QStringLiteral("Cle")), Qt::LeftButton);
            else if (gesture == u"escape")
                QTest::keyClick(f.text1(), Qt::Key_Escape);
            else
                QTest::mouseClick(f.find(QStringLiteral("CmdQuitter")), Qt::LeftButton);
        });
        // Should the keys go astray, the box is put away rather than waiting for ever.
        QTimer::singleShot(10000, &f.view, [&] { f.gene->pass.annulerClicked(); });
        // Blocks until the box is answered; both timers above are served by its event loop.
        QCOMPARE(f.view.askAccessCode(), granted);
        QVERIFY(!f.find(QStringLiteral("FrmPass"))->isVisible());
        // A refusal asks the program to quit once, whichever way it came about.
        QCOMPARE(ended.size(), granted ? 0 : 1);
        QCOMPARE(f.settings.line(Settings::AccessCode), stored);
        // Only the wrong code brings up a message; leaving by Escape or "Quitter" shows none.
        QCOMPARE(f.fakes.dialogs.shown.size(), gesture == u"enter" && !granted ? 1 : 0);
    }

    // F1 is the window's " ?", opened from the main window and at start-up alike.
    void f1OpensTheHelpOfTheCode()
    {
        PassViewFixture f(AccessCode::store(QStringLiteral("abc")));
        f.run(QStringLiteral("MnuCode"));
        QVERIFY(QTest::qWaitForWindowActive(f.find<QDialog>(QStringLiteral("FrmPass"))));
        QTest::keyClick(f.text1(), Qt::Key_F1);
        QCOMPARE(f.fakes.help.topics, QList<int>{120});
        // The box is put away first, because the same one is opened again below as the start-up
        // question.
        f.gene->pass.annulerClicked();

        QTimer::singleShot(0, &f.view, [&] {
            QVERIFY(QTest::qWaitForWindowActive(f.find<QDialog>(QStringLiteral("FrmPass"))));
            QTest::keyClick(f.text1(), Qt::Key_F1);
            f.gene->pass.setText1(QStringLiteral("abc"));
            f.gene->pass.keyClicked();
        });
        // The view is the timer's context, so the timer dies with the fixture and cannot run later
        // on variables that are gone.
        QTimer::singleShot(10000, &f.view, [&] { f.gene->pass.annulerClicked(); });
        QVERIFY(f.view.askAccessCode());
        // One request for topic 120 from each of the two openings.
        QCOMPARE(f.fakes.help.topics, (QList<int>{120, 120}));
    }
};

QTEST_MAIN(TestFrmPassView)
#include "tst_frmpassview.moc"
