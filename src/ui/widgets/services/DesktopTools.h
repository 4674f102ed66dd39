#pragma once

#include "core/Tools.h"

#include <QStringList>
#include <QUrl>
#include <functional>

// The notes editor and the calculator of the desktop. Notes open with the desktop's text
// editor; the calculator is the first program of a list that is found on the search path,
// started detached with an argument list, never through a shell.
class DesktopTools : public Tools
{
public:
    // Calculators tried in this order when none is given.
    static QStringList defaultCalculators();

    using UrlOpener = std::function<bool(const QUrl &)>;
    using Starter = std::function<bool(const QString &program, const QStringList &args)>;

    // `searchPaths` empty: the PATH of the environment.
    explicit DesktopTools(QStringList calculators = defaultCalculators(),
                          QStringList searchPaths = {});

    // Creates the notes file empty when missing, then hands it to the desktop.
    bool openNotes(const QString &notesPath) override;
    bool startCalculator() override;
    // The calculator that would start: its full path, or empty when none is installed.
    QString calculatorProgram() const;
    // Runs `call` with the warning the desktop prints when it has no program to open a file
    // (the window says so in a box of its own) kept off standard error; every other message
    // goes on as usual.
    static void withoutLauncherWarning(const std::function<void()> &call);

    // Replaced by tests, so that nothing is started on the machine running them.
    UrlOpener openUrl;
    Starter startDetached;

private:
    QStringList m_calculators;
    QStringList m_searchPaths;
};
