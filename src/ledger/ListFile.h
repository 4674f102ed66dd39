#pragma once

#include "core/TextFile.h"

#include <QString>
#include <QStringList>

class AppDir;

// The one-entry-a-line list files of Cfdat (labels, categories, accounts).
namespace ListFile {

// The entries a list file's bytes hold: its non-empty lines, in file order.
QStringList entries(const QByteArray &bytes);
// The non-empty lines of the file in file order; a missing or empty file is an empty list.
QStringList read(const QString &path);
// The same, telling a missing file from one that is there but cannot be read (and why).
TextFile::Lines readEntries(const QString &path);
// The same for a list file of the data folder: one whose path leads out of the folder
// (a linked Cfdat) is not read.
TextFile::Lines readEntries(const AppDir &dir, const QString &relative);
// "Le fichier <path> n'a pas pu être lu : <why>."
QString unreadable(const QString &path, const QString &why);
// Rewrites the whole file, one entry a line. False when the write failed.
bool write(const QString &path, const QStringList &entries);
// The same, but a file that already holds exactly these entries is not rewritten (the
// lists are saved with every sheet save and seldom change). True when the file holds them.
bool writeIfChanged(const QString &path, const QStringList &entries);

} // namespace ListFile
