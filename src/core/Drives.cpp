#include "core/Drives.h"

#include <QFileInfo>

Drives::Status Drives::statusOf(const QString &folder)
{
    if (folder.isEmpty())
        return Status::Unavailable;
    const QFileInfo info(folder);
    if (info.isDir())
        return Status::Ready;
    // The mount point of a volume that is not plugged in may be gone too: its parent
    // (/media/<user>, /mnt) still says the drive is there, without its medium.
    if (info.exists() || !QFileInfo(info.absolutePath()).isDir())
        return Status::Unavailable;
    return Status::NoMedium;
}
