#include "app/CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using Action = CommandLine::Request::Action;

// What the command line asks, answered before any window: help, version, the data folder,
// and the refusals.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QString>("firstLine");
        auto row = [](const char *name, QStringList args, Action action, QString dir,
                      QString line) {
            QTest::newRow(name) << (QStringList{"tirelyx"} + args) << int(action) << dir << line;
        };
        row("nothing", {}, Action::Run, {}, {});
        row("--appdir DIR", {"--appdir", "/tmp/x"}, Action::Run, "/tmp/x", {});
        row("--appdir=DIR", {"--appdir=/tmp/y"}, Action::Run, "/tmp/y", {});
        row("--help", {"--help"}, Action::Help, {}, "Usage : tirelyx [options]");
        row("-h", {"-h"}, Action::Help, {}, "Usage : tirelyx [options]");
        row("--version", {"--version"}, Action::Version, {}, "tirelyx 1.04");
        row("-v", {"-v"}, Action::Version, {}, "tirelyx 1.04");
        row("unknown long option", {"--couleur"}, Action::Refused, {},
            "Option inconnue : --couleur");
        row("unknown short option", {"-x"}, Action::Refused, {}, "Option inconnue : -x");
        row("folder missing", {"--appdir"}, Action::Refused, {},
            "L'option --appdir attend un dossier.");
        row("stray argument", {"compta"}, Action::Refused, {}, "Argument inattendu : compta");
    }
    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QString, appDir);
        QFETCH(QString, firstLine);
        const CommandLine::Request request = CommandLine::parse(args);
        QCOMPARE(int(request.action), action);
        QCOMPARE(request.appDir, appDir);
        QCOMPARE(request.text.section(u'\n', 0, 0), firstLine);
        if (request.action == Action::Refused)
            QVERIFY(request.text.contains(CommandLine::usage()));
    }

    void display_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<bool>("available");
        QTest::newRow("X11") << ""
                             << ":0"
                             << "" << true;
        QTest::newRow("Wayland") << ""
                                 << ""
                                 << "wayland-0" << true;
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << false;
        QTest::newRow("xcb asked, no X11") << "xcb"
                                           << ""
                                           << "" << false;
        QTest::newRow("offscreen") << "offscreen"
                                   << ""
                                   << "" << true;
    }
    void display()
    {
        QFETCH(QString, platform);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(bool, available);
        QCOMPARE(CommandLine::displayAvailable(platform, x11, wayland), available);
    }

    // The program itself: answers on the right stream with the right code, and no window.
    void theProgramAnswers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << "tirelyx 1.04"
                                 << "";
        QTest::newRow("help") << QStringList{"-h"} << false << 0 << "Usage : tirelyx [options]"
                              << "";
        QTest::newRow("unknown option") << QStringList{"--couleur"} << true << 2 << ""
                                        << "Option inconnue : --couleur";
        QTest::newRow("no display") << QStringList{} << false << 1 << ""
                                    << "Tirelyx ne trouve aucun écran : ni DISPLAY ni "
                                       "WAYLAND_DISPLAY n'est défini.";
    }
    void theProgramAnswers()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, display);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display)
            env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        else
            env.remove(QStringLiteral("DISPLAY"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TIRELYX_PROGRAM), args);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), code);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()).section(u'\n', 0, 0), out);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()).section(u'\n', 0, 0), err);
    }

    // An ordinary start says nothing on standard error, outside a desktop session too.
    void anOrdinaryStartIsQuiet()
    {
        QTemporaryDir folder;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TIRELYX_PROGRAM), {QStringLiteral("--appdir"), folder.path()});
        QVERIFY(program.waitForStarted(5000));
        QTest::qWait(2500);
        program.kill();
        program.waitForFinished(5000);
        // The offscreen platform that the tests run on says what it cannot do; a display's
        // platform does not.
        QStringList said = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n');
        said.removeIf([](const QString &line) {
            return line.isEmpty() || line.startsWith(u"This plugin does not support");
        });
        QCOMPARE(said, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
