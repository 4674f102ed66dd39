#pragma once

#include <QString>
#include <QStringList>

// The drive letters of the archive, the backup and the review ("A", "B" …): each stands for
// a folder the user chose, a mounted removable volume or any folder. A letter with no folder,
// or whose folder's parent cannot be reached, is no drive at all; a folder that is not there
// (a volume not mounted) is a drive without its medium.
class Drives
{
public:
    enum class Status
    {
        Ready,
        NoMedium,   // mapped, its folder absent: " Pas de disquette dans le lecteur …"
        Unavailable // not mapped, or its folder's parent is not reachable: " Erreur de lecteur "
    };

    virtual ~Drives() = default;

    // The folder a letter stands for; empty when it is not mapped.
    virtual QString folder(const QString &letter) const = 0;
    // The mapped letters, in alphabetical order.
    virtual QStringList letters() const = 0;
    // Lets the user map the letters (the options dialog); nothing in tests.
    virtual void configure() = 0;

    Status status(const QString &letter) const { return statusOf(folder(letter)); }
    // The status of a mapped folder (empty: not mapped).
    static Status statusOf(const QString &folder);
};
