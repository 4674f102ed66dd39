/*
 * Paints one month of the calendar and turns mouse and keyboard actions on it into cell numbers.
 * Nothing about the days is stored here: paintEvent reads them from FrmCalend's grid, and a
 * double-click or Enter sends the month and cell number back to FrmCalend. The cell size, worked
 * out from the font, is shared by sizeHint, cellRect and cellAt, so that drawing and hit-testing
 * agree. The widget's own state is the current cell, which clicks and arrow keys move and which is
 * outlined while the widget has the focus.
 */
#include "ui/widgets/calendar/MonthGridView.h"

#include "ui/calendar/FrmCalend.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Rows = 6;
const char16_t *const Letters[MonthGrid::Columns] = {u"D", u"L", u"M", u"M", u"J", u"V", u"S"};

// 315 by 255 twips at 15 twips a pixel, grown when the font needs it.
constexpr int DesignedWidth = 21;
constexpr int DesignedHeight = 17;

const QColor Green(0, 192, 0);

} // namespace

MonthGridView::MonthGridView(FrmCalend &calend, int month, QWidget *parent)
    : QWidget(parent), m_calend(calend), m_month(month)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(FrmCalend::monthCaption(month));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Every pixel is the month's own: nothing behind it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Two digits and a margin must fit, but a cell is never smaller than the designed size: digits 14
// pixels wide ask for 22 and get it, digits 12 wide ask for 20 and get 21.
QSize MonthGridView::cellSize() const
{
    const QFontMetrics fm(font());
    return {qMax(DesignedWidth, fm.horizontalAdvance(QStringLiteral("00")) + 8),
            qMax(DesignedHeight, fm.height() + 2)};
}

QSize MonthGridView::sizeHint() const
{
    // The extra pixel each way leaves room for a closing line at the right and bottom edges.
    const QSize cell = cellSize();
    // The header of letters takes one row above the six of days.
    return {cell.width() * MonthGrid::Columns + 1, cell.height() * (Rows + 1) + 1};
}

// The 1 added to the row skips the header of letters. Cell 36 gives row 36 / 7 + 1 = 6 and column
// 36 % 7 = 1, so with cells of 21 by 17 its corner is at 21, 102.
QRect MonthGridView::cellRect(int number) const
{
    const QSize cell = cellSize();
    const int row = number / MonthGrid::Columns + 1;
    const int column = number % MonthGrid::Columns;
    return {QPoint(column * cell.width(), row * cell.height()), cell};
}

// The reverse of cellRect: with cells of 21 by 17, the point 30, 110 gives column 1 and row 6 - 1
// = 5, hence cell 36.
int MonthGridView::cellAt(QPoint at) const
{
    const QSize cell = cellSize();
    // Negative positions are refused before dividing, since integer division rounds towards zero
    // and x = -5 would pass for column 0.
    if (at.x() < 0 || at.y() < cell.height())
        return -1;
    const int column = at.x() / cell.width();
    const int row = at.y() / cell.height() - 1;
    if (column >= MonthGrid::Columns || row >= Rows)
        return -1;
    const int number = row * MonthGrid::Columns + column;
    // The last row is not full: its third column would be number 37, past the last cell.
    return number < MonthGrid::Cells ? number : -1;
}

void MonthGridView::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QSize cell = cellSize();
    const QFontMetrics fm(font());
    // Texts placed by their own advance rather than laid out in a box: 444 short texts a
    // year, and a box layout each costs more than all the rest of the paint.
    const int baseline = (cell.height() + fm.ascent() - fm.descent()) / 2;
    auto centred = [&](const QRect &r, const QString &text) {
        painter.drawText(
            QPoint(r.left() + (r.width() - fm.horizontalAdvance(text)) / 2, r.top() + baseline),
            text);
    };
    for (int c = 0; c < MonthGrid::Columns; ++c) {
        painter.setPen(MonthGrid::isSunday(c) ? Qt::red : palette().color(QPalette::WindowText));
        centred(QRect(QPoint(c * cell.width(), 0), cell), QString::fromUtf16(Letters[c]));
    }
    const MonthGrid &grid = m_calend.grid;
    for (int n = 0; n < MonthGrid::Cells; ++n) {
        const MonthGrid::Cell &day = grid.cell(m_month, n);
        const QRect r = cellRect(n);
        // The fill leaves out the cell's left column and top row of pixels, where the window
        // colour painted first stays visible as the grid lines.
        painter.fillRect(r.adjusted(1, 1, 0, 0),
                         day.background == MonthGrid::Background::Green ? Green : Qt::white);
        if (!day.text.isEmpty()) {
            painter.setPen(day.colour == MonthGrid::Colour::Red ? Qt::red : Qt::black);
            centred(r, day.text);
        }
        if (hasFocus() && n == m_current) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            painter.drawRect(r.adjusted(1, 1, -1, -1));
        }
    }
}

void MonthGridView::mousePressEvent(QMouseEvent *event)
{
    // A cell is not the window's background: the planned-operations panel stays.
    const int number = cellAt(event->position().toPoint());
    if (number >= 0) {
        m_current = number;
        update();
    }
    event->accept();
}

void MonthGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int number = cellAt(event->position().toPoint());
    if (number >= 0)
        m_calend.dayDoubleClicked(m_month, number);
    event->accept();
}

// Arrows move by cell number, so Left from cell 7 goes to cell 6, the end of the row above. A move
// that leaves the grid is dropped: Down from 29 reaches 36, but Down from 33 would give 40 and the
// current cell stays. Keys not handled here go to the base class.
void MonthGridView::keyPressEvent(QKeyEvent *event)
{
    int next = m_current;
    switch (event->key()) {
    case Qt::Key_Left:
        --next;
        break;
    case Qt::Key_Right:
        ++next;
        break;
    case Qt::Key_Up:
        next -= MonthGrid::Columns;
        break;
    case Qt::Key_Down:
        next += MonthGrid::Columns;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        m_calend.dayDoubleClicked(m_month, m_current);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (next >= 0 && next < MonthGrid::Cells) {
        m_current = next;
        update();
    }
}

// The current cell moves only if it holds no day, as can happen after a change of year; one that
// still has a day is kept. The repaint brings up the focus outline.
void MonthGridView::focusInEvent(QFocusEvent *event)
{
    // The keyboard comes in on the month's first day.
    if (m_calend.grid.day(m_month, m_current) == 0)
        for (int n = 0; n < MonthGrid::Cells; ++n)
            if (m_calend.grid.day(m_month, n) == 1) {
                m_current = n;
                break;
            }
    QWidget::focusInEvent(event);
    update();
}

void MonthGridView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
