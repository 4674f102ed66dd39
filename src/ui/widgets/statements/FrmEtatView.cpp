/*
 * Shows the state held by FrmEtat and sends the user's gestures back to it; no figures are
 * computed here. The constructor builds the menus, the toolbar strip and three panels stacked in
 * one grid cell, then connects FrmEtat::changed to render, which copies the whole state into the
 * widgets and shows or hides the window. Clicks, keys and selections call FrmEtat. The m_rendering
 * flag keeps what render sets in the widgets from being taken for a gesture.
 */
#include "ui/widgets/statements/FrmEtatView.h"

#include "ui/statements/FrmEtat.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/MainMenus.h"
#include "ui/widgets/ToolbarStrip.h"
#include "ui/widgets/statements/BalancesGraphView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The designed size, 11,400 by 8,400 twips.
const QSize DesignedSize(760, 560);

// The list is made without a parent; the layout it is added to gives it one. The object name is
// set apart from the accessible name, which is the one screen readers speak.
QListWidget *fixedList(const QString &name, const QString &accessible)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    list->setFont(Fonts::sheet());
    list->setUniformItemSizes(true);
    return list;
}

// Replaces a list's lines only when they changed: a repaint keeps the scroll and the cursor.
void setLines(QListWidget *list, const QStringList &lines)
{
    // The counts are compared first: when they differ the loop does not run, so item(i) is not
    // asked for a row the list lacks.
    bool same = list->count() == lines.size();
    for (int i = 0; same && i < lines.size(); ++i)
        same = list->item(i)->text() == lines[i];
    if (same)
        return;
    // Clearing also drops the selection and the current row, so renderTotals and renderBudget put
    // these back after calling setLines.
    list->clear();
    list->addItems(lines);
}

// Made without a parent, like the lists; the layout of the panel takes it in.
QPushButton *button(const QString &name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

} // namespace

