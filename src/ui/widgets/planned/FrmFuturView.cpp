/*
 * Puts a FrmFutur on screen in a separate window: menus, toolbar strip, list, entry panel and a
 * floating options box. Gestures go to FrmFutur, directly through signals or by way of
 * eventFilter, and its changed signal runs render, which brings the list, the options and the
 * window's visibility into line with it. The entry panel renders itself from the same FrmFutur.
 * Closing works the same way round: closeEvent only asks, and the window goes when render finds
 * visible false.
 */
#include "ui/widgets/planned/FrmFuturView.h"

#include "ui/planned/FrmFutur.h"
#include "ui/widgets/FilteredLineEdit.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/MainMenus.h"
#include "ui/widgets/ToolbarStrip.h"
#include "ui/widgets/planned/FrmFuturPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringListModel>
#include <QVBoxLayout>

// The main window is the parent, so it owns this one, yet the Qt::Window flag makes this a
// top-level window with its own frame.
FrmFuturView::FrmFuturView(FrmFutur &futur, QWidget *mainWindow)
    : QMainWindow(mainWindow, Qt::Window), m_futur(futur), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmfutur"));
    setWindowTitle(FrmFutur::title());
    setFont(Fonts::interface());
    // A text field keeps its own keys here (Shift+Del cuts in the panel's boxes).
    new MainMenus(m_futur.commands(), m_futur.toolbar(), *this, MainMenus::Shortcuts::AfterFields);
    // F1 anywhere in the window: the help at the planned operations.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { m_futur.showHelp(); });
    auto *central = new QWidget(this);
    // Without mouse tracking a widget gets moves only while a button is held; eventFilter needs
    // the plain hover moves to tell the toolbar where the pointer is.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(2, 2, 2, 2);
    m_strip = new ToolbarStrip(m_futur.toolbar(), m_futur.commands(), central,
                               ToolbarStrip::Style::ownWindow(QStringLiteral("CmdFutur(%1)")));
    column->addWidget(m_strip);

    m_frame = new QWidget(central);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    auto *frameColumn = new QVBoxLayout(m_frame);
    auto *header = new QLabel(FrmFutur::header());
    header->setFont(Fonts::sheet());
    header->setContentsMargins(4, 0, 0, 0);
    frameColumn->addWidget(header);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("Listfutur"));
    m_list->setAccessibleName(QStringLiteral("Opérations futures"));
    m_list->setFont(Fonts::sheet());
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStringListModel(this);
    m_list->setModel(m_model);
    // The viewport receives the list's mouse events and the list itself its keys, so both are
    // filtered.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    m_list->viewport()->setMouseTracking(true);
    frameColumn->addWidget(m_list, 1);
    m_panel = new FrmFuturPanel(m_futur);
    frameColumn->addWidget(m_panel);
    column->addWidget(m_frame, 1);
    setCentralWidget(central);

    // Has to follow setCentralWidget, since the box is made a child of centralWidget(). The cast
    // holds because buildOptions returns the QGroupBox it made.
    m_options = static_cast<QGroupBox *>(buildOptions());

    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &i) { m_futur.listClicked(i.row()); });
    // Qt sends clicked for the first click of a double-click, so listClicked has already run for
    // the row by now.
    connect(m_list, &QListView::doubleClicked, this,
            [this](const QModelIndex &i) { m_futur.listDoubleClicked(i.row()); });
    connect(&m_futur, &FrmFutur::changed, this, &FrmFuturView::render);
    // Controls are asked for by object name, so the names set on the widgets here and in the panel
    // are part of the link with FrmFutur. An unknown name does nothing.
    connect(&m_futur, &FrmFutur::focusRequested, this, [this](const QString &name) {
        if (auto *w = findChild<QWidget *>(name))
            w->setFocus(Qt::OtherFocusReason);
    });
    render();
}

// Builds the options box, which belongs to no layout: it floats over the central widget, and
// render places it. Also sets m_txtOption, which render uses, so it must run before the first
// render.
QWidget *FrmFuturView::buildOptions()
{
    auto *box = new QGroupBox(QStringLiteral("Options"), centralWidget());
    box->setObjectName(QStringLiteral("FrameOption"));
    // The box lies over the list, which would show through without a background of its own.
    box->setAutoFillBackground(true);
    box->installEventFilter(this);
    auto *row = new QHBoxLayout(box);
    auto *caption = new QLabel(QStringLiteral("Exécuter les Op. par anticipation de :"));
    row->addWidget(caption);
    auto *days = new FilteredLineEdit(QStringLiteral("TxtOption"));
    caption->setBuddy(days);
    days->setMaxLength(FrmFutur::OptionLimit);
    days->setFixedWidth(32);
    days->setFilter(
        [this](const QString &in, const QString &out) { return m_futur.acceptOption(in, out); });
    connect(days, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_futur.optionEdited(t); });
    m_txtOption = days;
    row->addWidget(days);
    row->addWidget(new QLabel(QStringLiteral("Jour (s)")));
    auto *close = new QPushButton(QStringLiteral("Enregistrer / Fermer"));
    connect(close, &QPushButton::clicked, this, [this] { m_futur.saveOptions(); });
    row->addWidget(close);
    // With no layout around it the box must be given its size here; render uses that size to
    // centre it.
    box->adjustSize();
    box->hide();
    return box;
}

