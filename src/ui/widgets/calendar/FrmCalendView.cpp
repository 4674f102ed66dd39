/*
 * Puts the calendar window on screen and keeps it in step with FrmCalend, which holds the state.
 * The constructor builds the year list, the month grids and the planned-operations panel, then
 * connects FrmCalend's changed signal to render, which copies that state into the widgets. User
 * gestures go the other way: they call FrmCalend and change nothing here directly, so their effect
 * appears at the next render. Two flags tie the parts together: m_rendering keeps a selection made
 * by render from being taken for a user's choice, and m_shown records whether the window has been
 * put on screen.
 */
#include "ui/widgets/calendar/FrmCalendView.h"

#include "ui/Centring.h"
#include "ui/calendar/FrmCalend.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/calendar/MonthGridView.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The month grids as the window names them.
const char16_t *const GridNames[12] = {u"janv", u"Fevr", u"Mar",  u"Avr", u"Iam",  u"Jun",
                                       u"Jul",  u"Aou",  u"Sept", u"Oct", u"Nove", u"Dec"};

// Makes a button whose accessible name is the caption without its mnemonic mark and outer spaces,
// so "&Voir " is announced as "Voir" while the button keeps the caption as given. The button has
// no parent yet; the layout it is added to gives it one.
QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    QString plain = caption;
    b->setAccessibleName(plain.remove(u'&').trimmed());
    return b;
}

} // namespace

// The widgets must all exist before the closing render, since render reads and fills them without
// null checks. That first call also takes in whatever state FrmCalend already holds, including a
// window that is already meant to be visible.
FrmCalendView::FrmCalendView(FrmCalend &calend, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), m_calend(calend)
{
    setObjectName(QStringLiteral("FrmCalend"));
    setWindowTitle(FrmCalend::title());
    setFont(Fonts::interface());
    auto *row = new QHBoxLayout(this);
    row->addWidget(buildYearColumn());
    row->addWidget(buildMonths(), 1);
    buildPanel();

    connect(&m_calend, &FrmCalend::changed, this, &FrmCalendView::render);
    connect(&m_calend, &FrmCalend::raiseRequested, this, [this] {
        if (!m_calend.visible)
            return;
        // FrmCalend can count as visible before this window has been put on screen; it then needs
        // the full placing of showOnScreen, not just a raise.
        if (!m_shown) {
            showOnScreen();
            return;
        }
        raise();
        activateWindow();
    });
    render();
}

QWidget *FrmCalendView::buildYearColumn()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Année"));
    layout->addWidget(caption);
    m_list1 = new QListWidget;
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->addItems(MonthGrid::years());
    m_list1->setUniformItemSizes(true);
    // Room for five digits in the window's font, plus 40 pixels for what the list draws around its
    // text.
    m_list1->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00000")) + 40);
    caption->setBuddy(m_list1);
    m_list1->setAccessibleName(caption->text());
    // The signal also fires when render moves the current row, and the flag stops that change from
    // going back to FrmCalend as a new choice of year.
    connect(m_list1, &QListWidget::currentTextChanged, this, [this](const QString &year) {
        if (!m_rendering)
            m_calend.chooseYear(year);
    });
    layout->addWidget(m_list1, 1);

    auto *futur = button(QStringLiteral("CmdCalendFutur"), QStringLiteral("Op.Futures"));
    connect(futur, &QPushButton::clicked, &m_calend, &FrmCalend::datFutur);
    auto *print = button(QStringLiteral("Command4"), QStringLiteral("Imprimer"));
    connect(print, &QPushButton::clicked, &m_calend, &FrmCalend::imprimer);
    auto *help = button(QStringLiteral("Cmdfont"), QStringLiteral("Aide"));
    connect(help, &QPushButton::clicked, &m_calend, &FrmCalend::showHelp);
    auto *close = button(QStringLiteral("Command1"), QStringLiteral("Fermer"));
    connect(close, &QPushButton::clicked, &m_calend, &FrmCalend::close);
    for (QPushButton *b : {futur, print, help, close})
        layout->addWidget(b);
    return column;
}

QWidget *FrmCalendView::buildMonths()
{
    auto *area = new QWidget;
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int m = 1; m <= 12; ++m) {
        auto *frame = new QGroupBox(FrmCalend::monthCaption(m));
        frame->setObjectName(QStringLiteral("Frame(%1)").arg(m));
        auto *inside = new QVBoxLayout(frame);
        inside->setContentsMargins(4, 2, 4, 4);
        auto *month = new MonthGridView(m_calend, m, frame);
        month->setObjectName(QString::fromUtf16(GridNames[m - 1]));
        inside->addWidget(month, 0, Qt::AlignCenter);
        m_months[m - 1] = month;
        // Four months to a row: June, m = 6, gives 5 / 4 = 1 and 5 % 4 = 1, the second column of
        // the second row.
        grid->addWidget(frame, (m - 1) / 4, (m - 1) % 4);
    }
    return area;
}