// The strip and the three panels must all be built before render runs at the end, since it uses
// their lists, labels and buttons without testing for null. FrmEtat is kept by reference and must
// outlive the window.
FrmEtatView::FrmEtatView(FrmEtat &etat, QWidget *mainWindow)
    : QMainWindow(mainWindow, Qt::Window), m_etat(etat), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FrmEtat"));
    setWindowTitle(FrmEtat::title());
    setFont(Fonts::interface());
    new MainMenus(m_etat.commands(), m_etat.toolbar(), *this);
    auto *central = new QWidget(this);
    // Without tracking, Qt sends move events only while a mouse button is held, and eventFilter
    // could not tell that the pointer has left the strip.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(2, 2, 2, 2);
    m_strip = new ToolbarStrip(m_etat.toolbar(), m_etat.commands(), central,
                               ToolbarStrip::Style::ownWindow(QStringLiteral("Imgs(%1)")));
    column->addWidget(m_strip);
    // The three panels in one place, each centred in the window; one at a time is shown.
    auto *area = new QWidget;
    area->setMouseTracking(true);
    area->installEventFilter(this);
    auto *grid = new QGridLayout(area);
    m_totals = buildTotals();
    m_budget = buildBudget();
    m_graphPanel = buildGraph();
    // The panels share cell 0,0 and would lie over one another if shown together. They start
    // hidden, and render makes visible the one whose flag FrmEtat has set.
    for (QGroupBox *panel : {m_totals, m_budget, m_graphPanel}) {
        panel->installEventFilter(this);
        panel->hide();
        grid->addWidget(panel, 0, 0, Qt::AlignCenter);
    }
    column->addWidget(area, 1);
    setCentralWidget(central);
    connect(&m_etat, &FrmEtat::changed, this, &FrmEtatView::render);
    connect(&m_etat, &FrmEtat::raiseRequested, this, [this] {
        raise();
        activateWindow();
    });
    // Override cursors are stacked by Qt, so each busy signal with true needs one with false after
    // it, or the wait cursor stays for the whole application.
    connect(&m_etat, &FrmEtat::busyChanged, this, [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    // Takes in the state FrmEtat already has, as no changed signal may come for it. If visible is
    // already set, the window opens from here.
    render();
}

// The three lists are columns of one table: row n of each belongs to the same account. Each is
// connected with its own column number, so that columnSelectionChanged knows which one the user
// touched.
QGroupBox *FrmEtatView::buildTotals()
{
    auto *box = new QGroupBox(QStringLiteral("Totaux Comptes"));
    box->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(box);
    const QString names[3] = {QStringLiteral("Comptes"), QStringLiteral("Soldes"),
                              QStringLiteral("Equivalents")};
    auto *accounts = new QLabel(QStringLiteral("Comptes et dossiers"));
    auto *balances = new QLabel(QStringLiteral("Soldes"));
    m_equivalent = new QLabel;
    m_equivalent->setObjectName(QStringLiteral("LabtxtEtat(2)"));
    m_currency = new QLabel;
    m_currency->setObjectName(QStringLiteral("LabtxtEtat(1)"));
    auto *heading = new QHBoxLayout;
    heading->addWidget(m_equivalent);
    heading->addWidget(m_currency, 1);
    grid->addWidget(accounts, 0, 0);
    grid->addWidget(balances, 0, 1);
    grid->addLayout(heading, 0, 2);
    QLabel *captions[3] = {accounts, balances, m_equivalent};
    for (int c = 0; c < 3; ++c) {
        m_listing[c] = fixedList(QStringLiteral("Listing(%1)").arg(c), names[c]);
        // A plain click turns one row on or off and leaves the others as they are, with no Ctrl
        // key needed.
        m_listing[c]->setSelectionMode(QAbstractItemView::MultiSelection);
        m_listing[c]->setMinimumHeight(240);
        captions[c]->setBuddy(m_listing[c]);
        grid->addWidget(m_listing[c], 1, c);
        connect(m_listing[c], &QListWidget::itemSelectionChanged, this,
                [this, c] { columnSelectionChanged(c); });
    }
    m_listing[0]->setMinimumWidth(200);
    // Laid out two by two: 0 and 1 are the balances and equivalents of all the accounts, 2 and 3
    // those of the partial selection. renderTotals fills them by the same indexes.
    for (int i = 0; i < 4; ++i) {
        m_labetat[i] = new QLabel;
        m_labetat[i]->setObjectName(QStringLiteral("Labetat(%1)").arg(i));
        m_labetat[i]->setFont(Fonts::sheet());
        m_labetat[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labetat[i]->setFrameShape(QFrame::Panel);
        m_labetat[i]->setFrameShadow(QFrame::Sunken);
    }
    auto *totaux = button(QStringLiteral("CmdTotaux"), QStringLiteral("Totaux Avoir"));
    m_partiel = button(QStringLiteral("CmdPartiel"), QStringLiteral("Partiels"));
    connect(totaux, &QPushButton::clicked, this, [this] { m_etat.cmdTotaux(); });
    connect(m_partiel, &QPushButton::clicked, this, [this] { m_etat.cmdPartiel(); });
    grid->addWidget(totaux, 2, 0);
    grid->addWidget(m_labetat[0], 2, 1);
    grid->addWidget(m_labetat[1], 2, 2);
    grid->addWidget(m_partiel, 3, 0);
    grid->addWidget(m_labetat[2], 3, 1);
    grid->addWidget(m_labetat[3], 3, 2);
    return box;
}

QGroupBox *FrmEtatView::buildBudget()
{
    auto *box = new QGroupBox(QStringLiteral("Budget"));
    box->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(box);
    grid->addWidget(buildModes(box), 0, 0, 1, 2);
    auto *selectionCaption = new QLabel(QStringLiteral("Sélection        "));
    m_selection = fixedList(QStringLiteral("ListCategories(0)"), QStringLiteral("Sélection"));
    m_selection->setFont(Fonts::interface());
    m_selection->setMinimumSize(170, 240);
    selectionCaption->setBuddy(m_selection);
    // This signal comes from the mouse only; the event filter installed below gives Enter the same
    // effect through budgetKey.
    connect(m_selection, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_etat.pick(m_selection->row(item)); });
    m_selection->installEventFilter(this);
    auto *retainedCaption = new QLabel(QStringLiteral("Valeurs retenues"));
    m_retained = fixedList(QStringLiteral("ListCategories(5)"), QStringLiteral("Valeurs retenues"));
    m_retained->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Wide enough for 34 digits in the sheet font, measured rather than fixed so that it follows
    // the font's size.
    m_retained->setMinimumSize(QFontMetrics(Fonts::sheet()).horizontalAdvance(QString(34, u'0')),
                               240);
    retainedCaption->setBuddy(m_retained);
    m_retained->setToolTip(QStringLiteral("Un double-clic retire la ligne"));
    // The row number is worked out before the call, because a render set off by it may clear the
    // list and delete the item.
    connect(m_retained, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { m_etat.removeRetained(m_retained->row(item)); });
    m_retained->installEventFilter(this);
    grid->addWidget(selectionCaption, 1, 0);
    grid->addWidget(retainedCaption, 1, 1);
    grid->addWidget(m_selection, 2, 0);
    grid->addWidget(m_retained, 2, 1);

    grid->addLayout(buildMonths(), 3, 0);
    grid->addLayout(buildBudgetFigures(), 3, 1);
    grid->addLayout(buildBudgetButtons(), 4, 0, 1, 2);
    return box;
}

QHBoxLayout *FrmEtatView::buildMonths()
{
    auto *monthsRow = new QHBoxLayout;
    auto *monthsCaption = new QLabel(QStringLiteral("Calculs sur les :"));
    m_months = new QLineEdit;
    m_months->setObjectName(QStringLiteral("Text1"));
    m_months->setMaxLength(FrmEtat::MonthsLimit);
    m_months->setFixedWidth(36);
    monthsCaption->setBuddy(m_months);
    // textEdited is sent for the user's typing but not for setText, so renderBudget can write into
    // the field without calling monthsEdited.
    connect(m_months, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_etat.monthsEdited(t); });
    monthsRow->addWidget(monthsCaption);
    monthsRow->addWidget(m_months);
    monthsRow->addWidget(new QLabel(QStringLiteral("derniers mois")));
    monthsRow->addStretch(1);
    return monthsRow;
}

