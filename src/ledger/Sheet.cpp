#include "Sheet.h"
#include "core/DataFiles.h"

#include "SheetBytes.h"
#include "core/AppDir.h"
#include "core/MappedFile.h"
#include "core/ScratchFile.h"
#include "core/TextFile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using SheetBytes::LineEndSize;

namespace {

Sheet::Damage damageOf(const char *line, qsizetype size)
{
    if (size < LedgerLine::BalanceColumn + LedgerLine::BalanceWidth)
        return Sheet::Damage::TooShort;
    if (size > Sheet::LongestReadable)
        return Sheet::Damage::TooLong;
    return SheetBytes::isPlainBalance(line + LedgerLine::BalanceColumn) ||
                   SheetBytes::balanceIsNumber(line, size)
               ? Sheet::Damage::None
               : Sheet::Damage::NoBalance;
}

// Where the lines are checked as they are found, while their bytes are still in the cache.
struct Scan
{
    std::vector<qsizetype> &starts;
    std::vector<qsizetype> *damaged;
    // A mapped file's pages are let go behind the scan (MappedFile::releaseBehind): opening
    // a sheet holds a couple of megabytes of it at a time, and its line table.
    const MappedFile *file = nullptr;
    qsizetype released = 0;
    static constexpr qsizetype ReleaseStep = 1 << 20;

    void releaseBefore(qsizetype at)
    {
        if (file)
            file->releaseBehind(at, released);
    }

    void add(const char *line, qsizetype at, qsizetype size)
    {
        starts.push_back(at);
        if (damaged && damageOf(line, size) != Sheet::Damage::None)
            damaged->push_back(qsizetype(starts.size()) - 1);
    }
};

// Records the line ending with the LF at `end`; false when that line is not in the written
// form (no CR before the LF, or nothing before the CR).
bool takeLine(const char *data, qsizetype end, qsizetype &start, Scan &scan)
{
    if (end - start < 2 || data[end - 1] != '\r')
        return false;
    scan.add(data + start, start, end - 1 - start);
    start = end + 1;
    return true;
}

// Where the scan of a buffer in the written form stopped: at its end when every line is
// followed by CR LF and none is empty, else at the start of the first line that is not.
// Opening a sheet is this scan and the read: the line ends are looked for 64 bytes at a time
// where SSE2 is there (every x86-64 has it), instead of one memchr call per line.
qsizetype scanWrittenForm(const QByteArray &bytes, Scan &scan)
{
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    auto hits = [&](qsizetype at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        return quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))));
    };
    for (; i + 64 <= n; i += 64) {
        if ((i & (Scan::ReleaseStep - 1)) == 0)
            scan.releaseBefore(start);
        quint64 mask = hits(i) | hits(i + 16) << 16 | hits(i + 32) << 32 | hits(i + 48) << 48;
        for (; mask != 0; mask &= mask - 1) {
            if (!takeLine(data, i + __builtin_ctzll(mask), start, scan))
                return start;
        }
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == '\n' && !takeLine(data, i, start, scan))
            return start;
    }
    return start;
}

// The rest of the buffer from `from`, put in the written form the way the line reader and
// writer would: a CR before each LF dropped, empty lines skipped, CR LF after every line.
void normaliseFrom(const QByteArray &bytes, qsizetype from, SheetBytes::LineWriter &out, Scan &scan)
{
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    for (qsizetype start = from; start < n;) {
        const void *hit = std::memchr(data + start, '\n', size_t(n - start));
        const qsizetype end = hit ? static_cast<const char *>(hit) - data : n;
        qsizetype stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        if (stop > start) {
            scan.add(data + start, out.size(), stop - start);
            out.append(data + start, stop - start);
            out.append("\r\n", LineEndSize);
        }
        start = end + 1;
        scan.releaseBefore(start);
    }
}

} // namespace

Sheet Sheet::fromBytes(QByteArray bytes, std::vector<qsizetype> *damaged)
{
    return scanned(std::move(bytes), damaged, nullptr);
}

Sheet Sheet::fromMapped(std::shared_ptr<MappedFile> file, std::vector<qsizetype> *damaged)
{
    Sheet sheet = scanned(QByteArray::fromRawData(file->data(), file->size()), damaged, file.get());
    // Kept as it came, the buffer is the file's pages: what the window shows first is read
    // again from the file cache, a few pages.
    if (sheet.m_bytes.constData() == file->data()) {
        sheet.m_file = std::move(file);
        sheet.m_file->releaseAll();
    }
    return sheet;
}

