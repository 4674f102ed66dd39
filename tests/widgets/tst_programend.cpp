#include "app/Book.h"
#include "support/FuturFixture.h"
#include "ui/about/FrmAbout.h"
#include "ui/widgets/Application.h"
#include "ui/widgets/about/FrmAboutView.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// However the program is quit, its event loop ends: no window left open (the planned
// operations, the about window behind the main one) keeps the process and its lock alive.
class TestProgramEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyQuitEndsTheProgram_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("futurOpen");
        QTest::addColumn<bool>("backupWindow"); // "&Sauvegarde en quittant" checked
        QTest::newRow("Ctrl+Q, planned operations open") << "MnuQuitter" << true << false;
        QTest::newRow("toolbar Quitter, planned operations open") << "CmdClas(16)" << true << false;
        QTest::newRow("Ctrl+Q, planned operations closed again") << "MnuQuitter" << false << false;
        QTest::newRow("Ctrl+Q, then the backup window's NON / Quitter")
            << "MnuQuitter" << true << true;
    }
    void everyQuitEndsTheProgram()
    {
        QFETCH(QString, command);
        QFETCH(bool, futurOpen);
        QFETCH(bool, backupWindow);
        FuturFixture f;
        Book aboutBook(f.folder.dir, f.settings);
        FrmAbout about(aboutBook, f.fakes.services());
        FrmAboutView aboutView(about);
        FrmGeneView view(*f.gene);
        Application::endWhenAsked(*f.gene);
        QObject::connect(&about, &FrmAbout::closeRequested, f.gene.get(), &FrmGene::quit);
        about.start();
        view.placeOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        f.run(QStringLiteral("MnuFutur"));
        auto *futur = view.findChild<QWidget *>(QStringLiteral("frmfutur"));
        QVERIFY(futur && QTest::qWaitForWindowExposed(futur));
        if (!futurOpen)
            f.gene->futur.close();
        // The user goes back to the main window and quits from there.
        view.activateWindow();
        f.gene->setSaveOnExit(backupWindow);
        QTimer::singleShot(50, &view, [&] {
            if (command == u"CmdClas(16)")
                f.button(16);
            else
                f.run(command);
            if (backupWindow) {
                QVERIFY(f.gene->copy.visible);
                f.gene->copy.non();
            }
        });
        // Should the program not end, the test does rather than wait for ever.
        QTimer::singleShot(5000, &view, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestProgramEnd)
#include "tst_programend.moc"
