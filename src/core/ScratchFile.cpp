#include "ScratchFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

} // namespace

std::shared_ptr<ScratchFile> ScratchFile::make(const QString &folder, qsizetype capacity)
{
    const size_t page = pageSize();
    const size_t length = (size_t(qMax<qsizetype>(capacity, 1)) + page - 1) / page * page;
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    // fallocate, not ftruncate: blocks found now, or the copy is refused now. Then a page of
    // zeros: the bytes end with a zero, as a QByteArray's do.
    void *pages = MAP_FAILED;
    if (::fallocate(fd, 0, 0, off_t(length + page)) == 0)
        pages = ::mmap(nullptr, length + page, PROT_READ, MAP_SHARED, fd, 0);
    if (pages == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<ScratchFile>(
        new ScratchFile(fd, static_cast<char *>(pages), 0, qsizetype(length), folder));
}

std::shared_ptr<ScratchFile> ScratchFile::copyOf(const PagedBytes &source, QByteArrayView bytes,
                                                 qsizetype capacity, const Move &move)
{
    // An eighth to grow by (a megabyte at least), as a mapped file has.
    const qsizetype wanted = qMax(capacity, bytes.size());
    std::shared_ptr<ScratchFile> copy =
        make(source.folder(), wanted + qMax<qsizetype>(1 << 20, wanted / 8));
    if (!copy)
        return nullptr;
    // The bytes before the move's, then those it moves, at their new place (the bytes past
    // them are left for the change to write, as memmove leaves them).
    const bool moved = move.count > 0;
    const qsizetype head = moved ? qMin(move.to, move.from) : bytes.size();
    if (!copy->copyRange(source, bytes, 0, head, 0) ||
        (moved && !copy->copyRange(source, bytes, move.from, move.count, move.to)))
        return nullptr;
    copy->m_size = bytes.size();
    return copy;
}

bool ScratchFile::copyRange(const PagedBytes &source, QByteArrayView bytes, qsizetype from,
                            qsizetype size, qsizetype at)
{
    if (from < 0 || size < 0 || from + size > bytes.size() || !canHold(at + size))
        return false;
    const qsizetype fromFile = qBound<qsizetype>(0, source.fileBytes() - from, size);
    return source.copyToFile(m_fd, from, fromFile, at) &&
           writeAt(m_fd, bytes.data() + from + fromFile, size - fromFile, at + fromFile);
}

ScratchFile::~ScratchFile()
{
    ::munmap(m_data, m_mapped + pageSize());
    ::close(m_fd);
}

void ScratchFile::release(qsizetype from, qsizetype to) const
{
    const size_t page = pageSize();
    const size_t begin = (size_t(qMax<qsizetype>(from, 0)) + page - 1) / page * page;
    const size_t end = to >= m_capacity ? size_t(m_capacity) : size_t(qMax<qsizetype>(to, 0)) / page * page;
    // A shared mapping: the pages written stay in the file, and in the file cache.
    if (begin < end)
        ::madvise(m_data + begin, end - begin, MADV_DONTNEED);
}

void ScratchFile::copyTo(char *to, qsizetype size) const
{
    size = qBound<qsizetype>(0, size, m_capacity);
    if (!read(0, to, size))
        std::memcpy(to, m_data, size_t(size));
}

bool ScratchFile::copyToFile(int fd, qsizetype from, qsizetype size, qsizetype at) const
{
    from = qBound<qsizetype>(0, from, m_capacity);
    return copyBetweenFiles(m_fd, from, fd, at, qBound<qsizetype>(0, size, m_capacity - from));
}

bool ScratchFile::read(qsizetype at, char *to, qsizetype size) const
{
    return readAt(m_fd, to, size, at);
}

bool ScratchFile::write(qsizetype at, const char *from, qsizetype size)
{
    return canHold(at + size) && at >= 0 && writeAt(m_fd, from, size, at);
}

bool ScratchFile::becomeFile(const QString &path, qsizetype size, unsigned mode)
{
    if (m_sealed || size <= 0 || size > m_capacity)
        return false;
    m_sealed = true;
    const size_t page = pageSize();
    const size_t kept = (size_t(size) + page - 1) / page * page;
    const size_t mapped = m_mapped + page;
    // Past the bytes' last page, zeros of memory in place of the room: the file is about to
    // end with the bytes, and a page of a mapping past a file's end cannot be read.
    if (::mmap(m_data + kept, mapped - kept, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_ANONYMOUS,
               -1, 0) == MAP_FAILED)
        return false;
    m_capacity = size;
    m_size = size;
    const QByteArray name = QFile::encodeName(path);
    // Linked by its descriptor's name under /proc, as open(2) shows for unnamed files.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    if (::ftruncate(m_fd, off_t(size)) != 0 || ::fchmod(m_fd, mode_t(mode)) != 0 ||
        ::fsync(m_fd) != 0 ||
        ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    // The bytes are read through a descriptor that cannot write, so that the file can be held
    // under a lease once it is in place (MappedFile): a writer open on it would refuse one.
    const int reader = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (reader < 0)
        return true;
    if (::mmap(m_data, kept, PROT_READ, MAP_PRIVATE | MAP_FIXED, reader, 0) == MAP_FAILED) {
        ::close(reader);
        return true;
    }
    ::close(m_fd);
    m_fd = reader;
    return true;
}
