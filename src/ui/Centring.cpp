/*
 * Centres a window or panel by halving the space left over on each axis; formatScreen applies this
 * to the main window, then to each panel in the order given.
 */
#include "ui/Centring.h"

#include <QtGlobal>

namespace Centring {

QPoint centreWindow(QSize screen, QSize window)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

QPoint centrePanel(QSize mainWindow, QSize panel)
{
    // A 400-wide panel in a 300-wide window gives -50, raised to 0.
    return {qMax(0, (mainWindow.width() - panel.width()) / 2),
            qMax(0, (mainWindow.height() - panel.height()) / 2)};
}

Placement formatScreen(QSize screen, QSize mainWindow, QSize panelRoom, const QList<QSize> &panels)
{
    Placement placement;
    placement.window = centreWindow(screen, mainWindow);
    placement.panels.reserve(panels.size());
    for (const QSize &panel : panels)
        placement.panels.append(centrePanel(panelRoom, panel));
    return placement;
}

} // namespace Centring
