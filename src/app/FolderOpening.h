#pragma once

#include "core/FilePlan.h"

#include <QLockFile>
#include <QString>
#include <future>
#include <memory>

// The data folder as the start-up takes it, before anything in it is read: made when missing,
// locked against a second instance, put back whole where a stop cut a gesture, and cleared of
// what a killed save or copy left behind.
namespace FolderOpening {

struct Opened
{
    QString path;
    std::unique_ptr<QLockFile> lock;
    QString error; // why the folder cannot be used (French); nothing else holds then
    FilePlan::Recovery recovery;
};

// Does it all, in the calling thread. Nothing in it needs the application object, a display
// or the current directory.
Opened open(const QString &path);

// Opens the folder on a thread of its own, so that its disk work (the lock file's write and
// sync, the journal, the folder listings) runs while the platform is being set up.
std::future<Opened> openAside(const QString &path);

} // namespace FolderOpening
