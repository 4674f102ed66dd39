#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class AppDir;

// The names of every account and folder (Cfdat/Compte.dat) and, line for line, the main
// account each belongs to (Cfdat/Compte1.dat; a main account names itself).
struct AccountList
{
    QStringList names;
    QStringList parents;

    // nullopt when Compte.dat does not exist (first use). Files of different lengths, edited
    // by hand, are evened out: a missing parent is the account itself, extra parents go.
    static std::optional<AccountList> read(const AppDir &dir);
    // Writes both files, whole, creating Cfdat when needed.
    bool write(const AppDir &dir) const;

    QString parentOf(qsizetype index) const;
};
