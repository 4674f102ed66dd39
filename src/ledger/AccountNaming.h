#pragma once

#include <QString>

// How the names of accounts and folders are built and taken apart. A folder is named after
// its short name and the abbreviation of its main account: "Réserve" + "CA" → "Réserve(CA)".
namespace AccountNaming {

// Short name + "(" + abbreviation + ")", outer blanks removed.
QString folderName(const QString &shortName, const QString &abbreviation);

// A folder's name ends with ")" and holds a "(" before it; anything else is a main account.
bool isFolder(const QString &name);

struct FolderParts
{
    QString shortName;    // before the first "("
    QString abbreviation; // between that "(" and the last character
};
// The parts of a folder's name; empty parts for a main account's name.
FolderParts splitFolder(const QString &name);

// True when the name names a file inside the Dth folder: no "\", "/", ":" or control
// character in it, and neither "." nor "..". The name is the sheet file's name, so anything
// else would put the sheet (or its deletion) somewhere else.
bool isFileSafe(const QString &name);

} // namespace AccountNaming
