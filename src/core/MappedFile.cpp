#include "MappedFile.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The file systems whose files change only through this machine's own calls, which a lease
// sees coming. A file of the network may be written on another machine, and a file system in
// user space answers as its program likes: those are read into memory.
bool isLocalDisk(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// A mapping's state, shared with the handler of lease breaks, which may run on any thread at
// any moment. Whoever holds Busy may touch the mapping; a break that finds it Busy leaves
// Pending, and the holder answers it on leaving. Own: the bytes are the program's copy.
enum State : int
{
    Busy = 1,
    Pending = 2,
    Own = 4
};

struct Slot
{
    std::atomic<bool> taken{false};
    std::atomic<int> fd{-1}; // what a lease break names; -1 once none is to be answered
    std::atomic<int> state{0};
    // Set while the slot is taken and Busy, before any break can find it.
    char *pages = nullptr; // the file's pages, then the copy; the room; a page of zeros
    size_t length = 0;     // the pages holding the file, whole pages
    size_t room = 0;       // the whole pages after them the bytes may grow into
    bool written = false;  // changed in place: writable
    size_t kept = 0;       // the pages from here on may have been changed: never let go
    int descriptor = -1;   // the lease's, closed when it goes
};

constexpr int SlotCount = 512;
Slot mappings[SlotCount];
std::mutex takingSlots;

// The file's pages replaced by a copy of them at the same address, then the lease let go:
// readers on any thread see the same bytes throughout. Only calls that are safe in a signal
// handler.
bool takeOwnCopy(Slot &s)
{
    void *copy =
        ::mmap(nullptr, s.length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED)
        return false; // the lease stays: the system ends it after its own delay
    // A megabyte at a time, each page of the file let go once copied: the copy never holds
    // the file's pages and its own at once. Pages changed in place are not let go: until the
    // copy takes their place they are the only ones that hold the change.
    constexpr size_t Step = 1 << 20;
    for (size_t at = 0; at < s.length; at += Step) {
        const size_t count = s.length - at < Step ? s.length - at : Step;
        std::memcpy(static_cast<char *>(copy) + at, s.pages + at, count);
        if (at + count <= s.kept)
            ::madvise(s.pages + at, count, MADV_DONTNEED);
    }
    if ((!s.written && ::mprotect(copy, s.length, PROT_READ) != 0) ||
        ::mremap(copy, s.length, s.length, MREMAP_MAYMOVE | MREMAP_FIXED, s.pages) == MAP_FAILED) {
        ::munmap(copy, s.length);
        return false;
    }
    s.fd.store(-1);
    ::close(s.descriptor);
    s.descriptor = -1;
    return true;
}

void onLeaseBreak(int, siginfo_t *info, void *)
{
    const int savedErrno = errno;
    for (Slot &s : mappings) {
        if (s.fd.load(std::memory_order_acquire) != info->si_fd)
            continue;
        const int before = s.state.fetch_or(Pending);
        int expected = before | Pending;
        if (!(before & (Busy | Own)) && s.state.compare_exchange_strong(expected, Busy))
            s.state.store(takeOwnCopy(s) ? Own : 0);
        break;
    }
    errno = savedErrno;
}

int leaseSignal()
{
    return SIGRTMIN + 6;
}

// The handler of lease breaks, set once. A handler that another part of the process set for
// the same signal is left alone, and files are then read.
bool leaseSignalReady()
{
    static const bool ready = [] {
        struct sigaction old;
        if (::sigaction(leaseSignal(), nullptr, &old) != 0)
            return false;
        const bool ours = (old.sa_flags & SA_SIGINFO) && old.sa_sigaction == onLeaseBreak;
        if (!ours && ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL))
            return false;
        struct sigaction act = {};
        act.sa_sigaction = onLeaseBreak;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_SIGINFO | SA_RESTART;
        if (::sigaction(leaseSignal(), &act, nullptr) != 0)
            return false;
        // A break must reach a thread that takes it; this one does.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, leaseSignal());
        return ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr) == 0;
    }();
    return ready;
}

// Takes Busy, waiting for a break being answered on another thread; false (nothing taken)
// when the bytes are the program's own already and `evenOwn` is not set.
bool hold(Slot &s, bool evenOwn)
{
    int state = s.state.load();
    for (;;) {
        if ((state & Own) && !evenOwn)
            return false;
        if (state & Busy) {
            std::this_thread::yield();
            state = s.state.load();
            continue;
        }
        if (s.state.compare_exchange_weak(state, state | Busy))
            return true;
    }
}

// Lets Busy go, answering first a break that came meanwhile.
void leave(Slot &s)
{
    int state = s.state.load();
    for (;;) {
        if (state & Pending) {
            s.state.store(Busy);
            s.state.store(takeOwnCopy(s) ? Own : 0);
            return;
        }
        if (s.state.compare_exchange_weak(state, state & Own))
            return;
    }
}

// A free slot, taken and Busy; -1 when every one is in use.
int takeSlot()
{
    const std::lock_guard<std::mutex> lock(takingSlots);
    for (int i = 0; i < SlotCount; ++i) {
        if (!mappings[i].taken.load()) {
            mappings[i].state.store(Busy);
            mappings[i].taken.store(true);
            return i;
        }
    }
    return -1;
}

} // namespace

