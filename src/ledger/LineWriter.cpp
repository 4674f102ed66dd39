/*
 * Gathers output in a buffer that is either the whole result or, with a scratch file, the tail not
 * yet written to it. Appending reserves room through grow(), which flushes the tail when it is
 * full. If the file fails, spill() rebuilds everything in memory and the same calls carry on.
 * take() hands over the result and sets the counters back to zero.
 */
#include "LineWriter.h"

#include "SheetBytes.h"
#include "core/ScratchFile.h"

#include <cstring>

namespace SheetBytes {

namespace {

// Written to the file a part at a time.
constexpr qsizetype PartBytes = 256 * 1024;

} // namespace

LineWriter::LineWriter(qsizetype capacity, const PagedBytes *beside) : m_source(beside)
{
    capacity = qMax<qsizetype>(capacity, 0);
    if (beside && capacity > ScratchFile::InMemory)
        m_file = ScratchFile::make(beside->folder(), capacity);
    m_out.resize(m_file ? PartBytes : capacity);
}

LineWriter::~LineWriter() = default;

char *LineWriter::grow(qsizetype count)
{
    // Spilling comes first because it clears m_file, which the tests below depend on.
    if (m_file && m_size + count > m_file->capacity())
        spill();
    if (m_file && m_size - m_partAt + count > m_out.size()) {
        writePart();
        if (m_out.size() < count)
            m_out.resize(count);
    }
    // Buffer positions are relative to m_partAt with a file, and to the start of the output
    // without one.
    const qsizetype base = m_file ? m_partAt : 0;
    if (m_size - base + count > m_out.size())
        m_out.resize(qMax(m_size - base + count, m_out.size() * 2));
    // The caller must fill these bytes before the next grow(), which may move or reuse the buffer;
    // m_size already counts them.
    char *at = m_out.data() + (m_size - base);
    m_size += count;
    return at;
}

void LineWriter::writePart()
{
    if (!m_file)
        return;
    if (!m_file->write(m_partAt, m_out.constData(), m_size - m_partAt)) {
        spill();
        return;
    }
    m_partAt = m_size;
}

void LineWriter::spill()
{
    QByteArray all(qMax(m_size, m_out.size()), Qt::Uninitialized);
    // The part already in the file is read back, or copied from its mapped data when the read
    // fails; the unwritten tail follows it.
    if (!m_file->read(0, all.data(), m_partAt))
        std::memcpy(all.data(), m_file->data(), size_t(m_partAt));
    std::memcpy(all.data() + m_partAt, m_out.constData(), size_t(m_size - m_partAt));
    m_out = std::move(all);
    m_file.reset();
    m_partAt = 0;
}

void LineWriter::append(const char *bytes, qsizetype size)
{
    if (size <= 0)
        return;
    // A long run of bytes goes to the file as it is.
    if (m_file && size > PartBytes && m_size + size <= m_file->capacity()) {
        writePart();
        // m_file is tested again because writePart() may have spilled and dropped it.
        if (m_file && m_file->write(m_size, bytes, size)) {
            m_size += size;
            m_partAt = m_size;
            return;
        }
    }
    std::memcpy(grow(size), bytes, size_t(size));
}

void LineWriter::appendFirst(const char *bytes, qsizetype size)
{
    // Copying to offset 0 is only right while nothing has been written; otherwise, or on failure,
    // the bytes are appended normally.
    if (m_file && m_size == 0 && m_source &&
        m_file->copyRange(*m_source, QByteArrayView(bytes, size), 0, size, 0)) {
        m_size = m_partAt = size;
        return;
    }
    append(bytes, size);
}

void LineWriter::appendWithBalance(const char *line, qsizetype size, QByteArrayView text)
{
    const qsizetype out = sizeWithBalance(size, text.size());
    char *dst = grow(out + LineEndSize);
    if (fitsInPlace(size, text.size())) {
        std::memcpy(dst, line, size_t(size));
        putBalance(dst, text);
    } else {
        copyWithBalance(line, size, text, dst);
    }
    dst[out] = '\r';
    dst[out + 1] = '\n';
}

LineWriter::Written LineWriter::take()
{
    writePart();
    if (m_file) {
        // A zero after the bytes, as after a QByteArray's (the page after the room is zeros).
        if (m_size < m_file->capacity() && !m_file->write(m_size, "", 1))
            spill();
    }
    Written written;
    if (m_file) {
        // fromRawData copies nothing, so the bytes stay valid only as long as the file handed over
        // with them.
        written.bytes = QByteArray::fromRawData(m_file->data(), m_size);
        written.file = std::move(m_file);
    } else {
        m_out.resize(m_size);
        written.bytes = std::move(m_out);
    }
    m_size = 0;
    m_partAt = 0;
    return written;
}

} // namespace SheetBytes
