#pragma once

#include "core/Result.h"
#include "core/TextFile.h"

#include <QStringList>

class AppDir;

// The file Cfdat/Futur.dat: one planned operation a line, in the order of the list.
namespace PlannedFile {

// The non-empty lines of the file's bytes, decoded, line ends (CR LF, LF) removed.
QStringList fromBytes(const QByteArray &bytes);
// Its non-empty lines, as they stand. A missing file is an empty list; a file that is there
// but cannot be read (or whose path leads out of the data folder) is Failed, with why.
TextFile::Lines read(const AppDir &dir);
// Rewrites the file whole from the list (an empty list leaves a file of no lines). On
// failure the previous file stays whole and the result says why.
Result write(const AppDir &dir, const QStringList &lines);
// Deletes the file; a file already gone counts as deleted.
Result remove(const AppDir &dir);
// What the user is told when the file cannot be written, and why.
QString notWritten(const AppDir &dir, const QString &why);
QString outside();

} // namespace PlannedFile
