#pragma once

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
};
Choice choose(const QStringList &arguments, const QString &defaultFolder);

// Creates the folder when missing, readable by its owner only.
bool prepare(const QString &path);

// Takes the instance lock of the folder. A lock left by a crashed instance is taken over;
// nullptr when another running instance holds it.
std::unique_ptr<QLockFile> lock(const QString &path);

} // namespace DataFolder
