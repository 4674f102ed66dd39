#pragma once

#include <QStringList>

// Puts the program together: the data folder, the services, the windows, and the start.
class FrmGene;
class QIcon;

namespace Application {

// `arguments` as main read them, the program's name first.
int run(int argc, char **argv, const QStringList &arguments);

// The icon of every window: the program's SVG as drawn at build time, one image per size the
// X11 window system is given for a scalable icon (16, 32, 64 and 128 pixels square).
QIcon windowIcon();

// Ends the event loop once the main window says the program ends, whatever windows are
// still shown and whether or not they would let themselves be closed.
void endWhenAsked(FrmGene &gene);

} // namespace Application
