/*
 * Keeps a framed panel fitted and centred over its parent. setShown gives the panel its size
 * before showing it, showEvent then centres it with that size, and an event filter on the parent
 * repeats both steps at each resize while the panel is visible.
 */
#include "ui/widgets/OverlayPanel.h"

#include "ui/Centring.h"

#include <QEvent>

OverlayPanel::OverlayPanel(const QString &objectName, const QString &caption, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setAccessibleName(caption);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    hide();
    if (parent)
        parent->installEventFilter(this);
}

void OverlayPanel::setShown(bool shown)
{
    if (shown == isVisible())
        return;
    if (shown) {
        fit();
        show();
        raise();
    } else {
        hide();
    }
}

void OverlayPanel::fit()
{
    const QSize least = minimumSizeHint();
    QSize size = sizeHint().expandedTo(least);
    // Narrower than it would like in a small window: its wrapped texts take more lines.
    if (parentWidget() && size.width() > parentWidget()->width()) {
        // The minimum wins over the parent: a 500-pixel hint in a 400-pixel parent gives 400, but
        // with a minimum of 450 the panel stays 450 wide and overhangs.
        size.setWidth(qMax(parentWidget()->width(), least.width()));
        if (hasHeightForWidth())
            size.setHeight(qMax(heightForWidth(size.width()), least.height()));
    }
    resize(size);
}

void OverlayPanel::centre()
{
    if (!parentWidget())
        return;
    move(Centring::centrePanel(parentWidget()->size(), size()));
}

void OverlayPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    centre();
}

bool OverlayPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        fit();
        centre();
    }
    return QFrame::eventFilter(watched, event);
}
