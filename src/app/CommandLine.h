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
};

// `arguments` as main received them, the program's name first.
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

} // namespace CommandLine
