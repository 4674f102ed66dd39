#pragma once

#include "core/PagedBytes.h"

#include <QByteArrayView>

#include <memory>

// memmove(to, from, count) of a buffer's bytes; none when count is 0.
struct BytesMove
{
    qsizetype to = 0;
    qsizetype from = 0;
    qsizetype count = 0;
};

// A sheet's own copy of its bytes, kept in a file of its own instead of the program's memory:
// a file without a name in the sheet's folder (gone with the program, however it ends),
// mapped for reading and written through the file. The pages written are the file cache's,
// not the program's, so that an edit in the middle of a sheet of 100,000 lines, which moves or
// rewrites every later line, holds a megabyte at a time rather than a second copy of the sheet
// until its save.
//
// The file's room is reserved on the disk when it is made: a full disk refuses the copy then,
// never a page being written later. A save of the sheet gives the copy its name in place of
// the sheet's file (becomeFile) instead of writing the same bytes again.
class ScratchFile final : public PagedBytes
{
public:
    // A copy of `bytes`, whose first bytes are those of `source` (copied from file to file),
    // with room to grow to `capacity` at least. Null when no such file can be made in the
    // source's folder (a file system without unnamed files, a full disk, a failed copy).
    // With `move`, the copy is the bytes once memmove(to, from, count) has been made on them:
    // the bytes moved are copied to their new place at once, from file to file.
    using Move = BytesMove;
    static std::shared_ptr<ScratchFile> copyOf(const PagedBytes &source, QByteArrayView bytes,
                                               qsizetype capacity, const Move &move = {});
    // Bytes this long or shorter are copied in memory: a file costs more than it spares.
    static constexpr qsizetype InMemory = 1 << 20;
    // An empty one in `folder`, `capacity` bytes long at least, to be written.
    static std::shared_ptr<ScratchFile> make(const QString &folder, qsizetype capacity);
    ~ScratchFile() override;

    // Every page can go: the file holds what was written.
    void release(qsizetype from, qsizetype to) const override;
    bool isFilePages() const override { return true; }
    // All that was written: it went through the file.
    qsizetype fileBytes() const override { return m_capacity; }
    void copyTo(char *to, qsizetype size) const override;
    bool copyToFile(int fd, qsizetype from, qsizetype size, qsizetype at) const override;
    // Never in place: the copy is written through its file (write()), not its pages.
    char *beginChange(qsizetype, qsizetype) override { return nullptr; }
    void endChange() override {}
    bool changesInPlace(qsizetype size, qsizetype) const override { return canHold(size); }

    // Whether the copy may be `size` bytes long and written: within its capacity, and not yet
    // a data file.
    bool canHold(qsizetype size) const { return !m_sealed && size >= 0 && size <= m_capacity; }
    // Bytes [at, at + size) read or written through the file. A page written through the
    // mapping would cost a fault of its own and stay in the program's memory; written through
    // the file, it is the file cache's, and the mapping reads it as written. False when the
    // system refused (the bytes may then be partly written).
    bool read(qsizetype at, char *to, qsizetype size) const;
    bool write(qsizetype at, const char *from, qsizetype size);
    // Bytes [from, from + size) of `source`, `bytes` being its bytes, written at `at`: from its
    // file as far as it holds them, the rest from `bytes`.
    bool copyRange(const PagedBytes &source, QByteArrayView bytes, qsizetype from,
                   qsizetype size, qsizetype at);

    // The copy, cut to its first `size` bytes, becomes the file `path` (a new name in its
    // folder, which the caller then renames over the file it replaces), with the permissions
    // `mode`, synced to the disk: a save that need not write the bytes again. From then on
    // the bytes are read-only, as a data file's are; a change is made in a new copy. False
    // when the file could not be made (the copy stays as it was, read-only all the same).
    bool becomeFile(const QString &path, qsizetype size, unsigned mode);
    // Whether becomeFile() was asked: the bytes may be a data file's, read without its lease.
    bool isSealed() const { return m_sealed; }

private:
    ScratchFile(int fd, char *data, qsizetype size, qsizetype capacity, QString folder)
        : PagedBytes(data, size, capacity, std::move(folder)), m_fd(fd),
          m_mapped(size_t(capacity))
    {
    }

    int m_fd;
    size_t m_mapped; // the mapping's length, less its last page of zeros
    bool m_sealed = false; // the bytes are a data file's now, or about to be
};
