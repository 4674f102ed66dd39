#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

// Where the program keeps its data, and the guard against a second instance on it.
namespace DataFolder {

// The folder given with "--appdir DIR", else the user's data folder; empty text and an
// error message when the arguments are wrong.
struct Choice
{
    QString path;
    QString error;
    // Named on the command line: a folder that is not there may be a slip of the keyboard,
    // and the user is asked before it is made.
    bool named = false;
};
Choice choose(const QStringList &arguments, const QString &defaultFolder);

// Creates the folder when missing, readable by its owner only.
bool prepare(const QString &path);

// The question asked before a folder named on the command line, and missing, is made.
QString creationQuestion(const QString &path);

// The instance lock of the folder, or why it could not be taken (in French, for the user).
struct Lock
{
    std::unique_ptr<QLockFile> file;
    QString error;
};
// Takes the instance lock of the folder. A lock left by an instance that no longer runs, or
// one whose content cannot be read, is taken over; another running instance, a folder that
// cannot be written or a full disk refuse it, each with its own reason.
Lock lock(const QString &path);

// When others may look into the folder: what the user is told at start (French); empty when
// the folder is the owner's alone.
QString privacyWarning(const QString &path);
// The question that follows the warning: may the program make the folder the user's alone?
QString privacyQuestion();
// Makes the folder the owner's alone: the folder and every folder below it 0700, every file
// 0600. Symbolic links are left as they are, and what they point to is not followed. The
// paths that could not be changed are returned, relative to the folder.
QStringList makePrivate(const QString &path);

// A save cut short (the program killed between the write and the rename) leaves its
// temporary file beside the data file: "Banque.dth.PAdZKE". Those older than `before` (the
// time the lock was taken) are removed; the names removed are returned.
QStringList removeStaleTemporaries(const QString &path, const QDateTime &before);
// Whether a file name is such a temporary's.
bool isTemporaryName(const QString &name);

} // namespace DataFolder
