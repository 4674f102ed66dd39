#include "app/CommandLine.h"
#include "ui/widgets/Application.h"
#include "ui/widgets/FontWarmUp.h"
#include "ui/widgets/StartTrace.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QtMessageHandler defaultHandler = nullptr;
QString unreachableDisplay; // what is said when the display named cannot be opened

// A machine without a sound server is no fault of the user's: the cues are silent there, and
// Qt's audio back end need not say so on every start; nor need Qt say, outside a desktop
// session, which runtime folder it uses instead (the program keeps nothing there). Anything
// else is passed on.
void quietStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg &&
        (message.startsWith(u"PulseAudioService:") || message == u"No audio device detected" ||
         message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (type != QtFatalMsg && CommandLine::isPlatformNoise(message))
        return;
    // Qt would abort (a core dump, exit 134) with its own English text; nothing is open yet.
    if (type == QtFatalMsg && CommandLine::isPlatformFailure(message)) {
        print(stderr, unreachableDisplay);
        std::fflush(stderr);
        std::_Exit(CommandLine::NoDisplay);
    }
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    StartTrace::mark("main");
#ifdef __GLIBC__
    // A buffer of a megabyte or more (an edited sheet's, before its save maps the file again)
    // is given back to the system when it is freed. Left to itself, the allocator raises that
    // bound to the largest buffer freed so far, and keeps the next ones in its own heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // The command line is answered before any window or display is asked for.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine::Request request = CommandLine::parse(arguments);
    using Action = CommandLine::Request::Action;
    if (request.action == Action::Help || request.action == Action::Version) {
        print(stdout, request.text);
        return 0;
    }
    if (request.action == Action::Refused) {
        print(stderr, request.text);
        return CommandLine::Refused;
    }
    const QString platform =
        request.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : request.platform;
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!CommandLine::displayAvailable(platform, x11, wayland)) {
        print(stderr, CommandLine::noDisplayText());
        return CommandLine::NoDisplay;
    }
    if (const QString platforms = CommandLine::platformsToTry(platform, x11, wayland);
        !platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms.toLocal8Bit());
    unreachableDisplay = CommandLine::unreachableDisplayText(x11, wayland);
    defaultHandler = qInstallMessageHandler(quietStart);
    FontWarmUp::begin();
    return Application::run(argc, argv, arguments);
}
