#pragma once

#include <QString>

struct stat;

// What tells one state of a file from another without reading it: the file itself (device and
// inode: a file replaced through a temporary one is another file), its size, and the times of
// its last write and last change, to the nanosecond. A missing file has a stamp too, so that
// one appearing is seen.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since 1970
    qint64 changed = 0;

    static FileStamp of(const QString &path);
    static FileStamp from(const struct stat &info);

    bool operator==(const FileStamp &other) const = default;
};
