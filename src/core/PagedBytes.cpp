#include "PagedBytes.h"

#include "core/TextFile.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

size_t PagedBytes::pageSize()
{
    static const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    return page;
}

bool PagedBytes::copyBetweenFiles(int from, qsizetype at, int to, qsizetype toAt, qsizetype size)
{
    // Within the system where it can: one copy from the file cache to the file cache (none at
    // all on a file system that shares blocks between files), where a buffer takes two.
    qsizetype done = 0;
    while (done < size) {
        loff_t in = at + done;
        loff_t out = toAt + done;
        const ssize_t n = ::copy_file_range(from, &in, to, &out,
                                            size_t(qMin(TextFile::WritePiece, size - done)), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Files the system does not copy this way (another file system, a kernel without the
        // call, or one that refuses it here) go through the buffer from where it stopped.
        if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                      errno == EOPNOTSUPP || errno == EBADF))
            break;
        return false; // the file ends first, or the system refused the write
    }
    static thread_local std::vector<char> buffer(TextFile::WritePiece);
    for (; done < size; done += TextFile::WritePiece) {
        const qsizetype n = qMin(TextFile::WritePiece, size - done);
        if (!readAt(from, buffer.data(), n, at + done) ||
            !writeAt(to, buffer.data(), n, toAt + done))
            return false;
    }
    return true;
}

bool PagedBytes::readAt(int fd, char *to, qsizetype size, qsizetype at)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, to + done, size_t(size - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool PagedBytes::writeAt(int fd, const char *bytes, qsizetype size, qsizetype at)
{
    // In pieces, as TextFile writes (TextFile::WritePiece).
    constexpr qsizetype Piece = TextFile::WritePiece;
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n =
            ::pwrite(fd, bytes + done, size_t(qMin(Piece, size - done)), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
