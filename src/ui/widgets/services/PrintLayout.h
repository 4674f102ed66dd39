#pragma once

#include "core/RecordingPrinter.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPaintDevice;
class QPainter;

// Where the recorded pages of a printout land on the sheets of paper. A line stands at its
// font's line spacing below the one before; an item at column k starts k - 1 character
// widths of its font from the left edge, moved by the page's scale origin. A document whose
// pages need a little more than a sheet is drawn smaller, never below MinimumScale, so the
// 73 lines of a listing's page stay on one sheet; what still does not fit runs onto the next.
namespace PrintLayout {

constexpr double MinimumScale = 0.7;
constexpr double MarginMillimetres = 12;

struct PlacedText
{
    QPointF baseline; // device pixels, before the sheet's scale
    QString text;
    QFont font;
    Printer::Rgb colour = Printer::Black;
};

struct Sheet
{
    QList<PlacedText> texts;
    double scale = 1;
};

// The machine's font for a printer font: "Courier new" is Liberation Mono, "MS Sans Serif"
// Liberation Sans.
QFont fontFor(const PrintFont &font);

// Lays the pages out on sheets whose printable area is `area` (device pixels of `device`).
QList<Sheet> layOut(const PrintedDocument &document, QPaintDevice &device, const QSizeF &area);

// Draws one laid-out sheet.
void draw(QPainter &painter, const Sheet &sheet);

} // namespace PrintLayout