QGridLayout *FrmEtatView::buildBudgetFigures()
{
    auto *figures = new QGridLayout;
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("LabTotal"));
    m_monthly = new QLabel;
    m_monthly->setObjectName(QStringLiteral("labtout"));
    for (QLabel *l : {m_total, m_monthly}) {
        l->setFont(Fonts::sheet());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(100);
    }
    figures->addWidget(new QLabel(QStringLiteral("Total retenu ")), 0, 0);
    figures->addWidget(m_total, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Budget mensuel à prévoir")), 1, 0);
    figures->addWidget(m_monthly, 1, 1);
    return figures;
}

QGroupBox *FrmEtatView::buildModes(QWidget *panel)
{
    auto *modes = new QGroupBox(QStringLiteral("Budget ........ :"));
    auto *modeRow = new QHBoxLayout(modes);
    // The order of this table fixes the indexes of m_modes, and renderBudget relies on it: 0 for
    // Expenses, 1 for Incomes, 2 for ByCategory. Change both together.
    const struct
    {
        const char16_t *name;
        const char16_t *caption;
        Budget::Mode mode;
    } options[] = {
        {u"Option2", u"Dépenses", Budget::Mode::Expenses},
        {u"Option1", u"Revenus", Budget::Mode::Incomes},
        {u"Option4", u"Par Catégorie", Budget::Mode::ByCategory},
    };
    auto *group = new QButtonGroup(panel);
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(QString::fromUtf16(options[i].caption));
        m_modes[i]->setObjectName(QString::fromUtf16(options[i].name));
        group->addButton(m_modes[i]);
        modeRow->addWidget(m_modes[i]);
        // A change of option resets the panel; a click on the option already chosen keeps
        // the retained list.
        connect(m_modes[i], &QRadioButton::toggled, this,
                [this, mode = options[i].mode](bool checked) {
                    // Changing option sends toggled twice, once for the button going off and once
                    // for the one coming on; only the second sets the mode. The m_rendering test
                    // leaves out the changes renderBudget makes itself.
                    if (checked && !m_rendering)
                        m_etat.setMode(mode);
                });
    }
    return modes;
}

