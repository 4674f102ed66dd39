/*
 * Draws a row of command buttons with a tip box beneath it, and reports the mouse to the Toolbar
 * object that holds the pressed and tip state. The constructor makes one widget for each command
 * of the table's toolbar, and the event filter turns their mouse events into Toolbar calls, or
 * into runButton once a click is complete. The handlers redraw nothing themselves: the changed and
 * statesChanged signals lead to render, which reads the state back. The main window style adds a
 * chooser and exchanges tip positions in twips, the other style in pixels.
 */
#include "ui/widgets/ToolbarStrip.h"

#include "ui/CommandTable.h"
#include "ui/ScreenLayout.h"
#include "ui/Toolbar.h"
#include "ui/widgets/Fonts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

// An image used as a button: flat, sunken while pressed.
class ToolbarButton : public QLabel
{
public:
    // Both images are drawn once, here. m_disabled may copy m_enabled because members are
    // initialised in the order they are declared, so m_enabled must stay declared first.
    ToolbarButton(int index, const QString &name, const QString &icon, bool fade, QWidget *parent)
        : QLabel(parent), index(index), m_enabled(render(icon, 1.0)),
          m_disabled(fade ? render(icon, DisabledOpacity) : m_enabled)
    {
        setObjectName(name);
        setPixmap(m_enabled);
        setAlignment(Qt::AlignCenter);
        // A square of 36 pixels leaves 4 around the 28-pixel image. Being fixed, it does not shift
        // the neighbouring buttons when the sunken frame comes and goes.
        setFixedSize(IconSize + 8, IconSize + 8);
        setLineWidth(1);
        setMouseTracking(true);
    }
    const int index;

protected:
    // Some images are grey by design: a button that does nothing yet must not look like
    // one that works, so a disabled one is drawn faded.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            setPixmap(isEnabled() ? m_enabled : m_disabled);
        QLabel::changeEvent(event);
    }

private:
    static constexpr int IconSize = 28;
    static constexpr qreal DisabledOpacity = 0.3;

    // Draws at the screen's real resolution: at a ratio of 2 the pixmap is 56 pixels wide, and
    // setting the ratio once the painting is over makes it count as 28 in the layout. A new pixmap
    // holds undefined pixels, hence the transparent fill.
    QPixmap render(const QString &icon, qreal opacity)
    {
        QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(icon));
        const qreal ratio = devicePixelRatioF();
        QPixmap pixmap(QSize(IconSize, IconSize) * ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setOpacity(opacity);
        svg.render(&painter);
        painter.end();
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }

    QPixmap m_enabled;
    QPixmap m_disabled;
};

ToolbarStrip::ToolbarStrip(Toolbar &toolbar, CommandTable &commands, QWidget *window)
    : ToolbarStrip(toolbar, commands, window, Style())
{
}