Sheet Sheet::scanned(QByteArray bytes, std::vector<qsizetype> *damaged, const MappedFile *file)
{
    Sheet sheet;
    // Sheets are written by the program and are nearly always in the written form already:
    // their buffer is then kept as it came from the file.
    std::vector<qsizetype> &starts = sheet.m_starts.edit();
    starts.reserve(size_t(bytes.size() / 128 + 1));
    if (damaged)
        damaged->clear();
    Scan scan{starts, damaged, file};
    const qsizetype stop = scanWrittenForm(bytes, scan);
    if (stop == bytes.size()) {
        sheet.m_bytes = std::move(bytes);
        return sheet;
    }
    SheetBytes::LineWriter out(bytes.size() + bytes.size() / 8 + LineEndSize, file);
    out.appendFirst(bytes.constData(), stop);
    normaliseFrom(bytes, stop, out, scan);
    sheet.setBytes(out.take());
    return sheet;
}

Sheet Sheet::fromLines(const QStringList &lines)
{
    Sheet sheet;
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + LineEndSize;
    sheet.m_bytes = QByteArray(total, Qt::Uninitialized);
    std::vector<qsizetype> &starts = sheet.m_starts.edit();
    starts.reserve(size_t(lines.size()));
    char *dst = sheet.m_bytes.data();
    for (const QString &line : lines) {
        Q_ASSERT(!line.contains(u'\n'));
        starts.push_back(dst - sheet.m_bytes.constData());
        dst = TextFile::encodeTo(line, dst);
        *dst++ = '\r';
        *dst++ = '\n';
    }
    return sheet;
}

void Sheet::clear()
{
    m_bytes.clear();
    m_starts = LineStarts();
    m_file.reset();
}

bool Sheet::readsFilePages() const
{
    return m_file && m_file->isFilePages();
}

void Sheet::readWrittenFile(const QString &path, const FileStamp &written)
{
    std::shared_ptr<MappedFile> file;
    if (!m_bytes.isEmpty() && written.exists && written.size == m_bytes.size())
        file = MappedFile::open(path, m_bytes.size());
    if (file && file->stamp() == written) {
        m_bytes = QByteArray::fromRawData(file->data(), file->size());
        m_file = std::move(file);
        return;
    }
    // A copy that became the file is read without the file's lease, which another program
    // may write or cut: the sheet keeps its bytes in memory instead.
    if (auto *copy = dynamic_cast<ScratchFile *>(m_file.get()); copy && copy->isSealed())
        setBytes(QByteArray(m_bytes.constData(), m_bytes.size()));
}

TextFile::BytesRead Sheet::releaseWhenRead() const
{
    if (!m_file)
        return {};
    // One reader after another (the hash, then the write): each starts again from 0.
    return [file = m_file, total = m_bytes.size(), released = qsizetype(0)](qsizetype from,
                                                                            qsizetype to) mutable {
        if (from == 0)
            released = 0;
        if (to >= total)
            file->releaseAll();
        else
            file->releaseBehind(to, released);
    };
}

ScratchFile *Sheet::copyFile() const
{
    // Not one another sheet shares (a snapshot): once the file, the copy is read without the
    // file's lease, which only this sheet takes again at once (readWrittenFile).
    auto *copy = dynamic_cast<ScratchFile *>(m_file.get());
    return copy && m_file.use_count() == 1 && copy->data() == m_bytes.constData() ? copy : nullptr;
}

void Sheet::releasePages() const
{
    if (m_file)
        m_file->releaseAll();
}

void Sheet::releaseBehind(qsizetype line, qsizetype &released, int passes) const
{
    if (!m_file || !isLine(line))
        return;
    const qsizetype at = m_starts[size_t(line)];
    if (released < 0)
        released = at;
    m_file->releaseBehind(at, released, passes);
}

void Sheet::releaseUpTo(qsizetype line, qsizetype released) const
{
    if (!m_file || !isLine(line) || released < 0)
        return;
    const qsizetype end = line + 1 < size() ? m_starts[size_t(line) + 1] : m_bytes.size();
    if (end > released)
        m_file->release(released, end);
}

bool Sheet::ownBytes(qsizetype size, const ScratchFile::Move &move)
{
    if (!m_file)
        return false;
    if (std::shared_ptr<ScratchFile> copy = size > ScratchFile::InMemory
                                                ? ScratchFile::copyOf(*m_file, m_bytes, size, move)
                                                : nullptr) {
        m_bytes = QByteArray::fromRawData(copy->data(), m_bytes.size());
        m_file = std::move(copy);
        return move.count > 0;
    }
    // Read from the file where it still holds them: the sheet never holds its file's pages
    // and its own copy at once. What an edit in place wrote, or grew, comes from memory.
    QByteArray own(m_bytes.size(), Qt::Uninitialized);
    const qsizetype fromFile = qMin(m_bytes.size(), m_file->fileBytes());
    m_file->copyTo(own.data(), fromFile);
    std::memcpy(own.data() + fromFile, m_bytes.constData() + fromFile,
                size_t(m_bytes.size() - fromFile));
    setBytes(std::move(own));
    return false;
}