bool FrmFuturView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list) {
        // The keyboard's double-click: Enter on the current line picks it, after the click
        // that saves a pending entry, as the mouse does.
        if (event->type() == QEvent::KeyPress && m_list->currentIndex().isValid()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const int row = m_list->currentIndex().row();
                m_futur.listClicked(row);
                m_futur.listDoubleClicked(row);
                // The key is used up here, so the list does not act on Enter as well.
                return true;
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseMove) {
        // A move over the strip that the strip left unused comes up here: it is the strip's.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        QWidget *under = static_cast<QWidget *>(watched)->childAt(at);
        if (under && (under == m_strip || m_strip->isAncestorOf(under)))
            return false;
        // The list and the frame around it count as the list; the other filtered widgets count as
        // the window.
        if (watched == m_list->viewport() || watched == m_frame)
            m_futur.toolbar().mouseOverList();
        else
            m_futur.toolbar().mouseOverWindow();
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_frame) {
        m_futur.backgroundClicked();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_options) {
        // A double-click on the box itself goes to hideOptions, while its button goes to
        // saveOptions.
        m_futur.hideOptions();
    }
    // The other gestures are only observed: the event goes on to the widget it was meant for.
    return QMainWindow::eventFilter(watched, event);
}

void FrmFuturView::render()
{
    // setStringList resets the model and with it the current row, so it is called only for a
    // different list, and the current row is set afterwards.
    if (m_model->stringList() != m_futur.listfutur)
        m_model->setStringList(m_futur.listfutur);
    // A row outside the list, such as -1, gives an invalid index, and the list then keeps the
    // current row it has.
    const QModelIndex current = m_model->index(int(m_futur.currentRow));
    if (current.isValid() && m_list->currentIndex() != current)
        m_list->setCurrentIndex(current);
    if (m_txtOption->text() != m_futur.txtOption)
        m_txtOption->setText(m_futur.txtOption);
    m_options->setVisible(m_futur.optionsVisible);
    if (m_futur.optionsVisible) {
        // Centred by half the spare room: a box 300 wide in a central widget 800 wide stands at x
        // = 250.
        m_options->move((centralWidget()->width() - m_options->width()) / 2,
                        (centralWidget()->height() - m_options->height()) / 2);
        m_options->raise();
    }
    // m_shown remembers the last state applied, so the window is sized, moved and activated only
    // when it opens, not on each change while it is up.
    if (m_futur.visible && !m_shown)
        showOnScreen();
    else if (!m_futur.visible && m_shown) {
        m_shown = false;
        hide();
    }
}

void FrmFuturView::showOnScreen()
{
    // Set before the window is shown, so a render that runs meanwhile does not start the opening
    // again.
    m_shown = true;
    // The main window's size, centred on the screen.
    const QRect area = m_mainWindow->screen()->availableGeometry();
    // Wide enough for the whole line of an operation, its accounts included, when the screen
    // allows it.
    const int lineWidth = QFontMetrics(Fonts::sheet()).horizontalAdvance(QString(136, u'0')) + 80;
    // The order of the steps ranks them: the line width beats the main window, the screen beats
    // both, and the minimum size beats the screen. A main window 1024 by 768 and a line of 1168
    // give 1168 by 768; a screen area 1024 by 740 cuts that to 1008 by 692.
    const QSize size = m_mainWindow->size()
                           .expandedTo(QSize(lineWidth, 0))
                           .boundedTo(area.size() - QSize(16, 48))
                           .expandedTo(minimumSizeHint());
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    show();
    raise();
    activateWindow();
    // At once, not when the window manager gets to it: the boxes of the due check that
    // follow stand over this window, which must stay in sight behind them.
    QApplication::setActiveWindow(this);
    centreFrame();
}

void FrmFuturView::centreFrame()
{
    // The list and the panel stay at a readable width, in the middle of a wide window.
    if (!m_frame)
        return;
    // With digits 8 pixels wide the wanted width is 136 * 8 + 60 = 1148. A central widget of 1304
    // then leaves a margin of 78 on each side; one of 800 wants 796 and leaves 2.
    const int wanted =
        qMin(centralWidget()->width() - 4,
             QFontMetrics(Fonts::sheet()).horizontalAdvance(QString(136, u'0')) + 60);
    const int margin = qMax(0, (centralWidget()->width() - wanted) / 2);
    m_frame->setContentsMargins(margin, 0, margin, 0);
}

// The margins depend on the width, so they are worked out again on each resize.
void FrmFuturView::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    centreFrame();
}

void FrmFuturView::closeEvent(QCloseEvent *event)
{
    // The close box is "Fermer": the window logic decides what goes.
    event->ignore();
    // The event was ignored, so the window is still open here; it hides once FrmFutur clears
    // visible and signals the change.
    m_futur.close();
}
