#pragma once

#include "Printer.h"

// What was printed, page by page: each line with its items, its font and its colour.
struct PrintedLine
{
    QList<Printer::Item> items;
    PrintFont font;
    Printer::Rgb colour = Printer::Black;

    // The line as characters: each item written from its column on, blanks between.
    QString text() const;
};

struct PrintedPage
{
    QList<PrintedLine> lines;
    int originLeft = 0; // the scale origin the page was printed with, in twips
    int originTop = 0;
};

struct PrintedDocument
{
    QList<PrintedPage> pages;
};

// A printer that keeps what it is given: the record the real printer renders from, and
// what the tests read back.
class RecordingPrinter : public TextPrinter
{
public:
    void setScaleOrigin(int leftTwips, int topTwips) override;
    void printLine(const QList<Item> &items) override;
    void endPage() override;
    // Files the document among those ended; always true here.
    bool endDocument() override;

    // The documents ended so far, and the one being printed.
    QList<PrintedDocument> documents;
    const PrintedDocument &current() const { return m_current; }

private:
    PrintedPage &page();

    int m_originLeft = 0;
    int m_originTop = 0;
    PrintedDocument m_current;
    bool m_pageOpen = false;
};
