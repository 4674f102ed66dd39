#include "ui/widgets/services/PrintLayout.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace PrintLayout {

namespace {

struct Metrics
{
    double pitch;   // from one line to the next
    double ascent;  // from the top of a line to its baseline
    double advance; // one print column
};

Metrics metrics(const PrintFont &font, QPaintDevice &device)
{
    const QFontMetricsF m(fontFor(font), &device);
    return {m.lineSpacing(), m.ascent(), m.horizontalAdvance(u'0')};
}

double twipsToPixels(int twips, QPaintDevice &device)
{
    return twips / 1440.0 * device.logicalDpiX();
}

// A negative origin moves the printout right and down.
QPointF originOf(const PrintedPage &page, QPaintDevice &device)
{
    return {twipsToPixels(-page.originLeft, device), twipsToPixels(-page.originTop, device)};
}

// The size the page needs at full scale.
QSizeF naturalSize(const PrintedPage &page, QPaintDevice &device, QPointF origin)
{
    double height = origin.y();
    double width = 0;
    for (const PrintedLine &line : page.lines) {
        const Metrics m = metrics(line.font, device);
        height += m.pitch;
        const QFontMetricsF fm(fontFor(line.font), &device);
        for (const Printer::Item &item : line.items)
            width = qMax(width, origin.x() + (item.column - 1) * m.advance +
                                    fm.horizontalAdvance(item.text));
    }
    return {width, height};
}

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

QList<Sheet> layOut(const PrintedDocument &document, QPaintDevice &device, const QSizeF &area)
{
    // One scale for the whole document, so that its sheets look alike.
    double scale = 1;
    for (const PrintedPage &page : document.pages)
        scale = qMin(scale, scaleFor(naturalSize(page, device, originOf(page, device)), area));
    QList<Sheet> sheets;
    for (const PrintedPage &page : document.pages) {
        const QPointF origin = originOf(page, device);
        const double bottom = area.height() / scale;
        sheets.append(Sheet{{}, scale});
        double y = origin.y();
        bool empty = true;
        for (const PrintedLine &line : page.lines) {
            const Metrics m = metrics(line.font, device);
            if (!empty && y + m.pitch > bottom) {
                sheets.append(Sheet{{}, scale});
                y = origin.y();
            }
            const QFont font = fontFor(line.font);
            for (const Printer::Item &item : line.items)
                sheets.last().texts.append(
                    {QPointF(origin.x() + (item.column - 1) * m.advance, y + m.ascent), item.text,
                     font, line.colour});
            y += m.pitch;
            empty = false;
        }
    }
    return sheets;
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
