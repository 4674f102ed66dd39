#pragma once

#include <QString>
#include <QStringList>

// The one-entry-a-line list files of Cfdat (labels, categories, accounts).
namespace ListFile {

// The non-empty lines of the file in file order; a missing or empty file is an empty list.
QStringList read(const QString &path);
// Rewrites the whole file, one entry a line. False when the write failed.
bool write(const QString &path, const QStringList &entries);

} // namespace ListFile