void Sheet::setBytes(QByteArray bytes)
{
    m_bytes = std::move(bytes);
    m_file.reset();
}

void Sheet::setBytes(SheetBytes::LineWriter::Written written)
{
    m_bytes = std::move(written.bytes);
    m_file = std::move(written.file);
}

// The bytes of one edit, `size` bytes long while it lasts (its first bytes as they were),
// written where the sheet reads them when this sheet alone reads them: the pages of its file
// in place (PagedBytes::beginChange), its copy in a file through that file (ScratchFile);
// else in the sheet's own copy, made first. The edit asks for the bytes it writes a window at a
// time; in a copy in a file, each window is a buffer, written back when the next is asked for.
class Sheet::Change
{
public:
    // Nothing before `from` is written. `move` (a memmove of the bytes) is the change's first
    // step: where a copy must be made for it, it is made with the bytes moved.
    Change(Sheet &sheet, qsizetype size, qsizetype from, const ScratchFile::Move &move = {})
        : m_sheet(sheet)
    {
        if (!begin(size, from)) {
            const bool moved = sheet.ownBytes(size, move);
            if (begin(size, from) && moved)
                return;
            if (!m_file) {
                sheet.m_bytes.resize(size);
                m_data = sheet.m_bytes.data();
            }
        }
        if (move.count > 0)
            this->move(move.to, move.from, move.count);
    }
    ~Change()
    {
        flush();
        if (m_pages)
            m_pages->endChange();
    }
    Change(const Change &) = delete;
    Change &operator=(const Change &) = delete;

    // Bytes [from, to), to be read and written until the next window is asked for: byte `at`
    // is at window(from, to)[at - from].
    char *window(qsizetype from, qsizetype to)
    {
        flush();
        if (m_copy) {
            // One buffer for every window: never given back between them.
            if (m_staged.size() < to - from)
                m_staged.resize(to - from);
            m_stagedAt = from;
            m_stagedSize = to - from;
            if (m_copy->read(from, m_staged.data(), m_stagedSize))
                return m_staged.data();
            spill();
        }
        return m_data + from;
    }
    // The window's bytes are where the sheet reads them.
    void flush()
    {
        if (m_copy && m_stagedSize > 0 &&
            !m_copy->write(m_stagedAt, m_staged.constData(), m_stagedSize))
            spill();
        m_stagedSize = 0;
    }
    // The bytes end at `size` from now on (no longer than they are).
    void shrink(qsizetype size)
    {
        if (m_copy || m_pages)
            end(size);
        else
            m_sheet.m_bytes.resize(size);
    }
    // memmove of the bytes, a megabyte at a time through a copy's file, the last part first
    // when they move towards the end (no byte is written before it is read).
    void move(qsizetype to, qsizetype from, qsizetype count)
    {
        flush();
        constexpr qsizetype Step = 1 << 20;
        for (qsizetype done = 0; done < count;) {
            const qsizetype n = qMin(Step, count - done);
            const qsizetype at = to > from ? count - done - n : done;
            if (m_copy) {
                if (m_staged.size() < n)
                    m_staged.resize(n);
                const bool read = m_copy->read(from + at, m_staged.data(), n);
                if (read && m_copy->write(to + at, m_staged.constData(), n)) {
                    done += n;
                    continue;
                }
                // The parts moved so far are in the copy, which the buffer starts from. A write
                // cut short may have reached this part's own bytes: they come from the part
                // read.
                spill();
                if (read) {
                    std::memcpy(m_data + to + at, m_staged.constData(), size_t(n));
                    done += n;
                    continue;
                }
            }
            std::memmove(m_data + to + at, m_data + from + at, size_t(n));
            done += n;
        }
    }

private:
    bool begin(qsizetype size, qsizetype from)
    {
        Sheet &sheet = m_sheet;
        if (!sheet.m_file || sheet.m_file.use_count() != 1 ||
            !sheet.m_file->changesInPlace(size, from))
            return false;
        if (auto *copy = dynamic_cast<ScratchFile *>(sheet.m_file.get())) {
            m_copy = copy;
        } else if (char *pages = sheet.m_file->beginChange(size, from)) {
            m_pages = sheet.m_file;
            m_data = pages;
        } else {
            return false;
        }
        m_file = sheet.m_file;
        end(size);
        return true;
    }
    void end(qsizetype size)
    {
        // A zero after the bytes, as after a QByteArray's (the page after the room is zeros).
        if (size < m_file->capacity()) {
            if (m_copy)
                m_copy->write(size, "", 1);
            else
                m_data[size] = '\0';
        }
        m_sheet.m_bytes = QByteArray::fromRawData(m_file->data(), size);
    }
    // The copy in a file could not be read or written: the sheet goes on in a buffer of its
    // own, the copy's bytes as they stand with the window's on them.
    void spill()
    {
        QByteArray own(m_sheet.m_bytes.constData(), m_sheet.m_bytes.size());
        if (m_stagedSize > 0)
            std::memcpy(own.data() + m_stagedAt, m_staged.constData(),
                        size_t(qMin(m_stagedSize, own.size() - m_stagedAt)));
        m_stagedSize = 0;
        m_sheet.setBytes(std::move(own));
        m_data = m_sheet.m_bytes.data();
        m_copy = nullptr;
    }