std::shared_ptr<MappedFile> MappedFile::open(const QString &path, qint64 limit)
{
    if (!leaseSignalReady())
        return nullptr;
    // Without blocking: a named pipe in a file's place is not waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        info.st_size > limit || !isLocalDisk(fd)) {
        ::close(fd);
        return nullptr;
    }
    const size_t page = pageSize();
    const size_t length = (size_t(info.st_size) + page - 1) / page * page;
    // Room to grow by an eighth (a megabyte at least), then a page of zeros: the bytes end
    // with a zero, as a QByteArray's do. Pages never touched cost no memory.
    const size_t room = qMax<size_t>(1 << 20, length / 8 + page - 1) / page * page;
    const size_t reserved = length + room + page;
    void *region = ::mmap(nullptr, reserved, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    const int slot = takeSlot();
    if (slot < 0 || ::mmap(region, length, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        if (slot >= 0)
            mappings[slot].taken.store(false);
        ::munmap(region, reserved);
        ::close(fd);
        return nullptr;
    }
    Slot &s = mappings[slot];
    s.pages = static_cast<char *>(region);
    s.length = length;
    s.room = room;
    s.written = false;
    s.kept = length + room;
    s.descriptor = fd;
    s.fd.store(fd, std::memory_order_release);
    auto *mapped = new MappedFile(slot, s.pages, qsizetype(info.st_size),
                                  qsizetype(length + room), QFileInfo(path).absolutePath());
    std::shared_ptr<MappedFile> file(mapped);
    bool leased = ::fcntl(fd, F_SETSIG, leaseSignal()) == 0 &&
                  ::fcntl(fd, F_SETOWN, ::getpid()) == 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    // Written between the open and the lease: no page has been read yet, so only a change of
    // size matters (pages past the end cannot be read, and a longer file would be cut).
    struct stat now;
    leased = leased && ::fstat(fd, &now) == 0 && now.st_size == info.st_size;
    if (leased)
        mapped->m_stamp = FileStamp::from(now);
    leave(s);
    return leased ? file : nullptr;
}

MappedFile::~MappedFile()
{
    Slot &s = mappings[m_slot];
    hold(s, true);
    s.fd.store(-1);
    if (s.descriptor >= 0)
        ::close(s.descriptor);
    s.descriptor = -1;
    ::munmap(s.pages, s.length + s.room + pageSize());
    s.pages = nullptr;
    s.state.store(0);
    s.taken.store(false);
}

void MappedFile::release(qsizetype from, qsizetype to) const
{
    Slot &s = mappings[m_slot];
    const size_t page = pageSize();
    const size_t begin = (size_t(qMax<qsizetype>(from, 0)) + page - 1) / page * page;
    const size_t end = to >= m_size ? s.length : size_t(qMax<qsizetype>(to, 0)) / page * page;
    if (begin >= end || !hold(s, false))
        return;
    // A page changed in place holds the change alone: it is never let go.
    const size_t last = end < s.kept ? end : s.kept;
    if (begin < last)
        ::madvise(s.pages + begin, last - begin, MADV_DONTNEED);
    leave(s);
}

void MappedFile::copyTo(char *to, qsizetype size) const
{
    Slot &s = mappings[m_slot];
    size = qBound<qsizetype>(0, size, m_size);
    hold(s, true);
    // Unchanged and still leased, the file holds these very bytes.
    if (s.written || s.descriptor < 0 || !readAt(s.descriptor, to, size, 0))
        std::memcpy(to, m_data, size_t(size));
    leave(s);
}

bool MappedFile::copyToFile(int fd, qsizetype from, qsizetype size, qsizetype at) const
{
    Slot &s = mappings[m_slot];
    from = qBound<qsizetype>(0, from, m_size);
    size = qBound<qsizetype>(0, size, m_size - from);
    hold(s, true);
    // The pages before `kept` are the file's as long as it is leased: they are read from the
    // file, not through the mapping. The others come from memory.
    const bool leased = s.descriptor >= 0 && !(s.state.load() & Own);
    const qsizetype fileEnd = leased ? qMin(m_size, qsizetype(s.kept)) : 0;
    const qsizetype fromFile = qBound<qsizetype>(0, fileEnd - from, size);
    bool ok = copyBetweenFiles(s.descriptor, from, fd, at, fromFile);
    ok = ok && writeAt(fd, m_data + from + fromFile, size - fromFile, at + fromFile);
    leave(s);
    return ok;
}

char *MappedFile::beginChange(qsizetype size, qsizetype from)
{
    if (!changesInPlace(size, from))
        return nullptr;
    Slot &s = mappings[m_slot];
    hold(s, true);
    s.kept = qMin(s.kept, size_t(from) / pageSize() * pageSize());
    if (!s.written) {
        if (::mprotect(s.pages, s.length + s.room, PROT_READ | PROT_WRITE) != 0) {
            leave(s);
            return nullptr;
        }
        s.written = true;
    }
    return m_data;
}

void MappedFile::endChange()
{
    leave(mappings[m_slot]);
}

bool MappedFile::isFilePages() const
{
    return !(mappings[m_slot].state.load() & Own);
}
