#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

class PagedBytes;
class ScratchFile;

namespace SheetBytes {

// The bytes of a sheet rebuilt whole (a re-sort, balances that widen their lines, lines
// removed, a file not in the written form), filled from the front, line by line. In memory;
// or, given the file the sheet reads, into a copy in a file of its own beside it (ScratchFile),
// a megabyte at a time, so that a sheet of 100,000 lines is rebuilt without a second copy of
// it in memory. Where no such file can be made, or it refuses a write or fills up, the
// writer goes on in memory with what it wrote.
class LineWriter
{
public:
    explicit LineWriter(qsizetype capacity, const PagedBytes *beside = nullptr);
    ~LineWriter();
    LineWriter(const LineWriter &) = delete;
    LineWriter &operator=(const LineWriter &) = delete;

    qsizetype size() const { return m_size; }
    void append(const char *bytes, qsizetype size);
    // The first `size` bytes of the sheet's, `bytes`, as the first bytes written: copied from
    // file to file where the writer writes into one.
    void appendFirst(const char *bytes, qsizetype size);
    // The line with its balance, then CR LF.
    void appendWithBalance(const char *line, qsizetype size, QByteArrayView text);

    // The bytes written, and the file whose pages they are when they are in one.
    struct Written
    {
        QByteArray bytes;
        std::shared_ptr<PagedBytes> file;
    };
    Written take();

private:
    char *grow(qsizetype count);
    // The part in memory written to the file.
    void writePart();
    // The file refused: the bytes go on in memory.
    void spill();

    QByteArray m_out; // every byte, or in a file the part not yet written to it
    qsizetype m_size = 0;
    const PagedBytes *m_source = nullptr;
    std::shared_ptr<ScratchFile> m_file;
    qsizetype m_partAt = 0; // where m_out's bytes go in the file
};

} // namespace SheetBytes
