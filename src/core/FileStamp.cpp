/*
 * Turns one stat call into a comparable stamp, from a path or from a result the caller already
 * holds.
 */
#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    struct stat info;
    // stat follows symbolic links, so the stamp describes the target; any failure, not only
    // absence, yields exists == false.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return from(info);
}

FileStamp FileStamp::from(const struct stat &info)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modified = nanoseconds(info.st_mtim);
    stamp.changed = nanoseconds(info.st_ctim);
    return stamp;
}
