/*
 * Starts the about window over a test data folder with fake services and checks what the start
 * leaves behind: the settings held, the file in the folder, the version text and the signal that
 * asks for the main window. A test puts its files in the folder first, then builds the settings,
 * the book over both and the window over the book, and calls start(). Gestures and waits come
 * after start(), with the spy on mainWindowDue already in place so that no early signal is missed.
 */
#include "app/AccessCode.h"
#include "app/Book.h"
#include "app/DataFolder.h"
#include "app/Settings.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"
#include "ui/about/FrmAbout.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// In each test the folder, fakes and settings are declared before the book and the window that
// receive them. Locals are destroyed in reverse order, so the window goes first and what it was
// given is still there; keep that order in a new test.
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
        // The folder was empty, so these lines were written by start() itself. Nothing past the
        // nineteenth line is compared.
        QCOMPARE(folder.readLines(QStringLiteral("REruz.ini")).mid(0, 19),
                 Settings::defaultLines());
        QVERIFY(about.timer().isActive());
        QCOMPARE(about.timer().interval(), 1000);
        QCOMPARE(about.timer().timerType(), Qt::PreciseTimer); // a second, not up to 1.05 s
    }

    // The file on disk differs from the usual name in the case of its letters, and start() must
    // still find it. Two lines are changed from the defaults, one with an accent, so that neither
    // a fallback to defaults nor a wrong text encoding can pass.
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
        // A second file under the usual spelling would mean that start() had missed the first and
        // written the defaults beside it.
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
        QVERIFY(due.wait(10000));
        // Longer than the 1000 ms interval: a timer left repeating would fire again here and make
        // the count 2.
        QTest::qWait(1200);
        QCOMPARE(due.size(), 1);
        // After the hand-over a click still has an effect of its own, which is to hide the window.
        about.clicked();
        QVERIFY(!about.visible);
        QSignalSpy close(&about, &FrmAbout::closeRequested);
        about.closed();
        QCOMPARE(close.size(), 1);
    }

    // A click or a key during the wait brings the main window at once, and only once;
    // untouched, the window holds its second.
    void aClickOrAKeyEndsTheWait_data()
    {
        QTest::addColumn<int>("gesture");
        QTest::newRow("untouched") << 0;
        QTest::newRow("click") << 1;
        QTest::newRow("key") << 2;
    }
    // The gestures follow start() with no return to the event loop, so a count of 1 right after
    // them shows that the signal came from the gesture and not from the timer.
    void aClickOrAKeyEndsTheWait()
    {
        QFETCH(int, gesture);
        TestFolder folder;
        FakeServices fakes;
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        QSignalSpy due(&about, &FrmAbout::mainWindowDue);
        QElapsedTimer clock;
        // Started before the window, so that the time measured covers the whole wait; 940 leaves
        // 10 ms below the 950 ms of a timer 5 % early.
        clock.start();
        about.start();
        if (gesture == 1)
            about.clicked();
        else if (gesture == 2)
            about.keyPressed();
        if (gesture == 0) {
            QCOMPARE(due.size(), 0);
            QVERIFY(due.wait(10000));
            QVERIFY(clock.elapsed() >= 940); // a coarse timer may fire 5 % early
        } else {
            QCOMPARE(due.size(), 1);
            QVERIFY(!about.timer().isActive());
        }
        // Just the click hides the window; after a key or the full wait it stays visible.
        QCOMPARE(about.visible, gesture != 1);
        about.keyPressed();
        about.clicked();
        // Longer than one interval, so a timer still running, or set going again by the late
        // gestures, would show up as a second signal.
        QTest::qWait(1100);
        QCOMPARE(due.size(), 1);
    }

    void fileIdDizNamesTheVersion_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("caption");
        // The caption takes the first item alone, without its quotes: what follows the comma and
        // the second line are dropped.
        QTest::newRow("two items")
            << QByteArray("\"Tirelyx 2026\", comptes\r\nsuite") << "[ Tirelyx 2026 ]";
        QTest::newRow("leading blanks") << QByteArray("   Edition\r\n") << "[ Edition ]";
        // An empty file still counts as present: the brackets enclose nothing, and the built-in
        // version text is not used.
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
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the following tests in this folder.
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
        // A value set beforehand shows that the fallback replaces all the lines, and does not
        // merely leave alone what was already in memory.
        settings.setLine(Settings::LastAccount, QStringLiteral("stale"));
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        about.start();
        QCOMPARE(settings.lines(), Settings::defaultLines());
        QVERIFY(about.timer().isActive());
    }

    // A data folder others can read is offered, with one question, to be made the user's
    // alone; only once the access code is given, so that a refused start changes nothing.
    void aFolderOthersCanReadIsOfferedToBeMadePrivate_data()
    {
        QTest::addColumn<QString>("code"); // typed at the start; empty: no code stored
        QTest::addColumn<int>("answer");   // to the question, when it comes
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("madePrivate");
        QTest::newRow("yes") << "" << int(Dialogs::Answer::Yes) << true << true;
        QTest::newRow("no") << "" << int(Dialogs::Answer::No) << true << false;
        QTest::newRow("the right code, yes") << "abc" << int(Dialogs::Answer::Yes) << true << true;
        // The answer in this row is not used: no question is expected, so none is prepared for the
        // dialogs.
        QTest::newRow("a wrong code") << "abd" << int(Dialogs::Answer::Yes) << false << false;
    }
    void aFolderOthersCanReadIsOfferedToBeMadePrivate()
    {
        QFETCH(QString, code);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, madePrivate);
        using P = QFileDevice;
        TestFolder folder;
        QStringList lines = Settings::defaultLines();
        // The file holds the code in its encoded form, the same for both rows that have one; what
        // the user types makes the difference.
        if (!code.isEmpty())
            lines[Settings::AccessCode] = QStringLiteral("a588");
        folder.writeLines(QStringLiteral("REruz.ini"), lines);
        folder.writeLines(QStringLiteral("Dth/Banque.dth"), {QStringLiteral("x")});
        const P::Permissions open = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup |
                                    P::ExeGroup | P::ReadOther | P::ExeOther;
        const P::Permissions openFile = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
        // The empty name stands for the data folder itself. Modes are set outright because those
        // given at creation depend on the umask of the process.
        for (const QString &name : {QString(), QStringLiteral("Dth")})
            QVERIFY(QFile::setPermissions(folder.path(name), open));
        QVERIFY(QFile::setPermissions(folder.path(QStringLiteral("Dth/Banque.dth")), openFile));

        // Taken before start(), since a "yes" removes the very condition it describes.
        const QString warning = DataFolder::privacyWarning(folder.temp.path());
        QVERIFY(!warning.isEmpty());
        FakeServices fakes;
        if (asked)
            fakes.dialogs.answer({Dialogs::Answer(answer)});
        Settings settings;
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        about.setAccessCheck([&] { return AccessCode::encodeKod(code) == u"a588"; });
        // The column serves twice: a start goes through in the same rows where the question comes.
        // Answering "no" keeps the modes but does not stop the start; the wrong code does.
        QCOMPARE(about.start(), asked);
        QCOMPARE(fakes.dialogs.shown.size(), asked ? 1 : 0);
        if (asked) {
            const auto &box = fakes.dialogs.shown.first();
            QCOMPARE(box.title, QStringLiteral("Confidentialité"));
            QCOMPARE(box.buttons, Dialogs::Buttons::YesNo);
            QCOMPARE(box.icon, Dialogs::Icon::Question);
            QVERIFY(box.text.startsWith(warning));
            QVERIFY(box.text.endsWith(DataFolder::privacyQuestion()));
            QVERIFY(!box.text.contains(QStringLiteral("chmod")));
        }
        const P::Permissions folderMode =
            madePrivate ? P::ReadOwner | P::WriteOwner | P::ExeOwner : open;
        const P::Permissions fileMode = madePrivate ? P::ReadOwner | P::WriteOwner : openFile;
        // Qt also reports the rights of the current user, which depend on who runs the test. They
        // are masked out, leaving owner, group and others to compare.
        const auto mode = [&](const QString &name) {
            return QFileInfo(folder.path(name)).permissions() &
                   ~(P::ReadUser | P::WriteUser | P::ExeUser);
        };
        QCOMPARE(mode({}), folderMode);
        QCOMPARE(mode(QStringLiteral("Dth")), folderMode);
        QCOMPARE(mode(QStringLiteral("Dth/Banque.dth")), fileMode);
        QCOMPARE(DataFolder::privacyWarning(folder.temp.path()).isEmpty(), madePrivate);
    }
};

// No display is needed: a QCoreApplication gives the event loop that the timer and the spies rely
// on.
QTEST_GUILESS_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
