#include "PagedBytes.h"

#include "core/TextFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool PagedBytes::copyFileRange(int from, int to, qsizetype size)
{
    loff_t in = 0, out = 0;
    while (in < size) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(size - in), 0);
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
