/*
 * Opens the notes file and starts a desktop calculator, each through a callable member that the
 * constructor sets to the Qt call. Both report failure by returning false and show nothing
 * themselves.
 */
#include "DesktopTools.h"

#include "core/TextFile.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QStringList DesktopTools::defaultCalculators()
{
    // The order is the preference: calculatorProgram takes the first one installed, so xcalc is
    // started only where the five before it are missing.
    return {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"),
        QStringLiteral("mate-calc"),        QStringLiteral("xcalc"),
    };
}

DesktopTools::DesktopTools(QStringList calculators, QStringList searchPaths)
    : openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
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
    if (made)
        QFile::remove(notesPath);
    return false;
}

QString DesktopTools::calculatorProgram() const
{
    for (const QString &name : m_calculators) {
        // With an empty m_searchPaths Qt searches the PATH.
        const QString found = QStandardPaths::findExecutable(name, m_searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool DesktopTools::startCalculator()
{
    const QString program = calculatorProgram();
    // An empty name means no calculator was found, and startDetached is then not called at all.
    return !program.isEmpty() && startDetached(program, {});
}
