#pragma once

#include "core/Printer.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// A printout as the program keeps it until it is previewed, printed or saved. A listing of a
// large sheet has a hundred thousand lines: each one costs a few bytes of bookkeeping beside
// its text, kept in large blocks one byte a character (two for text beyond Latin-1), and the
// fonts and colours once each, so that the record stays a small part of what the sheet itself
// takes. Lines are read back one at a time, when a page is drawn.
class PrintRecord
{
public:
    struct Style
    {
        PrintFont font;
        Printer::Rgb colour = Printer::Black;
        bool operator==(const Style &) const = default;
    };

    // Recording: a new page with its scale origin, the origin changed on the page under way,
    // a line in a style on the page under way (a page is started first when there is none).
    void startPage(int originLeft, int originTop);
    void setPageOrigin(int originLeft, int originTop);
    void addLine(const QList<Printer::Item> &items, const Style &style);
    // The document has ended: what was set aside for more lines is given back.
    void finish();

    // Reading back.
    int pageCount() const { return int(m_pages.size()); }
    int originLeft(int page) const { return m_pages[size_t(page)].originLeft; }
    int originTop(int page) const { return m_pages[size_t(page)].originTop; }
    // The lines of page p are firstLine(p) .. firstLine(p + 1) - 1.
    qsizetype firstLine(int page) const;
    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    const Style &styleOf(qsizetype line) const { return m_styles[m_lines[size_t(line)].style]; }
    int styleIndexOf(qsizetype line) const { return int(m_lines[size_t(line)].style); }
    const QList<Style> &styles() const { return m_styles; }
    int itemCount(qsizetype line) const;
    int column(qsizetype line, int item) const { return itemAt(line, item).column; }
    QString text(qsizetype line, int item) const;
    // Characters of the item's text, without decoding it.
    qsizetype length(qsizetype line, int item) const;

    // The memory the record holds, in bytes.
    qsizetype bytes() const;

private:
    struct Page
    {
        size_t firstLine;
        int originLeft;
        int originTop;
    };
    struct Line
    {
        quint32 firstItem;
        quint32 style;
    };
    struct Item
    {
        qint32 column;
        quint32 block;
        quint32 offset;
        quint32 size; // bytes; the top bit says two bytes a character
    };
    static constexpr quint32 Wide = 0x80000000u;
    static constexpr size_t BlockBytes = size_t(1) << 20;

    const Item &itemAt(qsizetype line, int item) const
    {
        return m_items[m_lines[size_t(line)].firstItem + size_t(item)];
    }
    char *reserve(size_t bytes, quint32 &block, quint32 &offset);
    quint32 styleIndex(const Style &style);

    std::vector<Page> m_pages;
    std::vector<Line> m_lines;
    std::vector<Item> m_items;
    struct Block
    {
        std::unique_ptr<char[]> data;
        size_t capacity;
        size_t used;
    };
    std::vector<Block> m_blocks;
    QList<Style> m_styles;
    quint32 m_lastStyle = 0;
};

// A printer that keeps each document it is given in a PrintRecord, with the same pages as
// the RecordingPrinter of the tests would hold, and hands it on when the document ends.
class PrintRecorder : public TextPrinter
{
public:
    void setScaleOrigin(int leftTwips, int topTwips) override;
    void printLine(const QList<Item> &items) override;
    void endPage() override;
    bool endDocument() override;

    // The documents ended, when nothing takes them on (the default of documentEnded).
    std::vector<std::unique_ptr<PrintRecord>> documents;

protected:
    // Takes the record of the document just ended; what endDocument answers.
    virtual bool documentEnded(std::unique_ptr<PrintRecord> record);

private:
    PrintRecord &page();

    std::unique_ptr<PrintRecord> m_record = std::make_unique<PrintRecord>();
    int m_originLeft = 0;
    int m_originTop = 0;
    bool m_pageOpen = false;
};
