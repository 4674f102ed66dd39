#pragma once

#include "core/TextFile.h"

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

    // The list as read: Missing when Compte.dat does not exist (first use), Failed with the
    // file and the reason in French when a list file is there but cannot be read. Files of
    // different lengths, edited by hand, are evened out: a missing parent is the account
    // itself, extra parents go.
    struct Loaded;
    static Loaded load(const AppDir &dir);
    // The same, nullopt for a list that is missing or cannot be read.
    static std::optional<AccountList> read(const AppDir &dir);
    // Writes both files, whole, creating Cfdat when needed.
    bool write(const AppDir &dir) const;

    QString parentOf(qsizetype index) const;
};

struct AccountList::Loaded
{
    TextFile::Bytes::Status status = TextFile::Bytes::Status::Missing;
    AccountList list;
    QString error;
};
