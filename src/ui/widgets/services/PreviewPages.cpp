/*
 * Shows paginated sheets in one scrolling column, scaled from printer device units to screen
 * pixels. Zoom buttons, fit modes, resizing and Ctrl with the wheel or keys all end in setZoom,
 * which settles the zoom, refreshes the scroll bar ranges and then scrolls back to the sheet that
 * was current. Painting works from the scroll bar values and the same stride arithmetic, so a
 * change to the spacing must be made in the ranges, the current-sheet test and the painting
 * together. Scrolling repaints and announces a new current sheet when it changes.
 */
#include "ui/widgets/services/PreviewPages.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int Gap = 12; // screen pixels around and between the sheets
constexpr double ZoomStep = 1.25;
constexpr double MinimumZoom = 0.1;
constexpr double MaximumZoom = 6;

} // namespace

PreviewPages::PreviewPages(const PrintLayout::Pagination &pagination, const QRectF &paper,
                           const QRectF &printable, double deviceDpi, QWidget *parent)
    : QAbstractScrollArea(parent), m_pagination(pagination), m_paper(paper), m_printable(printable),
      m_deviceDpi(deviceDpi)
{
    setObjectName(QStringLiteral("PreviewPages"));
    setAccessibleName(QStringLiteral("Pages de l'aperçu"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
}

double PreviewPages::scaleToScreen() const
{
    // Screen pixels per device unit: at zoom 1, with a 96 dpi screen and a 600 dpi device, this is
    // 0.16, so paper 5000 units wide takes 800 pixels.
    return m_zoom * viewport()->logicalDpiX() / m_deviceDpi;
}

double PreviewPages::sheetWidth() const
{
    return m_paper.width() * scaleToScreen();
}

double PreviewPages::sheetHeight() const
{
    return m_paper.height() * scaleToScreen();
}

double PreviewPages::stride() const
{
    return sheetHeight() + Gap;
}

int PreviewPages::currentSheet() const
{
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
    // The sheet under the middle of the viewport is current, and the switch falls halfway through
    // a gap. With a stride of 1000, a middle at 1005 gives 999 / 1000, sheet 0, while 1007 gives
    // 1001 / 1000, sheet 1.
    return qBound(0, int((middle - Gap / 2.0) / stride()), sheetCount() - 1);
}

void PreviewPages::showSheet(int index)
{
    index = qBound(0, index, sheetCount() - 1);
    // Sheet tops lie at Gap + index * stride, so this leaves one gap visible above the sheet. The
    // bar clamps the value, so a sheet near the end may not reach the top.
    verticalScrollBar()->setValue(int(std::lround(index * stride())));
}

void PreviewPages::setFit(Fit fit)
{
    m_fit = fit;
    setZoom(m_zoom, fit);
}

void PreviewPages::zoomIn()
{
    // A manual step drops the fit, otherwise the next resize would compute the zoom afresh and
    // undo it.
    setZoom(m_zoom * ZoomStep, Fit::None);
}

void PreviewPages::zoomOut()
{
    setZoom(m_zoom / ZoomStep, Fit::None);
}

// A fit other than None replaces the zoom passed in. The current sheet must be read before m_zoom
// changes, since its position depends on the stride.
void PreviewPages::setZoom(double zoom, Fit fit)
{
    // The sheet in view stays in view.
    const int current = currentSheet();
    const double perPixel = viewport()->logicalDpiX() / m_deviceDpi;
    // For example, a viewport 824 pixels wide leaves 800 between the gaps; paper that takes 800
    // pixels at zoom 1 then gets zoom 1. Page takes the smaller of the two ratios so that the
    // whole sheet fits.
    if (fit == Fit::Width)
        zoom = (viewport()->width() - 2.0 * Gap) / (m_paper.width() * perPixel);
    else if (fit == Fit::Page)
        zoom = qMin((viewport()->width() - 2.0 * Gap) / (m_paper.width() * perPixel),
                    (viewport()->height() - 2.0 * Gap) / (m_paper.height() * perPixel));
    zoom = qBound(MinimumZoom, zoom, MaximumZoom);
    m_fit = fit;
    const bool changed = !qFuzzyCompare(zoom, m_zoom);
    m_zoom = zoom;
    // The ranges come before showSheet, whose setValue would otherwise be clamped to the range of
    // the old zoom.
    updateBars();
    if (changed) {
        showSheet(current);
        Q_EMIT zoomChanged();
    }
    viewport()->update();
}

void PreviewPages::updateBars()
{
    // One gap above each sheet and one below the last: three sheets with a stride of 1000 need
    // 3012 pixels, so a viewport 600 high scrolls from 0 to 2412.
    const int content = int(std::ceil(sheetCount() * stride() + Gap));
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    const int width = int(std::ceil(sheetWidth() + 2 * Gap));
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PreviewPages::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Recomputes the zoom under a fit; with Fit::None the zoom stays and the bar ranges still
    // follow the new viewport size.
    setZoom(m_zoom, m_fit);
}

void PreviewPages::scrollContentsBy(int, int)
{
    viewport()->update();
    const int current = currentSheet();
    // Compared with the last sheet announced, so that scrolling within one sheet emits nothing.
    if (current != m_lastCurrent) {
        m_lastCurrent = current;
        Q_EMIT currentSheetChanged(current);
    }
}

void PreviewPages::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PreviewPages::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        showSheet(0);
        return;
    case Qt::Key_End:
        showSheet(sheetCount() - 1);
        return;
    case Qt::Key_PageDown:
        // Moves by the page step, which is the viewport height set in updateBars, not by a whole
        // sheet.
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_PageUp:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_Plus:
        if (event->modifiers() & Qt::ControlModifier) {
            zoomIn();
            return;
        }
        break;
    case Qt::Key_Minus:
        if (event->modifiers() & Qt::ControlModifier) {
            zoomOut();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PreviewPages::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // Holds the indices of the sheets drawn by the latest paint event, not of every sheet in view
    // when just a part is repainted.
    m_drawn.clear();
    if (sheetCount() == 0)
        return;
    const double top = verticalScrollBar()->value();
    const QRect exposed = event->rect();
    // Centres a sheet narrower than the viewport; a wider one starts one gap in and shifts with
    // the horizontal bar.
    const double left = qMax<double>(Gap, (viewport()->width() - sheetWidth()) / 2.0) -
                        horizontalScrollBar()->value();
    // Both bounds may take in a sheet that merely borders on a gap. With a stride of 1000, an
    // exposed strip inside the gap at 2005 gives first 1 and last 2, and the intersection test
    // below drops both.
    const int first = qMax(0, int((top + exposed.top() - Gap) / stride()));
    const int last = qMin(sheetCount() - 1, int((top + exposed.bottom()) / stride()));
    for (int i = first; i <= last; ++i) {
        const QPointF at(left, Gap + i * stride() - top);
        const QRectF sheet(at, QSizeF(sheetWidth(), sheetHeight()));
        if (!sheet.intersects(exposed))
            continue;
        painter.fillRect(sheet.translated(2, 2), palette().shadow());
        painter.fillRect(sheet, Qt::white);
        drawSheet(painter, i, at);
        m_drawn.append(i);
    }
}

void PreviewPages::drawSheet(QPainter &painter, int index, const QPointF &topLeft)
{
    const PrintLayout::Sheet sheet = m_pagination.sheet(index);
    const double k = scaleToScreen();
    // Positions on the paper scale by k alone; text positions and sizes also take the sheet's own
    // scale.
    const double textScale = sheet.scale * k;
    // Fonts drawn at their size on screen, unhinted, so that every text keeps the width it has
    // on paper and the columns line up as they will print.
    const double pointsPerPoint = textScale * m_deviceDpi / viewport()->logicalDpiY();
    const QPointF printable = topLeft + (m_printable.topLeft() - m_paper.topLeft()) * k;
    // Read before the sheet's clip is set below. A painter without a clip reports an empty
    // rectangle, and the whole viewport then stands in.
    const QRectF clip = painter.clipBoundingRect().isEmpty() ? QRectF(viewport()->rect())
                                                             : painter.clipBoundingRect();
    painter.save();
    painter.setClipRect(QRectF(topLeft, QSizeF(sheetWidth(), sheetHeight())));
    QFont last;
    bool haveFont = false;
    for (const PrintLayout::PlacedText &t : sheet.texts) {
        // Three times the font size in screen pixels, as a margin for glyphs above and below the
        // baseline: 10 points at 96 dpi, with zoom and sheet scale 1, give 40 pixels.
        const QPointF at = printable + t.baseline * textScale;
        // Lines outside what is to be painted are not shaped at all.
        const double reach = 3 * t.font.pointSizeF() / 72 * m_deviceDpi * textScale;
        if (at.y() + reach < clip.top() || at.y() - reach > clip.bottom())
            continue;
        // Compares the layout's fonts, not the resized screen font, so a run of texts in one font
        // sets the painter once. The flag covers the first text, whose font could equal a default
        // QFont.
        if (!haveFont || last != t.font) {
            last = t.font;
            haveFont = true;
            QFont screen = t.font;
            // The floor keeps the size above zero, which setPointSizeF requires.
            screen.setPointSizeF(qMax(0.5, t.font.pointSizeF() * pointsPerPoint));
            screen.setHintingPreference(QFont::PreferNoHinting);
            painter.setFont(screen);
        }
        painter.setPen(QColor::fromRgb(t.colour));
        painter.drawText(at, t.text);
    }
    painter.restore();
}
