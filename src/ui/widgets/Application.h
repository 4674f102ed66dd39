#pragma once

// Puts the program together: the data folder, the services, the windows, and the start.
class FrmGene;

namespace Application {

int run(int argc, char **argv);

// Ends the event loop once the main window says the program ends, whatever windows are
// still shown and whether or not they would let themselves be closed.
void endWhenAsked(FrmGene &gene);

} // namespace Application
