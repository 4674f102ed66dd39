#pragma once

#include <QDir>
#include <QList>
#include <QStorageInfo>

// Whether files in the temporary folder are mapped under a lease (core/MappedFile) rather
// than read into memory: the file systems of a local disk.
inline bool tempFilesAreMapped()
{
    const QByteArray type = QStorageInfo(QDir::tempPath()).fileSystemType();
    return QList<QByteArray>{"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "tmpfs"}.contains(
        type);
}
