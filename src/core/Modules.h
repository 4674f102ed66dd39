#pragma once

#include <QFunctionPointer>

// The program's own modules: shared objects loaded at their first use, so that the libraries
// under them (Qt Multimedia and the sound libraries, libofx) are neither mapped nor relocated
// in a run that never uses them. A module sits beside the program in the build tree, in the
// program's library folder once installed.
namespace Modules {

// The function `symbol` of the module `name` ("tirelyx_sound"), the module loaded on the first
// call and kept loaded; null when neither place holds a module that has it.
QFunctionPointer resolve(const char *name, const char *symbol);

} // namespace Modules
