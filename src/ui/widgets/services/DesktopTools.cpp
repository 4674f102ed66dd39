/*
 * Opens the notes with the desktop's own program and starts the first calculator found on the
 * search path, both reporting success as a bool. Both launches go through replaceable function
 * members, and the default URL opener runs inside a temporary Qt message filter. The filter relies
 * on one file-level pointer, which holds the handler to forward to and also marks that the filter
 * is in place.
 */
#include "ui/widgets/services/DesktopTools.h"

#include "core/TextFile.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Null outside a filtered call. A nested call tests it, so that the filter is never saved as its
// own predecessor, which would make it forward to itself without end.
QtMessageHandler previousHandler = nullptr;

// What Qt's desktop services print when no program takes a file: on X11 and Wayland, and on a
// platform without desktop services (offscreen).
bool isLauncherWarning(QtMsgType type, const QString &message)
{
    static const QLatin1StringView starts[] = {
        QLatin1StringView("Unable to detect a launcher for "),
        QLatin1StringView("Unable to detect a web browser to launch "),
        QLatin1StringView("This plugin does not support QPlatformServices::openDocument()"),
        QLatin1StringView("This plugin does not support QPlatformServices::openUrl()"),
    };
    if (type != QtWarningMsg)
        return false;
    for (const QLatin1StringView start : starts)
        if (message.startsWith(start))
            return true;
    return false;
}

void filterLauncherWarning(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (!isLauncherWarning(type, message))
        previousHandler(type, context, message);
}

} // namespace

void DesktopTools::withoutLauncherWarning(const std::function<void()> &call)
{
    if (previousHandler) { // already inside: the filter stands
        call();
        return;
    }
    // Put back however `call` ends.
    struct Scope
    {
        Scope() { previousHandler = qInstallMessageHandler(filterLauncherWarning); }
        // The handler goes back before the pointer is cleared, because the filter calls through
        // that pointer for each message it lets pass.
        ~Scope()
        {
            qInstallMessageHandler(previousHandler);
            previousHandler = nullptr;
        }
    } scope;
    call();
}

QStringList DesktopTools::defaultCalculators()
{
    return {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"),
        QStringLiteral("mate-calc"),        QStringLiteral("xcalc"),
    };
}

DesktopTools::DesktopTools(QStringList calculators, QStringList searchPaths)
    : openUrl([](const QUrl &url) {
          bool opened = false;
          // The helper returns nothing, so the result comes out through the captured local.
          withoutLauncherWarning([&] { opened = QDesktopServices::openUrl(url); });
          return opened;
      }),
      startDetached([](const QString &program, const QStringList &args) {
          return QProcess::startDetached(program, args);
      }),
      m_calculators(std::move(calculators)), m_searchPaths(std::move(searchPaths))
{
}

bool DesktopTools::openNotes(const QString &notesPath)
{
    // The program never reads the notes; it only makes sure there is a file to open, and
    // leaves none behind when no editor took it.
    const bool made = !QFileInfo::exists(notesPath);
    if (made && !TextFile::writeLines(notesPath, {}))
        return false;
    if (openUrl(QUrl::fromLocalFile(notesPath)))
        return true;
    // A file that existed before this call is kept even when opening fails.
    if (made)
        QFile::remove(notesPath);
    return false;
}

QString DesktopTools::calculatorProgram() const
{
    // List order decides: with only kcalc and xcalc installed, the default list yields kcalc.
    for (const QString &name : m_calculators) {
        const QString found = QStandardPaths::findExecutable(name, m_searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool DesktopTools::startCalculator()
{
    const QString program = calculatorProgram();
    return !program.isEmpty() && startDetached(program, {});
}
