#pragma once

#include <QWidget>

class FrmCalend;

// One month of the calendar on screen: the weekday letters, Sunday first with its "D" in
// red, over the 7 by 6 day cells of that month's grid (cells 35 and 36 alone in the last
// row), each with its text, colour and background as the grid holds them. One widget paints
// the whole month, so a new year is twelve paints, not 444 labels redrawn one by one. A
// double-click on a cell, or Enter on the cell the arrows moved to, lists its day.
class MonthGridView : public QWidget
{
    Q_OBJECT

public:
    MonthGridView(FrmCalend &calend, int month, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The cell under a point of the widget, -1 for none (the header, the margins).
    int cellAt(QPoint at) const;
    // Where a cell is drawn.
    QRect cellRect(int number) const;
    // How many times the month was painted: a new year must cost one paint a month.
    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QSize cellSize() const;

    FrmCalend &m_calend;
    int m_month;
    int m_current = 0; // the cell the keyboard stands on
    int m_paints = 0;
};
