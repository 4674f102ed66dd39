#pragma once

#include "ui/widgets/services/PrintRecord.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <vector>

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

// The sheets of a record on a device whose printable area is `area` (device pixels). Finding
// where each sheet starts and the one scale of the document takes the fonts' metrics alone,
// a few sums a line: a text in a fixed-pitch font is as wide as its characters, and only the
// texts of other fonts are measured. No text is shaped until its sheet is asked for, so the
// first sheet of a long printout comes at once.
class Pagination
{
public:
    Pagination(const PrintRecord &record, QPaintDevice &device, const QSizeF &area);

    int sheetCount() const { return int(m_spans.size()); }
    double scale() const { return m_scale; }
    // The texts of one sheet, placed.
    Sheet sheet(int index) const;

private:
    struct Metrics
    {
        double pitch;   // from one line to the next
        double ascent;  // from the top of a line to its baseline
        double advance; // one print column
        bool fixedPitch;
        QFont font;
    };
    struct Span
    {
        int page;
        qsizetype first; // lines first .. end - 1 of the record
        qsizetype end;
    };

    QPointF originOf(int page) const;
    QSizeF naturalSize(int page) const;

    const PrintRecord &m_record;
    QPaintDevice &m_device;
    std::vector<Metrics> m_metrics; // one a style of the record
    std::vector<Span> m_spans;
    double m_scale = 1;
};

// Draws one laid-out sheet.
void draw(QPainter &painter, const Sheet &sheet);

} // namespace PrintLayout
