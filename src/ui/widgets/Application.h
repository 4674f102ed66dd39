#pragma once

// Puts the program together: the data folder, the services, the windows, and the start.
namespace Application {

int run(int argc, char **argv);

} // namespace Application
