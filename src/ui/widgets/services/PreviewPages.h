#pragma once

#include "ui/widgets/services/PrintLayout.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QRectF>
#include <QSizeF>

// The sheets of a printout one under the other, as they will come out of the printer. Only
// the sheets in view are laid out and drawn, each time they come into view, so that a
// printout of a thousand sheets shows its first one at once and holds no more memory than the
// few on screen. Fits the sheet's width to the window at first, as a reader expects.
class PreviewPages : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Fit
    {
        Width,
        Page,
        None
    };

    // `paper` is the whole sheet and `printable` the area the pagination fills, both in the
    // device pixels of the pagination, `deviceDpi` a device pixel to the inch.
    PreviewPages(const PrintLayout::Pagination &pagination, const QRectF &paper,
                 const QRectF &printable, double deviceDpi, QWidget *parent = nullptr);

    int sheetCount() const { return m_pagination.sheetCount(); }
    // The sheet at the middle of the view, from 0.
    int currentSheet() const;
    void showSheet(int index);

    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    // Screen pixels for one pixel of the sheet at its natural size on this screen.
    double zoom() const { return m_zoom; }
    void zoomIn();
    void zoomOut();

    // The sheets the last paint drew.
    const QList<int> &sheetsDrawn() const { return m_drawn; }

Q_SIGNALS:
    void currentSheetChanged(int index);
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double scaleToScreen() const; // screen pixels a device pixel
    double sheetHeight() const;
    double sheetWidth() const;
    double stride() const; // from the top of one sheet to the next
    void setZoom(double zoom, Fit fit);
    void updateBars();
    void drawSheet(QPainter &painter, int index, const QPointF &topLeft);

    const PrintLayout::Pagination &m_pagination;
    QRectF m_paper;
    QRectF m_printable;
    double m_deviceDpi;
    Fit m_fit = Fit::Width;
    double m_zoom = 1;
    int m_lastCurrent = -1;
    QList<int> m_drawn;
};
