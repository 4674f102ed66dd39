#include "PagedBytes.h"

#include "core/TextFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool PagedBytes::copyFileRange(int from, qsizetype at, int to, qsizetype toAt, qsizetype size)
{
    loff_t in = at, out = toAt;
    while (in < at + size) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(at + size - in), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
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
