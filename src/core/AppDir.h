#pragma once

#include <QString>

// The application directory: every data file lies below it. Names are matched without
// regard to case, component by component, so "Cfdat/Compte.dat" finds an existing
// "CFDAT/compte.DAT"; a component that does not exist keeps the spelling asked for, so
// new files and folders get their documented names.
class AppDir
{
public:
    AppDir() = default;
    explicit AppDir(const QString &root);

    const QString &root() const { return m_root; }
    // The path of a file or folder below the directory, "/"-separated components.
    QString path(const QString &relative) const;
    bool exists(const QString &relative) const;
    // Creates the folder (and the folders above it) when missing.
    bool ensureDir(const QString &relative) const;

    // The sheet file of an account, "Dth/<name>.dth".
    QString sheetPath(const QString &accountName) const;
    // Whether the path stays under the directory once symbolic links are resolved (of the
    // file itself when it exists, else of the folders above it that exist).
    bool staysInside(const QString &relative) const;
    // The same for a path already found with path() or sheetPath().
    bool holds(const QString &path) const;

private:
    QString m_root;
};
