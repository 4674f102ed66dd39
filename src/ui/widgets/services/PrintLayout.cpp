/*
 * Turns a recorded printout into sheets of placed text and draws them. Pagination measures one set
 * of metrics per style, takes one scale for the document from the natural size of its pages, then
 * cuts each page into spans of lines that fit a sheet. Its sheet() places the texts of one span in
 * unscaled device pixels, and draw() applies the scale when painting. The record and device are
 * held by reference, so both must outlive the pagination, and the record must stay unchanged.
 */
#include "ui/widgets/services/PrintLayout.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace PrintLayout {

namespace {

double twipsToPixels(int twips, QPaintDevice &device)
{
    return twips / 1440.0 * device.logicalDpiX();
}

// Height stops shrinking at MinimumScale because leftover lines can run onto another sheet: 1250
// pixels in 1000 give 0.8, but 2000 in 1000 give 0.7. Width has no such floor, since lines are not
// split sideways: 2000 in 1000 give 0.5.
double scaleFor(const QSizeF &natural, const QSizeF &area)
{
    double scale = 1;
    if (natural.height() > area.height())
        scale = qMax(MinimumScale, area.height() / natural.height());
    if (natural.width() > area.width())
        scale = qMin(scale, area.width() / natural.width());
    return scale;
}

} // namespace

QFont fontFor(const PrintFont &font)
{
    const QString name = font.name.toLower();
    QFont f;
    if (name == u"courier new") {
        f = QFont(QStringLiteral("Liberation Mono"));
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
    } else if (name == u"ms sans serif") {
        f = QFont(QStringLiteral("Liberation Sans"));
        f.setStyleHint(QFont::SansSerif);
    } else {
        f = QFont(font.name);
    }
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

Pagination::Pagination(const PrintRecord &record, QPaintDevice &device, const QSizeF &area)
    : m_record(record), m_device(device)
{
    // Filled first, in the order of the record's styles, because naturalSize() looks the metrics
    // up by style index.
    for (const PrintRecord::Style &style : record.styles()) {
        const QFont font = fontFor(style.font);
        const QFontMetricsF m(font, &device);
        m_metrics.push_back({m.lineSpacing(), m.ascent(), m.horizontalAdvance(u'0'),
                             QFontInfo(font).fixedPitch(), font});
    }
    // One scale for the whole document, so that its sheets look alike.
    for (int page = 0; page < record.pageCount(); ++page)
        m_scale = qMin(m_scale, scaleFor(naturalSize(page), area));
    // The sheet's height in unscaled pixels, the unit of the pitches: an area of 1000 at scale 0.8
    // has room for 1250.
    const double bottom = area.height() / m_scale;
    for (int page = 0; page < record.pageCount(); ++page) {
        const double top = originOf(page).y();
        const qsizetype end = record.firstLine(page + 1);
        qsizetype first = record.firstLine(page);
        double y = top;
        for (qsizetype line = first; line < end; ++line) {
            const double pitch = m_metrics[size_t(record.styleIndexOf(line))].pitch;
            // The first test gives each span at least one line; without it, a line taller than the
            // sheet would leave an empty sheet before it.
            if (line > first && y + pitch > bottom) {
                m_spans.push_back({page, first, line});
                first = line;
                y = top;
            }
            y += pitch;
        }
        // Also reached by a page without lines, whose empty span becomes a blank sheet.
        m_spans.push_back({page, first, end});
    }
}

QPointF Pagination::originOf(int page) const
{
    // A negative origin moves the printout right and down.
    return {twipsToPixels(-m_record.originLeft(page), m_device),
            twipsToPixels(-m_record.originTop(page), m_device)};
}

QSizeF Pagination::naturalSize(int page) const
{
    const QPointF origin = originOf(page);
    double height = origin.y();
    double width = 0;
    for (qsizetype line = m_record.firstLine(page); line < m_record.firstLine(page + 1); ++line) {
        const Metrics &m = m_metrics[size_t(m_record.styleIndexOf(line))];
        height += m.pitch;
        for (int i = 0; i < m_record.itemCount(line); ++i) {
            const double text =
                m.fixedPitch
                    ? m_record.length(line, i) * m.advance
                    : QFontMetricsF(m.font, &m_device).horizontalAdvance(m_record.text(line, i));
            // Columns count from 1: with an advance of 50, column 11 starts 500 pixels right of
            // the origin.
            width = qMax(width, origin.x() + (m_record.column(line, i) - 1) * m.advance + text);
        }
    }
    return {width, height};
}

Sheet Pagination::sheet(int index) const
{
    // The index is not checked: it must lie between 0 and sheetCount() - 1.
    const Span &span = m_spans[size_t(index)];
    const QPointF origin = originOf(span.page);
    Sheet sheet{{}, m_scale};
    double y = origin.y();
    for (qsizetype line = span.first; line < span.end; ++line) {
        const Metrics &m = m_metrics[size_t(m_record.styleIndexOf(line))];
        const Printer::Rgb colour = m_record.styleOf(line).colour;
        for (int i = 0; i < m_record.itemCount(line); ++i)
            sheet.texts.append(
                {QPointF(origin.x() + (m_record.column(line, i) - 1) * m.advance, y + m.ascent),
                 m_record.text(line, i), m.font, colour});
        y += m.pitch;
    }
    return sheet;
}

void draw(QPainter &painter, const Sheet &sheet)
{
    painter.save();
    painter.scale(sheet.scale, sheet.scale);
    for (const PlacedText &t : sheet.texts) {
        painter.setFont(t.font);
        painter.setPen(QColor::fromRgb(t.colour));
        painter.drawText(t.baseline, t.text);
    }
    painter.restore();
}

} // namespace PrintLayout
