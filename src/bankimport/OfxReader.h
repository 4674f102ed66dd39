#pragma once

#include "Statement.h"

#include <QByteArray>

// A statement in OFX 1.x (SGML) or 2.x (XML), as banks hand them out (.ofx, .qfx). libofx
// reads the operations and their texts in the file's own character set; the dates and amounts
// are taken from the file's own text, exact, after a scan that also finds where each operation
// starts, so that a fault is told with its line.
namespace OfxReader {

Statement read(const QByteArray &bytes);

} // namespace OfxReader
