#include "PagedBytes.h"

#include "core/TextFile.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

bool PagedBytes::copyBetweenFiles(int from, qsizetype at, int to, qsizetype toAt, qsizetype size)
{
    static thread_local std::vector<char> buffer(TextFile::WritePiece);
    for (qsizetype done = 0; done < size; done += TextFile::WritePiece) {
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
