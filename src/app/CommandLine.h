#pragma once

#include <QString>
#include <QStringList>

// What the program was asked on its command line, read before any window exists: help and
// version are answered on standard output, a wrong option on standard error.
namespace CommandLine {

struct Request
{
    enum class Action
    {
        Run,     // start the program on `appDir` (empty: the user's data folder)
        Help,    // print `text` on standard output, exit 0
        Version, // print `text` on standard output, exit 0
        Refused  // print `text` on standard error, exit 2
    };
    Action action = Action::Run;
    QString appDir;
    QString text;
    // The value of Qt's own "-platform" option, which Qt takes before QT_QPA_PLATFORM.
    QString platform;
};

// `arguments` as main received them, the program's name first. The options every Qt program
// takes (-platform, -style, -reverse, -session …) are left to Qt, with their values.
Request parse(const QStringList &arguments);

QString usage();
QString versionText();

// Exit codes of the program.
constexpr int Refused = 2;
constexpr int NoDisplay = 1;

// Whether a graphical display is there to open windows on, as Qt will look for one: a
// platform named in QT_QPA_PLATFORM, or an X11 or Wayland display in the environment.
bool displayAvailable(const QString &platform, const QString &x11Display,
                      const QString &waylandDisplay);
QString noDisplayText();

// The platforms Qt should try when none is named: on a Wayland session Wayland, then X when
// the session offers it too; empty to leave the choice to Qt (X, or nothing to open).
QString platformsToTry(const QString &platform, const QString &x11Display,
                       const QString &waylandDisplay);
// Whether a fatal message of Qt's says that no platform could be opened (a display named but
// not answering), and whether a warning is one of those that come before it or before a
// fallback to the next platform: the program says it in French instead.
bool isPlatformFailure(const QString &message);
bool isPlatformNoise(const QString &message);
// What the program says then, naming the displays it tried.
QString unreachableDisplayText(const QString &x11Display, const QString &waylandDisplay);

} // namespace CommandLine
