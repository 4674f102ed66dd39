#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

// Where windows and panels go when they are centred. The arithmetic is the same in twips
// and in pixels, so callers pass whichever unit they hold.
namespace Centring {

// A window centred on the screen.
QPoint centreWindow(QSize screen, QSize window);
// A panel centred in the main window. A panel larger than the window keeps its top-left
// corner in view, so its caption and first controls stay reachable.
QPoint centrePanel(QSize mainWindow, QSize panel);

struct Placement
{
    QPoint window;
    QList<QPoint> panels; // one per panel given, in order
};
// The main window centred on the screen, then each of its panels centred in `panelRoom`:
// the main window's size, or on screen the area under its menus where the panels lie.
Placement formatScreen(QSize screen, QSize mainWindow, QSize panelRoom, const QList<QSize> &panels);

} // namespace Centring
