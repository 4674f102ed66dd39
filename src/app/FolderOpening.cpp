#include "app/FolderOpening.h"

#include "app/DataFolder.h"
#include "app/KeptCopies.h"

#include <QFileInfo>

namespace FolderOpening {

Opened open(const QString &path)
{
    Opened opened;
    if (!DataFolder::prepare(path)) {
        opened.error = QStringLiteral("Le dossier de données ") + path +
                       QStringLiteral(" ne peut pas être créé.");
        return opened;
    }
    DataFolder::Lock lock = DataFolder::lock(path);
    if (!lock.file) {
        opened.error = lock.error;
        return opened;
    }
    opened.path = path;
    opened.lock = std::move(lock.file);
    // Before anything is read: a gesture that a stop cut halfway is put back whole.
    opened.recovery = FilePlan::recover(path);
    // What a save killed halfway left behind is older than this run's lock.
    DataFolder::removeStaleTemporaries(path, QFileInfo(opened.lock->fileName()).lastModified());
    // So does a copy of the data files killed halfway.
    KeptCopies::removePartial(path);
    return opened;
}

std::future<Opened> openAside(const QString &path)
{
    return std::async(std::launch::async, open, path);
}

} // namespace FolderOpening
