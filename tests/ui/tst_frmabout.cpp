#include "app/Book.h"
#include "app/Settings.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"
#include "ui/FrmAbout.h"

#include <QSignalSpy>
#include <QTest>

class TestFrmAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartCreatesTheDefaultFile()
    {
        TestFolder folder;
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        about.start();
        QVERIFY(about.visible);
        QCOMPARE(about.caption, QStringLiteral("A propos de Tirelyx"));
        QCOMPARE(about.labVersion, QStringLiteral("Tirelyx version 1.04"));
        QCOMPARE(folder.readLines(QStringLiteral("REruz.ini")).mid(0, 19),
                 Settings::defaultLines());
        QVERIFY(about.timer().isActive());
        QCOMPARE(about.timer().interval(), 1000);
    }

    void existingFileIsLoaded()
    {
        TestFolder folder;
        QStringList lines = Settings::defaultLines();
        lines[Settings::LastAccount] = QStringLiteral("C.Agricole");
        lines[3] = QStringLiteral("gardé");
        folder.writeLines(QStringLiteral("rEruz.INI"), lines);
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        about.start();
        QCOMPARE(settings.line(Settings::LastAccount), QStringLiteral("C.Agricole"));
        QCOMPARE(settings.line(3), QStringLiteral("gardé"));
        QVERIFY(!folder.exists(QStringLiteral("REruz.ini")));
    }

    void timerHandsOverOnce()
    {
        TestFolder folder;
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        QSignalSpy due(&about, &FrmAbout::mainWindowDue);
        about.start();
        QVERIFY(due.wait(3000));
        QTest::qWait(1200);
        QCOMPARE(due.size(), 1);
        about.clicked();
        QVERIFY(!about.visible);
        QSignalSpy close(&about, &FrmAbout::closeRequested);
        about.closed();
        QCOMPARE(close.size(), 1);
    }

    void fileIdDizNamesTheVersion_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("caption");
        QTest::newRow("two items")
            << QByteArray("\"Tirelyx 2026\", comptes\r\nsuite") << "[ Tirelyx 2026 ]";
        QTest::newRow("leading blanks") << QByteArray("   Edition\r\n") << "[ Edition ]";
        QTest::newRow("empty file") << QByteArray() << "[  ]";
    }
    void fileIdDizNamesTheVersion()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, caption);
        TestFolder folder;
        folder.writeBytes(QStringLiteral("File_Id.diz"), content);
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.temp.path());
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        about.start();
        QDir::setCurrent(before);
        QCOMPARE(about.labVersion, caption);
    }

    void unreadableSettingsFallBackToDefaults()
    {
        TestFolder folder;
        // A folder where the file should be cannot be read as a file.
        QDir().mkpath(folder.path(QStringLiteral("REruz.ini")));
        FakeServices fakes;
        Settings settings;
        settings.setLine(Settings::LastAccount, QStringLiteral("stale"));
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        about.start();
        QCOMPARE(settings.lines(), Settings::defaultLines());
        QVERIFY(about.timer().isActive());
    }
};

QTEST_GUILESS_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
