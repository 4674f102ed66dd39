/*
 * Pages are opened lazily: printing a line, moving the origin or ending a page goes through
 * page(), and endDocument() files the pages and resets for the next document.
 */
#include "RecordingPrinter.h"

QString PrintedLine::text() const
{
    QString line;
    for (const Printer::Item &item : items) {
        const qsizetype at = qMax(0, item.column - 1);
        if (line.size() < at)
            line += QString(at - line.size(), u' ');
        // Later items overwrite what they cover: "abcd" at column 1, then "X" at column 3, give
        // "abXd".
        line = line.left(at) + item.text + line.mid(at + item.text.size());
    }
    return line;
}

PrintedPage &RecordingPrinter::page()
{
    if (!m_pageOpen) {
        m_current.pages.append(PrintedPage{{}, m_originLeft, m_originTop});
        m_pageOpen = true;
    }
    return m_current.pages.last();
}

void RecordingPrinter::setScaleOrigin(int leftTwips, int topTwips)
{
    m_originLeft = leftTwips;
    m_originTop = topTwips;
    // The origin applies to the whole open page, lines already recorded included.
    PrintedPage &p = page();
    p.originLeft = leftTwips;
    p.originTop = topTwips;
}

void RecordingPrinter::printLine(const QList<Item> &items)
{
    page().lines.append(PrintedLine{items, m_font, m_colour});
}

void RecordingPrinter::endPage()
{
    // Ending a page that holds nothing yet still gives a blank sheet, as on paper.
    page();
    m_pageOpen = false;
}

bool RecordingPrinter::endDocument()
{
    // A document with nothing printed still gets one blank page; after endPage() none is added.
    if (m_pageOpen || m_current.pages.isEmpty())
        page();
    documents.append(m_current);
    m_current = {};
    m_pageOpen = false;
    // Font and colour are not reset: they carry over into the next document.
    m_originLeft = 0;
    m_originTop = 0;
    return true;
}