    Sheet &m_sheet;
    std::shared_ptr<PagedBytes> m_file;  // kept alive until the change ends
    std::shared_ptr<PagedBytes> m_pages; // written in place
    ScratchFile *m_copy = nullptr;       // written through its file
    char *m_data = nullptr;
    QByteArray m_staged; // a copy's window: its first m_stagedSize bytes, from m_stagedAt
    qsizetype m_stagedAt = 0;
    qsizetype m_stagedSize = 0;
};

QString Sheet::line(qsizetype i) const
{
    return isLine(i) ? TextFile::decodeRange(lineData(i), lineSize(i)) : QString();
}

QStringList Sheet::lines() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(line(i));
    return out;
}

LedgerLine Sheet::fields(qsizetype i) const
{
    return LedgerLine::read(line(i));
}

QString Sheet::columns(qsizetype i, qsizetype from, qsizetype width) const
{
    if (!isLine(i))
        return QString();
    const qsizetype size = lineSize(i);
    const qsizetype begin = qBound<qsizetype>(0, from, size);
    const qsizetype end = qBound<qsizetype>(begin, from + width, size);
    return TextFile::decodeRange(lineData(i) + begin, end - begin);
}

QString Sheet::date(qsizetype i) const
{
    return columns(i, 0, LedgerLine::DateWidth).trimmed();
}

Amount Sheet::amount(qsizetype i, qsizetype from, qsizetype width) const
{
    if (!isLine(i))
        return Amount();
    return SheetBytes::amountAt(lineData(i), lineSize(i), from, width);
}

Amount Sheet::debit(qsizetype i) const
{
    return amount(i, LedgerLine::DebitColumn, LedgerLine::AmountWidth);
}

Amount Sheet::credit(qsizetype i) const
{
    return amount(i, LedgerLine::CreditColumn, LedgerLine::AmountWidth);
}

Amount Sheet::movement(qsizetype i) const
{
    if (!isLine(i))
        return Amount();
    // Both columns in the program's own form: one pass over them in whole cents.
    const qint64 cents = SheetBytes::plainMovement(lineData(i), lineSize(i));
    if (cents != SheetBytes::NoMovement)
        return SheetBytes::amountOfCents(cents);
    return credit(i) - debit(i);
}

std::optional<qint64> Sheet::plainMovementCents(qsizetype i) const
{
    if (!isLine(i))
        return 0;
    const qint64 cents = SheetBytes::plainMovement(lineData(i), lineSize(i));
    return cents == SheetBytes::NoMovement ? std::nullopt : std::optional<qint64>(cents);
}

Amount Sheet::balance(qsizetype i) const
{
    return amount(i, LedgerLine::BalanceColumn, LedgerLine::BalanceWidth);
}

QChar Sheet::markLetter(qsizetype i) const
{
    constexpr qsizetype Column = 75;
    if (!isLine(i) || lineSize(i) <= Column)
        return QChar();
    return TextFile::decodeByte(lineData(i)[Column]);
}

QByteArray Sheet::markBytes() const
{
    constexpr qsizetype Column = 75;
    // One byte a line, each in another cache line: asked for well ahead, so that the memory
    // is read while the lines before are looked at.
    constexpr qsizetype Ahead = 16;
    QByteArray marks(size(), Qt::Uninitialized);
    const char *data = m_bytes.constData();
    for (qsizetype i = 0; i < size(); ++i) {
        if (i + Ahead < size())
            __builtin_prefetch(data + m_starts[size_t(i + Ahead)] + Column);
        marks[i] = lineSize(i) > Column ? data[m_starts[size_t(i)] + Column] : '\0';
    }
    return marks;
}

namespace {

// The code page read byte by byte: each byte's character, and whether QString::trimmed takes
// it for a blank (the ASCII white space and the no-break space).
struct ByteTable
{
    char16_t decoded[256];
    bool blank[256];
};

const ByteTable &byteTable()
{
    static const ByteTable table = [] {
        ByteTable t{};
        for (int b = 0; b < 256; ++b) {
            const QChar c = TextFile::decodeByte(char(b));
            t.decoded[b] = c.unicode();
            t.blank[b] = c.isSpace();
        }
        return t;
    }();
    return table;
}

} // namespace

