#pragma once

#include <QString>
#include <QtGlobal>

// Bytes read in place from the pages of a file, which can leave the program's memory and be
// read back from the system's file cache when next touched: a sheet file mapped as it stands
// (MappedFile), or a sheet's own changed copy, kept in a file of its own (ScratchFile). A sheet
// holds one of them instead of a buffer, so that a sheet of 100,000 lines keeps in memory the
// few pages it reads, not its 14 MB.
class PagedBytes
{
public:
    virtual ~PagedBytes() = default;
    PagedBytes(const PagedBytes &) = delete;
    PagedBytes &operator=(const PagedBytes &) = delete;

    // size() bytes, followed by a zero byte.
    const char *data() const { return m_data; }
    qsizetype size() const { return m_size; }
    // How long the bytes may grow in place.
    qsizetype capacity() const { return m_capacity; }
    // The folder of the file, where a copy of the bytes may be kept (ScratchFile).
    const QString &folder() const { return m_folder; }

    // Bytes [from, to) have been read or written and are not needed again soon: the whole
    // pages among them leave the program's memory. Pages that hold the only copy of a change
    // stay.
    virtual void release(qsizetype from, qsizetype to) const = 0;
    void releaseAll() const { release(0, m_capacity); }
    // For a reader going through the bytes in order, now at `at`: lets go the pages from
    // `released` on, once they come to a megabyte, and moves `released` on. The megabyte just
    // behind `at` stays: the next page read may bring back the whole block of the file cache
    // it lies in, and what was let go in that block would come back with it.
    // `readers` on several threads at once hold the two megabytes of one reader between
    // them: each lets go right up to where it is, once it holds its share.
    static constexpr qsizetype ReaderLag = 1 << 20;
    void releaseBehind(qsizetype at, qsizetype &released, int readers = 1) const
    {
        const qsizetype lag = readers > 1 ? 0 : ReaderLag;
        const qsizetype step = readers > 1 ? 2 * ReaderLag / readers : ReaderLag;
        const qsizetype end = at - lag;
        if (end - released >= step) {
            release(released, end);
            // The page `end` falls in is partly read on: it goes with the next stretch,
            // which begins at its start.
            released = end - end % qsizetype(pageSize());
        }
    }
    // The system's page, the unit bytes leave the program's memory in.
    static size_t pageSize();
    // Whether the bytes are still pages of a file, not memory of the program's own.
    virtual bool isFilePages() const = 0;

    // How many of the first bytes the file itself holds, which the copies below take from it.
    virtual qsizetype fileBytes() const { return m_size; }
    // The first `size` bytes (no more than fileBytes()) copied into `to`, or bytes
    // [from, from + size) into the file `fd` at `at`: from the file itself while it holds them,
    // so that no page is brought into the program's memory for it. False when the file could
    // not be written.
    virtual void copyTo(char *to, qsizetype size) const = 0;
    virtual bool copyToFile(int fd, qsizetype from, qsizetype size, qsizetype at) const = 0;

    // Begins a change of the bytes in place, which may make them up to `size` bytes long and
    // writes none before `from`: the bytes to write, until endChange(). Null, with nothing
    // begun, when the change cannot or should not be made in place.
    virtual char *beginChange(qsizetype size, qsizetype from) = 0;
    virtual void endChange() = 0;
    // Whether such a change would be made where the bytes are (in the pages, or through the
    // copy's file) rather than in a copy made for it.
    virtual bool changesInPlace(qsizetype size, qsizetype from) const = 0;

protected:
    // Bytes [at, at + size) of the file `from` copied to the file `to` at `toAt`, in pieces no
    // larger than files are written in (TextFile::WritePiece): the file cache then holds the
    // copy in blocks no larger, which a reader of a few pages brings in whole.
    static bool copyBetweenFiles(int from, qsizetype at, int to, qsizetype toAt, qsizetype size);
    // `size` bytes written to the file `fd` at `at`, or read from it into `to`; false when the
    // system refused, or the file ends first.
    static bool writeAt(int fd, const char *bytes, qsizetype size, qsizetype at);
    static bool readAt(int fd, char *to, qsizetype size, qsizetype at);

    PagedBytes(char *data, qsizetype size, qsizetype capacity, QString folder)
        : m_data(data), m_size(size), m_capacity(capacity), m_folder(std::move(folder))
    {
    }

    char *m_data;
    qsizetype m_size;
    qsizetype m_capacity;
    QString m_folder;
};
