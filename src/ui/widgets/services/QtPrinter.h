#pragma once

#include "core/RecordingPrinter.h"

class QPrinter;
class QWidget;

// The printer of the program: it keeps what a printout prints, and at the end of the
// document shows the pages in a print preview, from which the user prints them on a
// printer of the machine (the default one chosen) or saves them as a PDF file. Without any
// printer configured, the preview still offers the PDF.
class QtPrinter : public RecordingPrinter
{
public:
    explicit QtPrinter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    bool endDocument() override;

    // The sheets of paper every printout goes on: A4, with the program's margins.
    static void preparePage(QPrinter &printer);
    // Draws the document on `printer` (a real one or a PDF file); false when it cannot start.
    static bool render(const PrintedDocument &document, QPrinter &printer);
    // Writes the document into a PDF file.
    static bool writePdf(const PrintedDocument &document, const QString &path);

private:
    QWidget *m_parent;
};
