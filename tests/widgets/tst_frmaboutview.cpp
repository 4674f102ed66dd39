#include "app/Book.h"
#include "app/Settings.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"
#include "ui/FrmAbout.h"
#include "ui/widgets/FrmAboutView.h"

#include <QApplication>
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
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &view, 2000);
        }
    }
};

QTEST_MAIN(TestFrmAboutView)
#include "tst_frmaboutview.moc"