ToolbarStrip::ToolbarStrip(Toolbar &toolbar, CommandTable &commands, QWidget *window,
                           const Style &style)
    : m_toolbar(toolbar), m_commands(commands), m_window(window), m_style(style)
{
    setObjectName(QStringLiteral("Picture1"));
    setMouseTracking(true);
    installEventFilter(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    if (m_style.mainWindow) {
        row->setSpacing(2);
        m_labCourant = new QLabel;
        m_labCourant->setObjectName(QStringLiteral("LabCourant"));
        m_listconte = new QComboBox;
        m_listconte->setObjectName(QStringLiteral("listconte"));
        m_listconte->setMinimumContentsLength(ChooserLength);
        fitChooser();
        row->addWidget(m_labCourant);
        row->addWidget(m_listconte);
        row->addSpacing(8);
    } else {
        setFrameShape(QFrame::StyledPanel);
    }
    for (const Command *b : m_commands.toolbar()) {
        // The slot ties everything together: it names the widget, is its key in m_buttons or
        // m_textButtons, and is what the Toolbar and runButton are given. A command goes into just
        // one of the two, which renderButtons relies on.
        const int slot = b->toolbarSlot;
        const QString name = m_style.buttonName.arg(slot);
        QWidget *widget = nullptr;
        if (!b->buttonText.isEmpty()) {
            auto *button = new QPushButton(b->buttonText, this);
            button->setObjectName(name);
            connect(button, &QPushButton::clicked, this,
                    [this, slot] { m_commands.runButton(slot); });
            m_textButtons.insert(slot, button);
            widget = button;
        } else {
            auto *button = new ToolbarButton(slot, name, b->icon, m_style.fadeDisabled, this);
            m_buttons.insert(slot, button);
            widget = button;
        }
        widget->setAccessibleName(b->tip.trimmed());
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
        row->addWidget(widget);
    }
    row->addStretch(1);

    // A child of the window and not of the strip, whose edges would clip a box placed below it.
    m_txttool1 = new QLabel(window);
    m_txttool1->setObjectName(QStringLiteral("Txttool1"));
    m_txttool1->setFrameShape(QFrame::Box);
    if (m_style.mainWindow) {
        m_txttool1->setFont(Fonts::interface(8));
        m_txttool1->setStyleSheet(QStringLiteral("background: #ffffe1; color: black;"));
    } else {
        m_txttool1->setAutoFillBackground(true);
        m_txttool1->setStyleSheet(
            QStringLiteral("background: #ffffe1; color: black; padding: 1px 3px;"));
    }
    // Otherwise the box, raised over other widgets, would take the mouse from whatever lies under
    // it.
    m_txttool1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_txttool1->hide();
    connect(&m_toolbar, &Toolbar::changed, this, &ToolbarStrip::render);
    connect(&m_commands, &CommandTable::statesChanged, this, &ToolbarStrip::render);
    // The buttons as the table stands now: a window built at its first showing has missed the
    // notices that came before. The tip is placed once the strip stands in its window.
    renderButtons();
}

// The chooser may narrow to half its length on a small screen, so that every button stays in
// the window; it has its full length wherever there is room.
void ToolbarStrip::fitChooser()
{
    m_listconte->setMinimumWidth(0);
    const int full = m_listconte->minimumSizeHint().width();
    // Only text width is given up, so the frame and the arrow keep their room: a hint of 260
    // pixels with a length of 30 and an x of 7 pixels gives 260 - 15 * 7 = 155. The layout prefers
    // an explicit minimum width to the hint, which is what lets the chooser narrow.
    const int half = ChooserLength / 2 * m_listconte->fontMetrics().horizontalAdvance(u'x');
    m_listconte->setMinimumWidth(full - half);
}

void ToolbarStrip::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The minimum was worked out from the font's x and the style's frame, so it is stale once
    // either changes. Without the main window style there is no chooser to fit.
    if (m_listconte &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        fitChooser();
}

int ToolbarStrip::twipsPerPixel() const
{
    return ScreenLayout::twipsPerPixel(screen() ? screen()->logicalDotsPerInch() : 96.0);
}

bool ToolbarStrip::eventFilter(QObject *watched, QEvent *event)
{
    // ToolbarButton has no Q_OBJECT macro, so qobject_cast could not tell it from a plain label;
    // dynamic_cast can.
    if (auto *button = dynamic_cast<ToolbarButton *>(watched)) {
        // The button keeps its mouse events: passed on to the strip, a move would put the
        // tip box away again at once.
        if (buttonEvent(button, event))
            return true;
    } else if (auto *text = qobject_cast<QPushButton *>(watched)) {
        // A push button keeps its own handling of the mouse; only its tip is shown here.
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            overButton(m_textButtons.key(text), text);
    } else if (watched == this && event->type() == QEvent::MouseMove) {
        // A move that a push button left unused comes up here: it is still the button's.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (!qobject_cast<QPushButton *>(childAt(at)))
            m_toolbar.mouseOverWindow();
    } else if (watched == this && event->type() == QEvent::Leave && m_style.mainWindow) {
        // The mouse can leave the strip without a last move over its bare background, which would
        // have put the tip away.
        m_toolbar.mouseOverWindow();
    }
    return QFrame::eventFilter(watched, event);
}

void ToolbarStrip::overButton(int slot, QWidget *button)
{
    const int left = button->mapTo(m_window, QPoint(0, 0)).x();
    if (!m_style.mainWindow) {
        const Command *b = m_commands.button(slot);
        // The text plus 10 pixels for the box's padding and frame: a 90-pixel tip asks for 100. A
        // slot without a command measures as an empty text.
        const int tipWidth =
            m_txttool1->fontMetrics().horizontalAdvance(b ? b->tip : QString()) + 10;
        m_toolbar.mouseOverButton(slot, left, m_window->width(), tipWidth);
        return;
    }
    // Position and window width must be in the same unit: at 15 twips to the pixel, a button 40
    // pixels from the left is reported at 600. renderTip divides by the same factor on the way
    // back.
    const int tpp = twipsPerPixel();
    m_toolbar.mouseOverButton(slot, left * tpp, m_window->width() * tpp);
}

bool ToolbarStrip::buttonEvent(ToolbarButton *button, QEvent *event)
{
    Toolbar &toolbar = m_toolbar;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        overButton(button->index, button);
        // Only the move is consumed; Enter goes on to the label's own handling.
        return event->type() == QEvent::MouseMove;
    case QEvent::MouseButtonPress:
        // An event filter sees the press before the widget can ignore it for being disabled, so
        // the state is checked here.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && button->isEnabled())
            toolbar.buttonPressed(button->index);
        return true;
    case QEvent::MouseButtonRelease: {
        // Read before buttonReleased(), which is free to change the sunken slot.
        const bool wasPressed = toolbar.sunken == button->index;
        toolbar.buttonReleased();
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The widget pressed keeps receiving the mouse until the release, even outside its edges,
        // so dragging off the button and letting go cancels the click: on a 36-pixel button, a
        // release at x = 40 runs nothing.
        if (wasPressed && button->rect().contains(at))
            m_commands.runButton(button->index);
        return true;
    }
    default:
        return false;
    }
}