QGridLayout *FrmEtatView::buildBudgetButtons()
{
    auto *buttons = new QGridLayout;
    // Each row ties a button to the FrmEtat method it runs, so a button is added by adding a row
    // here and raising the loop's count of 6.
    const struct
    {
        const char16_t *name;
        const char16_t *text;
        void (FrmEtat::*action)();
    } actions[] = {
        {u"Command6", u"  Revoir Budget Dépenses", &FrmEtat::reviewExpenses},
        {u"Command8", u" Revoir  Budget  Revenus", &FrmEtat::reviewIncomes},
        {u"Command5", u"Enregistrer le Budget", &FrmEtat::saveBudget},
        {u"CmdClear", u"Effacer", &FrmEtat::clearBudget},
        {u"Command1", u"Aide", &FrmEtat::budgetHelp},
        {u"Command7", u"Fermer", &FrmEtat::closeBudget},
    };
    for (int i = 0; i < 6; ++i) {
        QPushButton *b =
            button(QString::fromUtf16(actions[i].name), QString::fromUtf16(actions[i].text));
        connect(b, &QPushButton::clicked, this,
                [this, action = actions[i].action] { (m_etat.*action)(); });
        buttons->addWidget(b, i / 3, i % 3);
    }
    return buttons;
}

QGroupBox *FrmEtatView::buildGraph()
{
    auto *box = new QGroupBox(QStringLiteral("Graphiques"));
    box->setObjectName(QStringLiteral("Frame4"));
    auto *column = new QVBoxLayout(box);
    // The view keeps a reference to the graph inside FrmEtat, so later figures are seen at the
    // next repaint without handing the graph over again.
    m_graph = new BalancesGraphView(m_etat.graph);
    // The painting uses fixed pixel positions and does not scale, so the layout must not stretch
    // or shrink the view.
    m_graph->setFixedSize(m_graph->sizeHint());
    column->addWidget(m_graph);
    auto *close = button(QStringLiteral("Command3"), QStringLiteral("Fermer"));
    connect(close, &QPushButton::clicked, this, [this] { m_etat.closeGraph(); });
    column->addWidget(close, 0, Qt::AlignRight);
    return box;
}

// Passes on one row, the current one, with the state it now has in this list. The other two
// columns are not touched here: renderTotals sets all three from FrmEtat's selected.
void FrmEtatView::columnSelectionChanged(int column)
{
    if (m_rendering)
        return;
    // The row at the cursor of the column the user changed takes its state there.
    const int row = m_listing[column]->currentRow();
    // With no current row, item(row) would be null.
    if (row < 0)
        return;
    m_etat.setRowSelected(row, m_listing[column]->item(row)->isSelected());
}

// The keyboard's click and double-click on the budget lists: Enter picks the current label
// (the arrows only move, or each label passed over would be computed and retained), Delete
// takes the current retained line out.
bool FrmEtatView::budgetKey(QObject *watched, QEvent *event)
{
    // True means the key has been used and goes no further; false lets the list handle it as
    // usual, as with the arrows.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Both the main Enter key and the one on the keypad count. With no current row the key is left
    // to the list.
    if (watched == m_selection && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        m_selection->currentRow() >= 0) {
        m_etat.pick(m_selection->currentRow());
        return true;
    }
    if (watched == m_retained && key == Qt::Key_Delete && m_retained->currentRow() >= 0) {
        m_etat.removeRetained(m_retained->currentRow());
        return true;
    }
    return false;
}

