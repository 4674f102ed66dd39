#pragma once

class CommandTable;

// The menu items and toolbar buttons of the windows still to come, in their places and
// disabled. A window that is built registers its own entries under the same names, which
// take these places over.
void registerPendingCommands(CommandTable &table);
