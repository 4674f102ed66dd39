#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The copies the program keeps of the data files, in the folder "Copies" of the data folder:
// one folder a copy, named after the time it was taken ("2026-12-20 09-14-05"), holding the
// settings, Cfdat and Dth as they stood, in the same tree. A copy is whole or absent under
// its name: it is made under a temporary name (".partial-…") and renamed once every file is
// in it, and a copy removed is renamed the same way before it is emptied, so a stop halfway
// leaves only a temporary folder, which the next copy or start sweeps away.
namespace KeptCopies {

// How many copies are kept; the oldest go first.
constexpr int Kept = 14;

QString copiesFolder(const QString &dataFolder);
QString folderOf(const QString &dataFolder, const QString &name);
// "yyyy-MM-dd hh-mm-ss"
QString nameFor(const QDateTime &when);
// Whether a name of the copies folder is a copy's (and not a temporary or a stranger's).
bool isCopyName(const QString &name);
QDateTime timeOf(const QString &name);
// "18/12/2026 à 09:14:05", as the user is shown a copy.
QString caption(const QString &name);

// The copies kept, oldest first.
QStringList list(const QString &dataFolder);
bool hasCopyOf(const QString &dataFolder, const QDate &day);

// The files a copy holds, relative to their folder ("REruz.ini", "Cfdat/Compte.dat",
// "Dth/Banque.dth"): the settings and the plain files of Cfdat and Dth, as spelled on disk.
// Temporaries of a save cut short and symbolic links are passed over.
QStringList dataFiles(const QString &folder);
// The same, without the settings: what a restore puts back.
QStringList restoredFiles(const QString &folder);

struct Taken
{
    QString name;  // the copy made; empty on failure
    QString error; // why it could not be made, in French
};
// Copies the data files now, under the name of `when` (the next free second when a copy of
// that second exists). The copies beyond those kept stay: removing them is left to
// removeBeyondKept, once the change that waited for the copy is done.
Taken take(const QString &dataFolder, const QDateTime &when);
// Removes the oldest copies until `Kept` are left, never one of `keep` (a copy being put back),
// which counts among those kept. Each leaves its name before it is emptied.
void removeBeyondKept(const QString &dataFolder, const QStringList &keep = {});
// Removes what copies cut short or removals cut short left in the copies folder.
void removePartial(const QString &dataFolder);

// What a copy holds, for the user to choose one: each account of its list with the number
// of lines of its sheet (-1: no sheet in the copy).
struct AccountLines
{
    QString account;
    qsizetype lines = -1;
};
struct Summary
{
    QList<AccountLines> accounts;
    QString error; // its account list could not be read
};
Summary summaryOf(const QString &dataFolder, const QString &name);

} // namespace KeptCopies
