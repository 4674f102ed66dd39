#pragma once

#include "core/FileStamp.h"
#include "core/PagedBytes.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// A regular file's bytes mapped read-only instead of read into the program's memory. Its pages
// are the system's file cache: read from the disk when first touched, and handed back by
// release(), so that a sheet of 100,000 lines holds the few pages it shows of its 14 MB rather
// than a copy of them all beside the cache's.
//
// The bytes never change under their readers. The file is held under a read lease: before any
// other program may open it for writing or truncate it, the system tells this one, which copies
// the bytes into memory of its own at the same address, and only then lets the lease go (the
// other program waits meanwhile, a few milliseconds). The program itself never writes a data
// file in place, it writes a new one and renames it over the old, which leaves a mapping of the
// old one whole. Where no lease can be had (another user's file, a file system of the network,
// a file open for writing) open() gives nothing, and the caller reads the file into memory.
//
// The bytes can be changed in place, and grow into some room after the file's: the pages
// written become the program's own (a private mapping: the file never changes), and are
// never let go. A larger change is made in a copy (ScratchFile).
class MappedFile final : public PagedBytes
{
public:
    // Null when the file cannot be held so: missing, not a regular file, empty, larger than
    // `limit`, not on a local disk, without a lease, or no mapping to be had.
    static std::shared_ptr<MappedFile> open(const QString &path, qint64 limit);
    ~MappedFile() override;

    void release(qsizetype from, qsizetype to) const override;
    // Whether the bytes are still the file's pages (no other program has asked to write it).
    bool isFilePages() const override;
    void copyTo(char *to, qsizetype size) const override;
    bool copyToFile(int fd, qsizetype from, qsizetype size, qsizetype at) const override;

    // A page written in place is copied at its first write, a page at a time: cheaper than a
    // copy of the whole file for a few pages (a new operation, the last lines), dearer for
    // half a sheet. A change that writes more than this, from `from` to its end, is not begun.
    static constexpr qsizetype InPlaceTail = 1 << 20;
    // The pages from `from` on are held against a lease break until endChange(), and never
    // let go from then on.
    char *beginChange(qsizetype size, qsizetype from) override;
    void endChange() override;
    bool changesInPlace(qsizetype size, qsizetype from) const override
    {
        return size >= 0 && size <= m_capacity && from >= 0 && size - from <= InPlaceTail;
    }
    // The file as it stood once held under its lease.
    const FileStamp &stamp() const { return m_stamp; }

private:
    MappedFile(int slot, char *data, qsizetype size, qsizetype capacity, QString folder)
        : PagedBytes(data, size, capacity, std::move(folder)), m_slot(slot)
    {
    }

    int m_slot;
    FileStamp m_stamp;
};
