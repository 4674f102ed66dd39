/*
 * Stores a printout compactly and records it as it is printed. Pages, lines and items sit in flat
 * arrays, where each entry holds the index of its first child and ends where the next one starts,
 * while the characters lie in shared blocks. PrintRecorder opens pages on demand, adds lines in
 * its current font and colour, and at the end of a document trims the record, passes on its
 * ownership and starts an empty one. Since ranges come from neighbouring entries, lines and items
 * can only be appended.
 */
#include "ui/widgets/services/PrintRecord.h"

#include <cstring>
#include <utility>

void PrintRecord::startPage(int originLeft, int originTop)
{
    m_pages.push_back(Page{m_lines.size(), originLeft, originTop});
}

void PrintRecord::setPageOrigin(int originLeft, int originTop)
{
    if (m_pages.empty())
        startPage(originLeft, originTop);
    m_pages.back().originLeft = originLeft;
    m_pages.back().originTop = originTop;
}

// The page after the last gives the line count, so firstLine(page + 1) is the end of any page, the
// last one included.
qsizetype PrintRecord::firstLine(int page) const
{
    return page < pageCount() ? qsizetype(m_pages[size_t(page)].firstLine) : lineCount();
}

// With five items and two lines starting at items 0 and 3, the lines hold 3 and 2 items; the last
// line ends at the end of the array.
int PrintRecord::itemCount(qsizetype line) const
{
    const size_t end =
        size_t(line) + 1 < m_lines.size() ? m_lines[size_t(line) + 1].firstItem : m_items.size();
    return int(end - m_lines[size_t(line)].firstItem);
}

quint32 PrintRecord::styleIndex(const Style &style)
{
    // Printouts change their font a few times a page and go back to the same few.
    if (m_lastStyle < quint32(m_styles.size()) && m_styles[m_lastStyle] == style)
        return m_lastStyle;
    qsizetype at = m_styles.indexOf(style);
    if (at < 0) {
        m_styles.append(style);
        at = m_styles.size() - 1;
    }
    m_lastStyle = quint32(at);
    return m_lastStyle;
}

// A text lies whole in one block, so text() can read it in one piece. If the last block lacks
// room, its end stays unused and a new block is opened, larger than BlockBytes when the text needs
// it.
char *PrintRecord::reserve(size_t bytes, quint32 &block, quint32 &offset)
{
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < bytes) {
        const size_t capacity = qMax(bytes, BlockBytes);
        m_blocks.push_back(Block{std::make_unique<char[]>(capacity), capacity, 0});
    }
    Block &b = m_blocks.back();
    block = quint32(m_blocks.size() - 1);
    offset = quint32(b.used);
    b.used += bytes;
    return b.data.get() + offset;
}

void PrintRecord::addLine(const QList<Printer::Item> &items, const Style &style)
{
    if (m_pages.empty())
        startPage(0, 0);
    m_lines.push_back(Line{quint32(m_items.size()), styleIndex(style)});
    for (const Printer::Item &item : items) {
        const QString &t = item.text;
        bool latin1 = true;
        for (QChar c : t) {
            if (c.unicode() > 0xff) {
                latin1 = false;
                break;
            }
        }
        // Texts within Latin-1 take one byte a character, others two, marked by the Wide bit in
        // the size: "été" is stored as 3 bytes, "3 €" as 6 bytes with Wide set.
        Item stored{item.column, 0, 0, 0};
        if (latin1) {
            char *to = reserve(size_t(t.size()), stored.block, stored.offset);
            for (qsizetype i = 0; i < t.size(); ++i)
                to[i] = char(t[i].unicode());
            stored.size = quint32(t.size());
        } else {
            const size_t bytes = size_t(t.size()) * sizeof(char16_t);
            char *to = reserve(bytes, stored.block, stored.offset);
            std::memcpy(to, t.utf16(), bytes);
            stored.size = quint32(bytes) | Wide;
        }
        m_items.push_back(stored);
    }
}

void PrintRecord::finish()
{
    m_pages.shrink_to_fit();
    m_lines.shrink_to_fit();
    m_items.shrink_to_fit();
    // Only the last block is copied to its exact size. The minimum of one byte covers a block that
    // holds nothing but empty texts.
    if (!m_blocks.empty() && m_blocks.back().used < m_blocks.back().capacity) {
        Block &last = m_blocks.back();
        auto fitted = std::make_unique<char[]>(qMax<size_t>(last.used, 1));
        std::memcpy(fitted.get(), last.data.get(), last.used);
        last.data = std::move(fitted);
        last.capacity = qMax<size_t>(last.used, 1);
    }
}

QString PrintRecord::text(qsizetype line, int item) const
{
    const Item &i = itemAt(line, item);
    const char *at = m_blocks[i.block].data.get() + i.offset;
    if (i.size & Wide) {
        const size_t bytes = i.size & ~Wide;
        QString t(qsizetype(bytes / sizeof(char16_t)), Qt::Uninitialized);
        // Copied rather than read in place, since a wide text may start at an odd offset after a
        // Latin-1 one.
        std::memcpy(t.data(), at, bytes);
        return t;
    }
    return QString::fromLatin1(at, qsizetype(i.size));
}

// Counts UTF-16 units without building the string: 6 bytes with Wide set give 3.
qsizetype PrintRecord::length(qsizetype line, int item) const
{
    const Item &i = itemAt(line, item);
    return (i.size & Wide) ? qsizetype((i.size & ~Wide) / sizeof(char16_t)) : qsizetype(i.size);
}

qsizetype PrintRecord::bytes() const
{
    size_t total = m_pages.capacity() * sizeof(Page) + m_lines.capacity() * sizeof(Line) +
                   m_items.capacity() * sizeof(Item) + m_blocks.capacity() * sizeof(Block);
    for (const Block &b : m_blocks)
        total += b.capacity;
    return qsizetype(total + size_t(m_styles.size()) * sizeof(Style));
}

// Opens a page on first use after the start or after endPage(), with the origin last set.
PrintRecord &PrintRecorder::page()
{
    if (!m_pageOpen) {
        m_record->startPage(m_originLeft, m_originTop);
        m_pageOpen = true;
    }
    return *m_record;
}

// The origin belongs to the whole page, so it also moves lines already recorded on it, and later
// pages of the document inherit it.
void PrintRecorder::setScaleOrigin(int leftTwips, int topTwips)
{
    m_originLeft = leftTwips;
    m_originTop = topTwips;
    page().setPageOrigin(leftTwips, topTwips);
}

void PrintRecorder::printLine(const QList<Item> &items)
{
    page().addLine(items, {m_font, m_colour});
}

void PrintRecorder::endPage()
{
    // Ending a page that holds nothing yet still gives a blank sheet, as on paper.
    page();
    m_pageOpen = false;
}

bool PrintRecorder::endDocument()
{
    // A document without any page gets one blank page; one whose last page was ended gets no extra
    // page.
    if (m_pageOpen || m_record->pageCount() == 0)
        page();
    // The new record is in place before the old one is handed on. The origin returns to zero for
    // the next document, while font and colour carry over.
    std::unique_ptr<PrintRecord> ended = std::exchange(m_record, std::make_unique<PrintRecord>());
    ended->finish();
    m_pageOpen = false;
    m_originLeft = 0;
    m_originTop = 0;
    return documentEnded(std::move(ended));
}

bool PrintRecorder::documentEnded(std::unique_ptr<PrintRecord> record)
{
    documents.push_back(std::move(record));
    return true;
}