void FrmCalendView::buildPanel()
{
    // The panel is a child of the window but is in no layout, so it can lie over the months
    // without moving them; render sets its place by hand.
    m_frame1 = new QGroupBox(QStringLiteral("Opérations futures"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    // Without a filled background the months underneath would show through.
    m_frame1->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(m_frame1);
    auto *dayRow = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Ce jour là ....... :"));
    dayRow->addWidget(caption);
    m_label1 = new QLabel;
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
    m_label1->installEventFilter(this);
    dayRow->addWidget(m_label1, 1);
    column->addLayout(dayRow);
    m_list2 = new QListWidget;
    m_list2->setObjectName(QStringLiteral("List2"));
    m_list2->setFont(Fonts::sheet());
    m_list2->setMinimumSize(QFontMetrics(Fonts::sheet()).horizontalAdvance(QString(40, u'0')), 120);
    m_list2->setAccessibleName(m_frame1->title());
    column->addWidget(m_list2, 1);
    auto *buttons = new QHBoxLayout;
    auto *voir = button(QStringLiteral("CmdVoir"), QStringLiteral("&Voir "));
    connect(voir, &QPushButton::clicked, &m_calend, &FrmCalend::voir);
    auto *fermer = button(QStringLiteral("CmdFermer"), QStringLiteral("&Fermer"));
    connect(fermer, &QPushButton::clicked, &m_calend, &FrmCalend::fermer);
    buttons->addWidget(voir);
    buttons->addWidget(fermer);
    column->addLayout(buttons);
    m_frame1->adjustSize();
    m_frame1->hide();
}

// Runs at each changed signal and can be repeated freely: list rows and texts are touched only
// where they differ from FrmCalend's, which keeps the scroll position and selection of an
// unchanged list. The months are asked to repaint every time, and Qt merges repeated update
// requests into one paint.
void FrmCalendView::render()
{
    ++m_renders;
    m_rendering = true;
    const int row = MonthGrid::years().indexOf(m_calend.list1);
    // indexOf gives -1 for a year that is not in the list, and the current row then stays as it
    // is.
    if (row >= 0 && m_list1->currentRow() != row) {
        m_list1->setCurrentRow(row);
        m_list1->scrollToItem(m_list1->item(row), QAbstractItemView::PositionAtCenter);
    }
    m_rendering = false;
    for (MonthGridView *month : m_months)
        month->update();

    if (m_label1->text() != m_calend.label1())
        m_label1->setText(m_calend.label1());
    const QStringList &lines = m_calend.list2();
    if (m_list2Lines != lines) {
        m_list2Lines = lines;
        m_list2->clear();
        m_list2->addItems(lines);
    }
    if (m_calend.frame1Visible) {
        // The size comes first, because the centring below is worked out from it: a panel 300 wide
        // in a window 900 wide starts at x = 300.
        m_frame1->adjustSize();
        m_frame1->move((width() - m_frame1->width()) / 2, (height() - m_frame1->height()) / 2);
        m_frame1->raise();
    }
    m_frame1->setVisible(m_calend.frame1Visible);

    // The window is shown or hidden only when the wanted state and m_shown disagree, so an
    // ordinary change does not centre it again or take the focus.
    if (m_calend.visible && !m_shown)
        showOnScreen();
    else if (!m_calend.visible && m_shown) {
        m_shown = false;
        hide();
    }
}

void FrmCalendView::showOnScreen()
{
    // Set before show, so that a render arriving while the window is opening does not start a
    // second showing.
    m_shown = true;
    adjustSize();
    const QRect area = screen()->availableGeometry();
    // The centring is given sizes only, so the area's own corner is added: the free area of a
    // screen need not start at 0, 0. adjustSize has to come before it, as size() is read here.
    move(area.topLeft() + Centring::centreWindow(area.size(), size()));
    show();
    raise();
    activateWindow();
    // The year shown in the middle of the list, now that the list has its size (a window built
    // at its first showing had none when the year was first chosen).
    if (QListWidgetItem *year = m_list1->currentItem())
        m_list1->scrollToItem(year, QAbstractItemView::PositionAtCenter);
}

// The press is consumed here. Passed on, it could climb from the label to the window and count as
// a click on the background too.
bool FrmCalendView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label1 && event->type() == QEvent::MouseButtonPress) {
        m_calend.label1Clicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCalendView::mousePressEvent(QMouseEvent *event)
{
    // What no control took is the window's background.
    m_calend.backgroundClicked();
    QWidget::mousePressEvent(event);
}

void FrmCalendView::closeEvent(QCloseEvent *event)
{
    // The close box is "Fermer": the window logic decides what goes.
    event->ignore();
    m_calend.close();
}