bool Sheet::fieldIs(qsizetype i, qsizetype from, qsizetype width, QStringView text) const
{
    if (!isLine(i))
        return text.isEmpty();
    const ByteTable &t = byteTable();
    const auto *data = reinterpret_cast<const unsigned char *>(lineData(i));
    qsizetype begin = qBound<qsizetype>(0, from, lineSize(i));
    qsizetype end = qBound<qsizetype>(begin, from + width, lineSize(i));
    while (begin < end && t.blank[data[begin]])
        ++begin;
    // Most fields differ from the text at their first character: theirs end is not looked for.
    if (!text.isEmpty() && (begin == end || t.decoded[data[begin]] != text.front().unicode()))
        return false;
    while (end > begin && t.blank[data[end - 1]])
        --end;
    if (end - begin != text.size())
        return false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (t.decoded[data[begin + k]] != text[k].unicode())
            return false;
    }
    return true;
}

qint32 Sheet::dateKey(qsizetype i) const
{
    return isLine(i) ? dateKeyOf(lineData(i), lineSize(i)) : NoDateKey;
}

qint32 Sheet::dateKeyOf(const char *line, qsizetype size)
{
    if (size < DateKeyLength)
        return NoDateKey;
    // "dd/mm/yy" as one word and the last two digits as another, each byte less '0' (XOR
    // 0x30 leaves a digit 0 to 9): a byte is a digit when adding 0x76 keeps it below 0x80.
    // A carry out of a byte that is no digit can only mark the next one too.
    quint64 head;
    quint16 tail;
    std::memcpy(&head, line, 8);
    std::memcpy(&tail, line + 8, 2);
    head = qFromLittleEndian(head);
    tail = qFromLittleEndian(tail);
    constexpr quint64 Digits = 0xFFFF00FFFF00FFFFull; // bytes 0, 1, 3, 4, 6, 7
    constexpr quint64 Slashes = 0x00002F00002F0000ull;
    const quint64 x = head ^ 0x3030303030303030ull;
    const auto y = quint16(tail ^ 0x3030u);
    const bool digits = (((x + 0x7676767676767676ull) | x) & 0x8080808080808080ull & Digits) == 0 &&
                        ((quint16(y + 0x7676u) | y) & 0x8080u) == 0;
    if (!digits || (head & ~Digits) != Slashes)
        return NoDateKey;
    // Then blanks to the end of the date field, or the line's end.
    for (qsizetype k = DateKeyLength; k < qMin<qsizetype>(size, DateFieldLength); ++k) {
        if (line[k] != ' ')
            return NoDateKey;
    }
    auto byte = [x](int k) { return qint32((x >> (8 * k)) & 0xFF); };
    const qint32 day = byte(0) * 10 + byte(1);
    const qint32 month = byte(3) * 10 + byte(4);
    const qint32 year = byte(6) * 1000 + byte(7) * 100 + qint32(y & 0xFF) * 10 + qint32(y >> 8);
    // The day and the month above the year, as the text orders them.
    return (day * 100 + month) * 10000 + year;
}

bool Sheet::blankAt(const char *line, qsizetype size, qsizetype from, qsizetype width)
{
    // Blank as fieldIs says it: every byte of the field one that trimming takes away. A
    // space is one, and nearly every blank byte of a sheet is a space: the table is looked up
    // only for the others.
    const auto *data = reinterpret_cast<const unsigned char *>(line);
    const qsizetype end = qMin(from + width, size);
    for (qsizetype k = qMax<qsizetype>(from, 0); k < end; ++k) {
        if (data[k] != ' ' && !byteTable().blank[data[k]])
            return false;
    }
    return true;
}

Sheet::Head Sheet::headOf(qsizetype i) const
{
    return Head{qint32(i), dateKeyOf(lineData(i), lineSize(i)), plainMovementCents(i), lineSize(i)};
}

void Sheet::headsIfBlank(qsizetype first, qsizetype count, qsizetype from, qsizetype width,
                         std::vector<Head> &heads) const
{
    // The lines are read in the sheet's order: the bytes of a line well ahead are asked for
    // now, so that memory is read while the lines before it are looked at.
    constexpr qsizetype Ahead = 12;
    const qsizetype end = qMin(first + count, size());
    for (qsizetype i = qMax<qsizetype>(first, 0); i < end; ++i) {
        if (i + Ahead < size()) {
            // Up to the mark column, which may end in the third cache line the line touches.
            const char *ahead = lineData(i + Ahead);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 40);
            __builtin_prefetch(ahead + LedgerLine::MarkColumn + LedgerLine::MarkWidth - 1);
        }
        const char *line = lineData(i);
        const qsizetype size = lineSize(i);
        if (blankAt(line, size, from, width))
            heads.push_back(headOf(i));
    }
}

