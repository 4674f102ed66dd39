#pragma once

#include <QWidget>

class BalancesGraph;

// The balances graph "Frame14" as the statements window holds it: the bars, the names in
// front of them, the axes and the scale, drawn in twips at 15 to the pixel.
class BalancesGraphView : public QWidget
{
    Q_OBJECT

public:
    BalancesGraphView(const BalancesGraph &graph, QWidget *parent = nullptr);

    // The rows that hold an account of the totals columns (the others stay empty).
    void setRows(int rows);
    QSize sizeHint() const override;

    static constexpr int TwipsPerPixel = 15;
    // Where row i's bar stands, in pixels of this widget.
    QRect barRect(int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int rowTop(int row) const;

    const BalancesGraph &m_graph;
    int m_rows = 0;
};
