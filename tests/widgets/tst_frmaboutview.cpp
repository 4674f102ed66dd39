#include "app/Book.h"
#include "app/Settings.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"
#include "ui/about/FrmAbout.h"
#include "ui/widgets/about/FrmAboutView.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestFrmAboutView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The about window lies behind the main window from the start on; "A Propos" brings it
    // to the front, whether it was still shown or hidden by a click.
    void aProposBringsTheWindowToTheFront()
    {
        TestFolder folder;
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        FrmAboutView view(about);
        QWidget main;
        about.start();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        for (const bool hiddenFirst : {false, true}) {
            if (hiddenFirst) {
                about.clicked();
                QVERIFY(!view.isVisible());
            }
            main.show();
            main.raise();
            main.activateWindow();
            view.lower();
            QVERIFY(QTest::qWaitForWindowActive(&main));
            about.showAgain();
            QVERIFY(view.isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &view, 10000);
        }
    }

    // The window itself passes a key or a click on to the end of the wait.
    void aKeyOrAClickOnTheWindowEndsTheWait_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("key") << true;
        QTest::newRow("click") << false;
    }
    void aKeyOrAClickOnTheWindowEndsTheWait()
    {
        QFETCH(bool, key);
        TestFolder folder;
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        FrmAboutView view(about);
        QSignalSpy due(&about, &FrmAbout::mainWindowDue);
        about.start();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (!about.timer().isActive())
            QSKIP("the window took the whole wait to appear");
        if (key)
            QTest::keyClick(&view, Qt::Key_Space);
        else
            QTest::mouseClick(&view, Qt::LeftButton);
        QCOMPARE(due.size(), 1);
    }

    // The about window keeps its size: the window manager gives it no resize grip along its
    // bottom, and its texts lie whole inside it.
    void aboutWindowHasAFixedSize()
    {
        TestFolder folder;
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        FrmAboutView view(about);
        about.start();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.minimumSize(), view.maximumSize());
        QCOMPARE(view.size(), view.minimumSize());
        for (const QLabel *label : view.findChildren<QLabel *>())
            QVERIFY2(view.rect().contains(label->geometry()), qPrintable(label->text()));
    }
};

QTEST_MAIN(TestFrmAboutView)
#include "tst_frmaboutview.moc"
