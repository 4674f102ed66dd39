/*
 * Paints a horizontal bar chart of balances: title, two axes, scale ticks, then a name and a bar
 * for each row in use. Positions come from the BalancesGraph in twips and are divided by Px in
 * whole numbers. setRows says how many rows are drawn and asks for a repaint; paintEvent then
 * takes each place from barRect, which counts rows upwards through rowTop.
 */
#include "ui/widgets/statements/BalancesGraphView.h"

#include "statements/BalancesGraph.h"
#include "ui/widgets/Fonts.h"

#include <QPainter>

namespace {

constexpr int Px = BalancesGraphView::TwipsPerPixel;
// 360 / 15 gives 24 pixels from one row to the next, and Top comes to 28.
constexpr int RowPitch = 360 / Px; // a bar of 240 twips and the gap above it
constexpr int Top = 420 / Px;      // under the title
constexpr int Width = 7000 / Px;

const QColor DarkTeal(0, 96, 96);

QColor colourOf(BalancesGraph::Colour colour)
{
    switch (colour) {
    case BalancesGraph::Colour::Cyan:
        return Qt::cyan;
    case BalancesGraph::Colour::Green:
        return Qt::green;
    case BalancesGraph::Colour::Yellow:
        return Qt::yellow;
    case BalancesGraph::Colour::Blue:
        return Qt::blue;
    case BalancesGraph::Colour::DarkRed:
        return Qt::darkRed;
    case BalancesGraph::Colour::White:
        return Qt::white;
    case BalancesGraph::Colour::DarkTeal:
        return DarkTeal;
    case BalancesGraph::Colour::Red:
        return Qt::red;
    }
    return Qt::cyan;
}

} // namespace

// The graph is kept by reference, so it must outlive this widget.
BalancesGraphView::BalancesGraphView(const BalancesGraph &graph, QWidget *parent)
    : QWidget(parent), m_graph(graph)
{
    setObjectName(QStringLiteral("Frame14"));
    setFont(Fonts::interface(8));
    setAccessibleName(QStringLiteral("Avoir  total"));
}

void BalancesGraphView::setRows(int rows)
{
    // Clamped because paintEvent asks the graph for the bar of each row below m_rows.
    m_rows = qBound(0, rows, BalancesGraph::Rows);
    update();
}

QSize BalancesGraphView::sizeHint() const
{
    // Room for the full set of rows, whatever m_rows is. The scale labels end 21 pixels under the
    // base line, within the 40 added here.
    return {Width, Top + BalancesGraph::Rows * RowPitch + 40};
}

int BalancesGraphView::rowTop(int row) const
{
    // Row 0 at the bottom, row 11 at the top.
    return Top + (BalancesGraph::Rows - 1 - row) * RowPitch;
}

QRect BalancesGraphView::barRect(int row) const
{
    const BalancesGraph::Bar &bar = m_graph.bar(row);
    // A bar shorter than 15 twips would divide to a width of 0; it keeps one pixel.
    return {bar.left / Px, rowTop(row), qMax(1, bar.length / Px), BalancesGraph::RowHeight / Px};
}

void BalancesGraphView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), DarkTeal);
    p.setPen(Qt::white);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(0, 4, width(), Top - 8), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Avoir  total ") + m_graph.total());
    p.setFont(font());

    const int axis = BalancesGraph::AxisX / Px;
    const int base = rowTop(0) + RowPitch;
    p.drawLine(axis, rowTop(BalancesGraph::Rows - 1), axis, base);
    p.drawLine(axis, base, BalancesGraph::BaseLineEnd / Px, base);
    for (const BalancesGraph::Tick &tick : BalancesGraph::scale()) {
        const int x = tick.x / Px;
        p.drawLine(x, base, x, base + 4);
        p.drawText(QRect(x - 20, base + 5, 40, 16), Qt::AlignHCenter | Qt::AlignTop, tick.label);
    }
    for (int row = 0; row < m_rows; ++row) {
        const BalancesGraph::Bar &bar = m_graph.bar(row);
        const QRect r = barRect(row);
        p.setPen(Qt::white);
        p.drawText(QRect(0, r.top(), axis - 6, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                   bar.name);
        p.fillRect(r, colourOf(bar.colour));
    }
}
