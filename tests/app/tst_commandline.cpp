#include "app/CommandLine.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Action = CommandLine::Request::Action;

namespace {

// The tests' environment without any display or platform, then `settings` ("NAME=value").
QProcessEnvironment bareEnvironment(const QStringList &settings, const QString &runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    // Under the address sanitizer's strict string checks, the X keyboard library's counted
    // strndup of a name that has no terminator (legal C) is taken for an overflow.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":strict_string_checks=0"));
    for (const QString &setting : settings)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    return env;
}

// The start-up trace, which says when the about window is first painted: what a run shows
// once the platform works. (The data folder's lock is taken before the platform, so it would
// not tell.)
const QStringList WithTheTrace = {"TIRELYX_START_TRACE=1"};

// Whether the program, started WithTheTrace, painted its about window; it is then ended (not
// let run to its end: leaks of the platform's own libraries, which a sanitizer reports at an
// ordinary exit, are not this test's). Otherwise what it said on standard error.
QString showsItsAboutWindow(QProcess &program)
{
    if (!program.waitForStarted(5000))
        return QStringLiteral("not started");
    QByteArray said;
    bool shown = false;
    for (int i = 0; i < 200 && !shown && program.state() == QProcess::Running; ++i) {
        program.waitForReadyRead(100);
        said += program.readAllStandardError();
        shown = said.contains("start-trace about-shown");
    }
    program.kill();
    program.waitForFinished(5000);
    said += program.readAllStandardError();
    if (shown)
        return {};
    return said.isEmpty() ? QStringLiteral("no about window") : QString::fromLocal8Bit(said);
}

} // namespace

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
        // Reported as typed: "-abc" is not "--abc".
        row("unknown word, one dash", {"-abc"}, Action::Refused, {}, "Option inconnue : -abc");
        row("unknown option with a value", {"--abc=1"}, Action::Refused, {},
            "Option inconnue : --abc");
        // Qt's own options are Qt's, with their values, in either form.
        row("Qt's options",
            {"-platform", "offscreen", "-style", "fusion", "-reverse", "--appdir", "/tmp/q",
             "-session", "id1"},
            Action::Run, "/tmp/q", {});
        row("Qt's options, two dashes and joined", {"--style=fusion", "--qwindowtitle", "-v"},
            Action::Run, {}, {});
        row("a Qt option after --appdir is Qt's", {"--appdir", "-reverse"}, Action::Refused, {},
            "L'option --appdir attend un dossier.");
        row("a Qt option's value is no argument of ours", {"-style", "--help"}, Action::Run, {},
            {});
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

    void platformNamedOnTheCommandLine()
    {
        QCOMPARE(CommandLine::parse({"tirelyx", "-platform", "offscreen"}).platform, "offscreen");
        QCOMPARE(CommandLine::parse({"tirelyx", "--platform", "xcb"}).platform, "xcb");
    }

    void platformsToTry_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("tried");
        QTest::newRow("X11 alone: Qt's choice") << ""
                                                << ":0"
                                                << ""
                                                << "";
        QTest::newRow("Wayland alone") << ""
                                       << ""
                                       << "wayland-0"
                                       << "wayland";
        QTest::newRow("both: Wayland, then X") << ""
                                               << ":0"
                                               << "wayland-0"
                                               << "wayland;xcb";
        QTest::newRow("named: as named") << "xcb"
                                         << ":0"
                                         << "wayland-0"
                                         << "";
    }
    void platformsToTry()
    {
        QFETCH(QString, platform);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(QString, tried);
        QCOMPARE(CommandLine::platformsToTry(platform, x11, wayland), tried);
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
    // `env` is set on an environment without any display or platform.
    void theProgramAnswers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QStringList x11{"DISPLAY=:0"};
        QTest::newRow("version") << QStringList{"--version"} << QStringList{} << 0 << "tirelyx 1.04"
                                 << "";
        QTest::newRow("help") << QStringList{"-h"} << QStringList{} << 0
                              << "Usage : tirelyx [options]"
                              << "";
        QTest::newRow("unknown option") << QStringList{"--couleur"} << x11 << 2 << ""
                                        << "Option inconnue : --couleur";
        QTest::newRow("unknown word, one dash") << QStringList{"-abc"} << x11 << 2 << ""
                                                << "Option inconnue : -abc";
        QTest::newRow("no display") << QStringList{} << QStringList{} << 1 << ""
                                    << "Tirelyx ne trouve aucun écran : ni DISPLAY ni "
                                       "WAYLAND_DISPLAY n'est défini.";
        // Displays named but answering nobody: no server on :245, no compositor's socket.
        QTest::newRow("X display not answering")
            << QStringList{} << QStringList{"DISPLAY=:245"} << 1 << ""
            << "Tirelyx ne peut ouvrir aucune fenêtre : l'écran X « :245 » (DISPLAY) ne "
               "répond pas.";
        QTest::newRow("Wayland display not answering")
            << QStringList{} << QStringList{"WAYLAND_DISPLAY=tirelyx-absent"} << 1 << ""
            << "Tirelyx ne peut ouvrir aucune fenêtre : l'écran Wayland « tirelyx-absent » "
               "(WAYLAND_DISPLAY) ne répond pas.";
        QTest::newRow("neither answering")
            << QStringList{} << QStringList{"DISPLAY=:245", "WAYLAND_DISPLAY=tirelyx-absent"} << 1
            << ""
            << "Tirelyx ne peut ouvrir aucune fenêtre : ni l'écran Wayland « tirelyx-absent » "
               "(WAYLAND_DISPLAY) ni l'écran X « :245 » (DISPLAY) ne répondent.";
        QTest::newRow("platform named on the command line, not answering")
            << QStringList{"-platform", "xcb"} << QStringList{"DISPLAY=:245"} << 1 << ""
            << "Tirelyx ne peut ouvrir aucune fenêtre : l'écran X « :245 » (DISPLAY) ne "
               "répond pas.";
    }
    void theProgramAnswers()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, env);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir runtime;
        QProcess program;
        program.setProcessEnvironment(bareEnvironment(env, runtime.path()));
        program.start(QStringLiteral(TIRELYX_PROGRAM), args);
        QVERIFY(program.waitForFinished(10000));
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), code);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()).section(u'\n', 0, 0), out);
        QCOMPARE(said.section(u'\n', 0, 0), err);
        // Qt's own English texts are not passed on.
        QVERIFY2(!said.contains(u"platform plugin") && !said.contains(u"qt.qpa") &&
                     !said.contains(u"wl_display"),
                 qPrintable(said));
    }

    // Started with Qt's standard options and no display but the one -platform names, the
    // program runs: it shows its about window.
    void qtOptionsStartTheProgram()
    {
        QTemporaryDir runtime, folder;
        QProcess program;
        program.setProcessEnvironment(bareEnvironment(WithTheTrace, runtime.path()));
        program.start(QStringLiteral(TIRELYX_PROGRAM),
                      {"-platform", "offscreen", "-style", "fusion", "-reverse", "-session", "s1",
                       "--appdir", folder.path()});
        const QString failure = showsItsAboutWindow(program);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A Wayland session alone (a headless compositor), and a Wayland display that does not
    // answer beside an X display that does: the program runs on what is there.
    void runsOnWhatTheSessionOffers_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::newRow("Wayland alone") << true;
        QTest::newRow("Wayland dead, X there") << false;
    }
    void runsOnWhatTheSessionOffers()
    {
        QFETCH(bool, wayland);
        QTemporaryDir runtime, folder;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        QProcess server;
        QStringList env;
        if (wayland) {
            if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
                QSKIP("weston is not installed (scripts/setup.sh desktop)");
            QProcessEnvironment serverEnv = bareEnvironment({}, runtime.path());
            server.setProcessEnvironment(serverEnv);
            server.start(QStringLiteral("weston"), {"--backend=headless-backend.so",
                                                    "--socket=tirelyx-test", "--idle-time=0"});
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.path() + "/tirelyx-test"), 10000);
            env = QStringList{"WAYLAND_DISPLAY=tirelyx-test"};
        } else {
            if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
                QSKIP("Xvfb is not installed (scripts/setup.sh desktop)");
            const QString display =
                QStringLiteral(":%1").arg(200 + QCoreApplication::applicationPid() % 40);
            server.start(QStringLiteral("Xvfb"), {display, "-nolisten", "tcp"});
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("/tmp/.X11-unix/X" + display.mid(1)), 10000);
            env = QStringList{"DISPLAY=" + display, "WAYLAND_DISPLAY=tirelyx-absent"};
        }
        QProcess program;
        program.setProcessEnvironment(bareEnvironment(env + WithTheTrace, runtime.path()));
        program.start(QStringLiteral(TIRELYX_PROGRAM), {"--appdir", folder.path()});
        const QString failure = showsItsAboutWindow(program);
        server.terminate();
        server.waitForFinished(5000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A folder named on the command line that is not there may be a typing slip: the program
    // asks before it makes it (the box waits offscreen), where it used to make it at once.
    void aMissingFolderIsNotMadeUnasked()
    {
        QTemporaryDir runtime, parent;
        const QString missing = parent.filePath(QStringLiteral("Comptse"));
        QProcess program;
        program.setProcessEnvironment(
            bareEnvironment({"QT_QPA_PLATFORM=offscreen"}, runtime.path()));
        program.start(QStringLiteral(TIRELYX_PROGRAM), {"--appdir", missing});
        QVERIFY(program.waitForStarted(5000));
        QVERIFY(!program.waitForFinished(3000));
        QVERIFY(!QFileInfo::exists(missing));
        program.kill();
        program.waitForFinished(5000);
    }

    // A start that runs its course and ends through its event loop (as at a quit) leaves
    // nothing behind that would abort the process on its way out.
    void anOrdinaryStartEndsCleanly()
    {
        QTemporaryDir runtime, folder;
        QProcess program;
        // The start-up trace ends the program a little after its main window's first timer.
        program.setProcessEnvironment(
            bareEnvironment({"QT_QPA_PLATFORM=offscreen", "TIRELYX_START_TRACE=1",
                             "TIRELYX_START_EXIT=due-check+100"},
                            runtime.path()));
        program.start(QStringLiteral(TIRELYX_PROGRAM), {QStringLiteral("--appdir"), folder.path()});
        QVERIFY(program.waitForFinished(20000));
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(said));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(said.contains(u"start-trace exit"), qPrintable(said));
        QVERIFY2(!QFileInfo::exists(folder.filePath(QStringLiteral(".tirelyx.lock"))),
                 qPrintable(said));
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
