#pragma once

#include "OfxModule.h"
#include "Statement.h"

#include <QByteArray>

// A statement in OFX 1.x (SGML) or 2.x (XML), as banks hand them out (.ofx, .qfx). libofx
// reads the operations and their texts in the file's own character set; the dates and amounts
// are taken from the file's own text, exact, after a scan that also finds where each operation
// starts, so that a fault is told with its line. libofx is in a module of its own, loaded at
// the first statement that has operations (OfxModule.h).
namespace OfxReader {

Statement read(const QByteArray &bytes);
// The same through `parse` (null: the module could not be had, and the statement is refused
// with why).
Statement read(const QByteArray &bytes, OfxModule::Parse parse);

} // namespace OfxReader
