#pragma once

#include "ui/WindowState.h"

#include <QList>
#include <QString>
#include <functional>

struct WindowContext;

// "Fichiers" › "Exporter…": the open sheet, or the operations of the sorted view shown, written
// to a file of the user's choosing as CSV (what a French spreadsheet opens) or QIF.
class ExportCommand : public WindowState
{
    Q_OBJECT

public:
    // The sheet positions of the operations the sorted view shows, in its order; empty when no
    // view is shown (the whole sheet goes then).
    using ShownPositions = std::function<QList<qsizetype>()>;
    ExportCommand(const WindowContext &context, ShownPositions shown);

    static QString title(); // "Exporter"
    static QString filePattern();

    // The menu item: the chooser, then the file written. False when nothing was written.
    bool exporter();
    // Writes the lines to `path`: QIF when its name ends ".qif", else CSV (".csv" added to a
    // name without an ending).
    bool exportTo(QString path);

private:
    const WindowContext &m_context;
    ShownPositions m_shown;
};