bool FrmEtatView::eventFilter(QObject *watched, QEvent *event)
{
    // The two budget lists are settled first, so their mouse events do not reach the branches
    // below.
    if (watched == m_selection || watched == m_retained)
        return budgetKey(watched, event) || QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        // The position is relative to the watched widget, so childAt has to be asked of that same
        // widget.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        QWidget *under = static_cast<QWidget *>(watched)->childAt(at);
        // Counts as off the toolbar when the pointer is over anything but the strip or a widget
        // inside it; bare background, where childAt gives null, counts too.
        if (!(under && (under == m_strip || m_strip->isAncestorOf(under))))
            m_etat.toolbar().mouseOverWindow();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double-click that reaches the totals or budget box closes that panel. The graph panel
        // has no such gesture and is left by its "Fermer" button.
        if (watched == m_totals)
            m_etat.hideTotals();
        else if (watched == m_budget)
            m_etat.closeBudget();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Copies all of FrmEtat's state each time instead of following single changes. The flag must cover
// both render calls, because refilling lists and checking an option send the same signals as the
// user would.
void FrmEtatView::render()
{
    m_rendering = true;
    renderTotals();
    renderBudget();
    m_graph->setRows(int(m_etat.columns.size()));
    m_graph->update();
    // Visibility is set after the contents, so a panel comes up already filled.
    m_totals->setVisible(m_etat.totalsVisible);
    m_budget->setVisible(m_etat.budgetVisible);
    m_graphPanel->setVisible(m_etat.graphVisible);
    m_rendering = false;
    // Compared with m_shown so that the window is placed and raised only when it goes from hidden
    // to shown; later renders leave it where the user has moved it.
    if (m_etat.visible && !m_shown)
        showOnScreen();
    else if (!m_etat.visible && m_shown) {
        m_shown = false;
        hide();
    }
}

// The lines must be in place before the selection is applied, since setLines may empty a list and
// lose it.
void FrmEtatView::renderTotals()
{
    const TotalsColumns &columns = m_etat.columns;
    setLines(m_listing[0], columns.nameColumn());
    setLines(m_listing[1], columns.balanceColumn());
    setLines(m_listing[2], columns.equivalentColumn());
    for (QListWidget *list : m_listing) {
        // Without this, each setSelected would send itemSelectionChanged. columnSelectionChanged
        // would ignore it while m_rendering is set, and that flag alone covers the setLines calls
        // above.
        const QSignalBlocker blocker(list);
        for (int row = 0; row < list->count(); ++row) {
            const bool on = m_etat.selected.value(row);
            if (list->item(row)->isSelected() != on)
                list->item(row)->setSelected(on);
        }
        list->viewport()->update();
    }
    m_labetat[0]->setText(m_etat.all.balances);
    m_labetat[1]->setText(m_etat.all.equivalents);
    m_labetat[2]->setText(m_etat.partial.balances);
    m_labetat[3]->setText(m_etat.partial.equivalents);
    m_partiel->setEnabled(m_etat.partialEnabled);
    m_currency->setText(columns.currencyName());
    // "Equival. en :" until the columns say there is no rate.
    m_equivalent->setText(columns.size() == 0 || columns.hasEquivalents()
                              ? QStringLiteral("Equival. en :")
                              : columns.equivalentCaption());
}

void FrmEtatView::renderBudget()
{
    const int mode = int(m_etat.mode());
    // Gives the index in buildModes' table; a mode that is neither Expenses nor Incomes falls to
    // 2, the category option.
    const int option = mode == int(Budget::Mode::Expenses)  ? 0
                       : mode == int(Budget::Mode::Incomes) ? 1
                                                            : 2;
    if (!m_modes[option]->isChecked())
        m_modes[option]->setChecked(true);
    setLines(m_selection, m_etat.selection);
    // Done after setLines, which loses the current row when it refills the list.
    if (m_selection->currentRow() != m_etat.selectionRow)
        m_selection->setCurrentRow(int(m_etat.selectionRow));
    setLines(m_retained, m_etat.forecast.retained());
    // Written only when different, since setText moves the cursor to the end and would disturb
    // someone typing in the middle.
    if (m_months->text() != m_etat.forecast.monthsText())
        m_months->setText(m_etat.forecast.monthsText());
    m_total->setText(m_etat.forecast.total());
    m_monthly->setText(m_etat.forecast.monthly());
}

void FrmEtatView::showOnScreen()
{
    // Set before show, so that a render arriving while the window opens does not start opening it
    // again.
    m_shown = true;
    // Centred on the screen at its designed size, or the screen's when that is smaller.
    const QRect area =
        m_mainWindow ? m_mainWindow->screen()->availableGeometry() : screen()->availableGeometry();
    // The screen has the last word, as boundedTo comes after expandedTo. With 800 by 600 available
    // the limit is 784 by 552, so 760 by 560 becomes 760 by 552, even if the minimum size asks for
    // more.
    const QSize size =
        DesignedSize.expandedTo(minimumSizeHint()).boundedTo(area.size() - QSize(16, 48));
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    show();
    raise();
    activateWindow();
}

void FrmEtatView::closeEvent(QCloseEvent *event)
{
    // The close box unloads the window without a question: the logic forgets its state.
    event->ignore();
    // The window is not hidden here. Once FrmEtat reports a change with visible false, render
    // hides it and clears m_shown, so it can be opened again.
    m_etat.close();
}