namespace {

// The order of two lines' decoded texts from byte `k` on, the bytes before it known to decode
// alike; `n` is the shorter length. Lines that share a long head (the same date, cheque and
// label) are told apart eight bytes at a time: only a byte that differs is decoded.
int compareFrom(const ByteTable &t, const unsigned char *x, qsizetype nx, const unsigned char *y,
                qsizetype ny, qsizetype k, qsizetype n)
{
    while (k < n) {
        if (k + 8 <= n) {
            quint64 wx, wy;
            std::memcpy(&wx, x + k, 8);
            std::memcpy(&wy, y + k, 8);
            if (wx == wy) {
                k += 8;
                continue;
            }
            // The first differing byte: the lowest in memory, whatever the machine's order.
            while (x[k] == y[k])
                ++k;
        } else if (x[k] == y[k]) {
            ++k;
            continue;
        }
        // Each byte is one UTF-16 unit once decoded, so the first differing one decides.
        const char16_t cx = t.decoded[x[k]];
        const char16_t cy = t.decoded[y[k]];
        if (cx != cy)
            return cx < cy ? -1 : 1;
        ++k;
    }
    return nx == ny ? 0 : (nx < ny ? -1 : 1);
}

} // namespace

int Sheet::compareLines(const Sheet &a, qsizetype i, const Sheet &b, qsizetype j, qsizetype from)
{
    const ByteTable &t = byteTable();
    const auto *x = reinterpret_cast<const unsigned char *>(a.isLine(i) ? a.lineData(i) : "");
    const auto *y = reinterpret_cast<const unsigned char *>(b.isLine(j) ? b.lineData(j) : "");
    const qsizetype nx = a.isLine(i) ? a.lineSize(i) : 0;
    const qsizetype ny = b.isLine(j) ? b.lineSize(j) : 0;
    const qsizetype n = qMin(nx, ny);
    return compareFrom(t, x, nx, y, ny, qMin(from, n), n);
}

Amount Sheet::lastBalance() const
{
    return isEmpty() ? Amount() : balance(size() - 1);
}

void Sheet::prefetch(qsizetype i) const
{
    // Lines of one date differ within their next few columns (the cheque, the label, the
    // amounts).
    if (isLine(i)) {
        __builtin_prefetch(lineData(i));
        __builtin_prefetch(lineData(i) + 64);
    }
}

qsizetype Sheet::longestLineLength() const
{
    qsizetype longest = 0;
    for (qsizetype i = 0; i < size(); ++i)
        longest = qMax(longest, lineSize(i));
    return longest;
}

Sheet::Damage Sheet::damage(qsizetype i) const
{
    return isLine(i) ? damageOf(lineData(i), lineSize(i)) : Damage::None;
}

std::vector<qsizetype> Sheet::damagedLines() const
{
    std::vector<qsizetype> damaged;
    for (qsizetype i = 0; i < size(); ++i) {
        if (damage(i) != Damage::None)
            damaged.push_back(i);
    }
    return damaged;
}

void Sheet::append(const QString &line)
{
    Q_ASSERT(!line.contains(u'\n'));
    const qsizetype at = m_bytes.size();
    const qsizetype end = at + line.size() + LineEndSize;
    Change change(*this, end, at);
    char *dst = TextFile::encodeTo(line, change.window(at, end));
    dst[0] = '\r';
    dst[1] = '\n';
    m_starts.edit().push_back(at);
}

bool Sheet::insert(qsizetype at, const QString &line)
{
    Q_ASSERT(!line.contains(u'\n'));
    if (at == size()) {
        append(line);
        return true;
    }
    if (!isLine(at))
        return false;
    const QByteArray encoded = TextFile::encode(line) + "\r\n";
    const qsizetype start = m_starts[size_t(at)];
    const qsizetype total = m_bytes.size();
    {
        Change change(*this, total + encoded.size(), start,
                      {start + encoded.size(), start, total - start});
        std::memcpy(change.window(start, start + encoded.size()), encoded.constData(),
                    size_t(encoded.size()));
    }
    std::vector<qsizetype> &starts = m_starts.edit();
    starts.insert(starts.begin() + at, start);
    shiftStarts(at + 1, encoded.size());
    return true;
}

bool Sheet::replace(qsizetype i, const QString &line)
{
    Q_ASSERT(!line.contains(u'\n'));
    if (!isLine(i))
        return false;
    replaceBytes(i, TextFile::encode(line));
    return true;
}

bool Sheet::remove(qsizetype i)
{
    if (!isLine(i))
        return false;
    const qsizetype removed = lineSize(i) + LineEndSize;
    const qsizetype start = m_starts[size_t(i)];
    const qsizetype total = m_bytes.size();
    {
        Change change(*this, total, start, {start, start + removed, total - start - removed});
        change.shrink(total - removed);
    }
    std::vector<qsizetype> &starts = m_starts.edit();
    starts.erase(starts.begin() + i);
    shiftStarts(i, -removed);
    return true;
}

