#pragma once

#include "core/FileStamp.h"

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
// never let go.
class MappedFile
{
public:
    // Null when the file cannot be held so: missing, not a regular file, empty, larger than
    // `limit`, not on a local disk, without a lease, or no mapping to be had.
    static std::shared_ptr<MappedFile> open(const QString &path, qint64 limit);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // size() bytes, followed by a zero byte.
    const char *data() const { return m_data; }
    qsizetype size() const { return m_size; }

    // Bytes [from, to) have been read and are not needed again soon: the whole pages among
    // them leave the program's memory, and are read from the file cache when next touched.
    // Nothing happens once the bytes are the program's own copy.
    void release(qsizetype from, qsizetype to) const;
    void releaseAll() const { release(0, m_size); }
    // For a reader going through the bytes in order, now at `at`: lets go the pages from
    // `released` on, once they come to a megabyte, and moves `released` on. The megabyte just
    // behind `at` stays: the next page read may bring back the whole block of the file cache
    // it lies in, and what was let go in that block would come back with it.
    // Readers on several threads at once let go right up to where they are (`lag` 0): each
    // would hold its own megabyte.
    static constexpr qsizetype ReaderLag = 1 << 20;
    void releaseBehind(qsizetype at, qsizetype &released, qsizetype lag = ReaderLag) const;
    // Whether the bytes are still the file's pages (no other program has asked to write it).
    bool isFilePages() const;

    // The first `size` bytes (no more than size()) copied into `to`, read from the file
    // itself while they are its pages (no page of the mapping is touched), else from memory.
    void copyTo(char *to, qsizetype size) const;

    // How long the bytes may grow in place.
    qsizetype capacity() const { return m_capacity; }
    // Begins a change of the bytes in place, which may make them up to `size` bytes long and
    // writes none before `from`: the bytes to write, held against a lease break until
    // endChange(). The pages from `from` on are never let go from then on. Null, with
    // nothing begun, when `size` is beyond capacity() or the pages cannot be made writable.
    char *beginChange(qsizetype size, qsizetype from);
    void endChange();
    // The file as it stood once held under its lease.
    const FileStamp &stamp() const { return m_stamp; }

private:
    MappedFile(int slot, char *data, qsizetype size, qsizetype capacity)
        : m_slot(slot), m_data(data), m_size(size), m_capacity(capacity)
    {
    }

    int m_slot;
    char *m_data;
    qsizetype m_size; // the file's
    qsizetype m_capacity;
    FileStamp m_stamp;
};