void ToolbarStrip::render()
{
    renderButtons();
    renderTip();
}

void ToolbarStrip::renderButtons()
{
    const Toolbar &toolbar = m_toolbar;
    setVisible(toolbar.picture1Visible);
    for (const Command *b : m_commands.toolbar()) {
        if (QPushButton *text = m_textButtons.value(b->toolbarSlot)) {
            text->setEnabled(CommandTable::isEnabled(*b));
            continue;
        }
        ToolbarButton *button = m_buttons.value(b->toolbarSlot);
        button->setEnabled(CommandTable::isEnabled(*b));
        // The Toolbar holds a single sunken slot, so at most one slot is drawn pressed and the
        // others lose their frame at the same pass.
        const bool sunken = toolbar.sunken == b->toolbarSlot;
        button->setFrameShape(sunken ? QFrame::Panel : QFrame::NoFrame);
        button->setFrameShadow(sunken ? QFrame::Sunken : QFrame::Plain);
    }
}

void ToolbarStrip::renderTip()
{
    if (!m_style.mainWindow) {
        renderTipInPixels();
        return;
    }
    const Toolbar &toolbar = m_toolbar;
    if (!toolbar.txttool1Visible || !toolbar.picture1Visible) {
        m_txttool1->hide();
        m_txttool1->clear();
        return;
    }
    const int tpp = twipsPerPixel();
    // The strip's lower edge in window coordinates, as the box is the window's child: a strip 40
    // pixels high standing at 24 puts the box at 64.
    const int top = mapTo(m_window, QPoint(0, height())).y();
    m_txttool1->setText(toolbar.txttool1Text);
    m_txttool1->setGeometry(toolbar.txttool1Left / tpp, top, toolbar.txttool1Width / tpp,
                            m_txttool1->fontMetrics().height() + 4);
    m_txttool1->raise();
    m_txttool1->show();
}

void ToolbarStrip::renderTipInPixels()
{
    // Placed where the logic says, under the strip, as wide as its text.
    const Toolbar &toolbar = m_toolbar;
    m_txttool1->setText(toolbar.txttool1Text);
    // The size follows the text, so it is taken after setText and before the box is shown.
    m_txttool1->adjustSize();
    m_txttool1->move(toolbar.txttool1Left, mapTo(m_window, QPoint(0, 0)).y() + height() + 1);
    m_txttool1->setVisible(toolbar.picture1Visible && toolbar.txttool1Visible &&
                           !toolbar.txttool1Text.isEmpty());
    m_txttool1->raise();
}