void Sheet::setBalance(qsizetype i, Amount balance)
{
    if (!isLine(i))
        return;
    char buf[Amount::FormatCapacity];
    const QByteArrayView view = SheetBytes::balanceText(balance, buf);
    const qsizetype size = lineSize(i);
    if (SheetBytes::fitsInPlace(size, view.size())) {
        const qsizetype start = m_starts[size_t(i)];
        Change change(*this, m_bytes.size(), start);
        SheetBytes::putBalance(change.window(start, start + size), view);
        return;
    }
    QByteArray changed(SheetBytes::sizeWithBalance(size, view.size()), Qt::Uninitialized);
    SheetBytes::copyWithBalance(lineData(i), size, view, changed.data());
    replaceBytes(i, changed);
}

void Sheet::recomputeBalances(qsizetype from, Amount before)
{
    SheetBytes::RunningBalance running(before);
    qsizetype i = qMax<qsizetype>(from, 0);
    if (i >= size())
        return;
    // Balances are written in their own columns as long as they fit; the first line whose
    // length must change sends the rest of the sheet to one rebuild, so that a sheet of short
    // lines is not moved once per line. They are written a block of lines at a time.
    constexpr qsizetype BlockBytes = 1 << 20;
    Change change(*this, m_bytes.size(), m_starts[size_t(i)]);
    while (i < size()) {
        const qsizetype begin = m_starts[size_t(i)];
        qsizetype last = i + 1;
        while (last < size() && m_starts[size_t(last)] - begin < BlockBytes)
            ++last;
        const qsizetype end = last < size() ? m_starts[size_t(last)] : m_bytes.size();
        char *block = change.window(begin, end);
        for (; i < last; ++i) {
            char *line = block + (m_starts[size_t(i)] - begin);
            const qsizetype length = lineSize(i);
            const QByteArrayView text = running.next(line, length);
            if (!SheetBytes::fitsInPlace(length, text.size())) {
                change.flush();
                rebuildBalancesFrom(i, text, running);
                return;
            }
            SheetBytes::putBalance(line, text);
        }
    }
}

bool Sheet::changesInPlace(qsizetype size, qsizetype from) const
{
    return !m_file || m_bytes.size() <= ScratchFile::InMemory ||
           (m_file.use_count() == 1 && m_file->changesInPlace(size, from));
}

bool Sheet::removeAndRecompute(qsizetype i, Amount before)
{
    if (!isLine(i))
        return false;
    if (changesInPlace(m_bytes.size(), m_starts[size_t(i)])) {
        remove(i);
        if (i < size())
            recomputeBalances(i, before);
        return true;
    }
    SheetBytes::RunningBalance running(before);
    rewriteFrom(i, nullptr, running);
    return true;
}

bool Sheet::replaceAndRecompute(qsizetype i, const QString &line)
{
    Q_ASSERT(!line.contains(u'\n'));
    if (!isLine(i))
        return false;
    QByteArray bytes = TextFile::encode(line);
    const qsizetype longest = m_bytes.size() + qMax<qsizetype>(bytes.size() - lineSize(i), 0);
    if (changesInPlace(longest, m_starts[size_t(i)])) {
        replaceBytes(i, bytes);
        if (i + 1 < size())
            recomputeBalances(i + 1, balance(i));
        return true;
    }
    SheetBytes::RunningBalance running(SheetBytes::amountAt(
        bytes.constData(), bytes.size(), LedgerLine::BalanceColumn, LedgerLine::BalanceWidth));
    bytes.append("\r\n");
    rewriteFrom(i, &bytes, running);
    return true;
}

void Sheet::rewriteFrom(qsizetype i, const QByteArray *line, SheetBytes::RunningBalance &running)
{
    const qsizetype added = line ? line->size() : 0;
    SheetBytes::LineWriter out(m_bytes.size() + added + (size() - i) * 16, m_file.get());
    out.appendFirst(m_bytes.constData(), m_starts[size_t(i)]);
    if (line)
        out.append(line->constData(), line->size());
    appendRebalanced(out, i + 1, line ? 0 : 1, running);
    if (!line)
        m_starts.edit().pop_back();
    setBytes(out.take());
}

void Sheet::rebuildBalancesFrom(qsizetype i, QByteArrayView text,
                                SheetBytes::RunningBalance &running)
{
    SheetBytes::LineWriter out(m_bytes.size() + (size() - i) * 16, m_file.get());
    out.appendFirst(m_bytes.constData(), m_starts[size_t(i)]);
    out.appendWithBalance(lineData(i), lineSize(i), text);
    appendRebalanced(out, i + 1, 0, running);
    setBytes(out.take());
}

void Sheet::appendRebalanced(SheetBytes::LineWriter &out, qsizetype from, qsizetype gone,
                             SheetBytes::RunningBalance &running)
{
    std::vector<qsizetype> &starts = m_starts.edit();
    qsizetype released = -1;
    for (qsizetype k = from; k < size(); ++k) {
        if (k % 1024 == 0)
            releaseBehind(k, released);
        const char *text = lineData(k);
        const qsizetype length = lineSize(k);
        // Line k - gone's start is read no more (lineSize(k) read k's and the next).
        starts[size_t(k - gone)] = out.size();
        out.appendWithBalance(text, length, running.next(text, length));
    }
}

qsizetype Sheet::removeWhere(const std::function<bool(qsizetype)> &goes)
{
    qsizetype first = 0;
    while (first < size() && !goes(first))
        ++first;
    if (first == size())
        return 0;
    // The lines before the first removed stay where they are.
    SheetBytes::LineWriter kept(m_bytes.size(), m_file.get());
    kept.appendFirst(m_bytes.constData(), m_starts[size_t(first)]);
    std::vector<qsizetype> starts(m_starts.data(), m_starts.data() + first);
    starts.reserve(m_starts.size());
    qsizetype released = -1;
    for (qsizetype i = first + 1; i < size(); ++i) {
        if (i % 1024 == 0)
            releaseBehind(i, released);
        if (goes(i))
            continue;
        starts.push_back(kept.size());
        kept.append(lineData(i), lineSize(i) + LineEndSize);
    }
    const qsizetype removed = size() - qsizetype(starts.size());
    setBytes(kept.take());
    m_starts = std::move(starts);
    return removed;
}

void Sheet::shiftStarts(qsizetype from, qsizetype delta)
{
    std::vector<qsizetype> &starts = m_starts.edit();
    for (auto it = starts.begin() + from; it != starts.end(); ++it)
        *it += delta;
}

void Sheet::replaceBytes(qsizetype i, const QByteArray &line)
{
    const qsizetype start = m_starts[size_t(i)];
    const qsizetype old = lineSize(i);
    const qsizetype total = m_bytes.size();
    const qsizetype delta = line.size() - old;
    {
        const ScratchFile::Move move{start + line.size(), start + old,
                                     delta != 0 ? total - start - old : 0};
        Change change(*this, total + qMax<qsizetype>(delta, 0), start, move);
        std::memcpy(change.window(start, start + line.size()), line.constData(),
                    size_t(line.size()));
        if (delta < 0)
            change.shrink(total + delta);
    }
    if (delta != 0)
        shiftStarts(i + 1, delta);
}

namespace SheetFile {

namespace {

ReadResult fromFile(TextFile::Bytes &&file)
{
    ReadResult result;
    switch (file.status) {
    case TextFile::Bytes::Status::Read:
        result.status = ReadResult::Status::Read;
        result.sheet = Sheet::fromBytes(std::move(file.bytes), &result.damagedLines);
        break;
    case TextFile::Bytes::Status::Missing:
        result.status = ReadResult::Status::Missing;
        break;
    case TextFile::Bytes::Status::Failed:
        result.status = ReadResult::Status::Failed;
        result.error = file.error;
        break;
    }
    return result;
}

// A sheet's lines run to about 150 bytes: a tail of 4 KiB nearly always holds the last one.
constexpr qint64 TailBytes = 4096;

} // namespace

ReadResult read(const AppDir &dir, const QString &account)
{
    return readPath(dir.sheetPath(account));
}

ReadResult readPath(const QString &path)
{
    // Where the file can be held under a lease, the sheet reads its pages in place.
    if (std::shared_ptr<MappedFile> file = MappedFile::open(path, TextFile::SheetLimit)) {
        ReadResult result;
        result.status = ReadResult::Status::Read;
        result.sheet = Sheet::fromMapped(std::move(file), &result.damagedLines);
        return result;
    }
    return fromFile(TextFile::readBytes(path, TextFile::SheetLimit));
}

ReadResult readLastLines(const QString &path)
{
    for (qint64 count = TailBytes;; count *= 16) {
        TextFile::Tail tail = TextFile::readTail(path, TextFile::SheetLimit, count);
        const FileStamp stamp = tail.stamp;
        if (tail.status != TextFile::Bytes::Status::Read || tail.from == 0) {
            ReadResult whole = fromFile(std::move(tail));
            whole.stamp = stamp;
            return whole;
        }
        // What comes before the tail's first line end may be the end of a longer line: only
        // the lines after it are whole.
        const qsizetype end = tail.bytes.indexOf('\n');
        if (end >= 0) {
            tail.bytes.remove(0, end + 1);
            ReadResult last = fromFile(std::move(tail));
            last.stamp = stamp;
            if (!last.sheet.isEmpty())
                return last;
        }
    }
}

bool write(const AppDir &dir, const QString &account, const Sheet &sheet)
{
    if (!dir.ensureDir(DataFiles::sheetFolder()))
        return false;
    return TextFile::writeBytes(dir.sheetPath(account), sheet.bytes(), sheet.releaseWhenRead());
}

} // namespace SheetFile
