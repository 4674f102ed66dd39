#include "ui/widgets/main/FrmGeneView.h"

#include "ui/Centring.h"
#include "ui/ScreenLayout.h"
#include "ui/main/FrmGene.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/MainMenus.h"
#include "ui/widgets/OverlayPanel.h"
#include "ui/widgets/ToolbarStrip.h"
#include "ui/widgets/access/FrmPassView.h"
#include "ui/widgets/archive/ArchivePanelView.h"
#include "ui/widgets/archive/FrmCopyView.h"
#include "ui/widgets/archive/FrmRevoirView.h"
#include "ui/widgets/bankimport/FrmImportView.h"
#include "ui/widgets/calendar/FrmCalendView.h"
#include "ui/widgets/copies/FrmRestaurerView.h"
#include "ui/widgets/listings/SortedViewPanelView.h"
#include "ui/widgets/main/AccountPanelView.h"
#include "ui/widgets/main/CurrencyPanelView.h"
#include "ui/widgets/main/EntryPanelView.h"
#include "ui/widgets/main/EuroFieldsView.h"
#include "ui/widgets/main/ListEditorView.h"
#include "ui/widgets/main/SearchBarView.h"
#include "ui/widgets/main/SheetModel.h"
#include "ui/widgets/planned/FrmFuturView.h"
#include "ui/widgets/reconcile/MultiAccountPanelView.h"
#include "ui/widgets/reconcile/MultiSelectionView.h"
#include "ui/widgets/statements/FrmEtatView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

// A window of its own is built at its first showing: most runs open few of them, and each
// built at start would hold its widgets, and the memory under them, for the whole run. The
// view renders the window's state as it is built, and follows it from then on.
template <typename View, typename Window> void FrmGeneView::buildWhenShown(Window &window)
{
    auto build = [this, &window] { new View(window, this); };
    if (window.visible) {
        build();
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(&window, &Window::changed, this, [&window, once, build] {
        if (!window.visible)
            return;
        disconnect(*once);
        build();
    });
    m_pendingWindows.append([once, build] {
        if (disconnect(*once))
            build();
    });
}

void FrmGeneView::buildEveryWindow()
{
    const auto pending = std::exchange(m_pendingWindows, {});
    for (const auto &build : pending)
        build();
}

FrmGeneView::FrmGeneView(FrmGene &gene, QWidget *parent)
    : QMainWindow(parent), m_gene(gene), m_options(gene.book())
{
    setObjectName(QStringLiteral("FrmGene"));
    setFont(Fonts::interface());
    buildMenus();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildToolbarStrip());
    auto *revoirView = new FrmRevoirView(m_gene.revoir, m_gene.commands(), this);
    // "Retour  feuille de Comptes" lies under the strip, seen while the strip is hidden.
    layout->addWidget(revoirView->returnButton(), 0, Qt::AlignLeft);
    layout->addWidget(buildSheetView(), 1);
    // The strip stays at the top while the sheet view is hidden (a panel stands in its place).
    layout->addStretch(0);
    setCentralWidget(central);
    new CurrencyPanelView(m_gene.currency, central);
    new AccountPanelView(m_gene.accountPanel, central);
    new ListEditorView(m_gene.frame4, QStringLiteral("Frame4"), central);
    new ListEditorView(m_gene.frame3, QStringLiteral("Frame3"), central);
    new SortedViewPanelView(m_gene.frame12, central);
    new MultiSelectionView(m_gene.frame9, central);
    new MultiAccountPanelView(m_gene.frame11, central);
    new ArchivePanelView(m_gene.frame10, central);
    new EquilibreView(m_gene.frame11, central);
    buildWhenShown<FrmCopyView>(m_gene.copy);
    buildWhenShown<FrmFuturView>(m_gene.futur);
    buildWhenShown<FrmImportView>(m_gene.import);
    buildWhenShown<FrmEtatView>(m_gene.etat);
    buildWhenShown<FrmRestaurerView>(m_gene.restaurer);
    buildWhenShown<FrmCalendView>(m_gene.calendar);
    m_passView = new FrmPassView(m_gene.pass, this);
    // Moving over the window or the sheet view puts the toolbar's tip box away.
    for (QWidget *w : {central, findChild<QWidget *>(QStringLiteral("Frame1"))}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(&m_gene, &FrmGene::changed, this, &FrmGeneView::render);
    // F1 in the window, wherever the focus is: the help at what it shows in front.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, &m_gene, &FrmGene::showHelpHere);
    // However the program ends, the window's place is kept for the next start.
    connect(&m_gene, &FrmGene::quitRequested, this, &FrmGeneView::rememberPlace);
    // After the model: the selection is put back on the rows the model now has.
    connect(&m_gene.book(), &Book::changed, this, [this](const Book::Changes &changes) {
        if (changes.sheetReplaced)
            renderSelection();
    });
    connect(&m_gene, &FrmGene::selectionChanged, this, &FrmGeneView::renderSelection);
    connect(&m_gene, &FrmGene::raiseRequested, this, [this] {
        raise();
        activateWindow();
    });
    connect(&m_gene, &FrmGene::focusRequested, this, [this](const QString &name) {
        if (auto *w = findChild<QWidget *>(name))
            w->setFocus(Qt::OtherFocusReason);
    });
    render();
}

bool FrmGeneView::askAccessCode()
{
    return m_passView->askAtStartup();
}

void FrmGeneView::buildMenus()
{
    m_menus = new MainMenus(m_gene.commands(), m_gene.toolbar, *this);
}

QWidget *FrmGeneView::buildToolbarStrip()
{
    m_strip = new ToolbarStrip(m_gene.toolbar, m_gene.commands(), this);
    m_labCourant = m_strip->labCourant();
    m_listconte = m_strip->listconte();
    m_listconte->installEventFilter(this);
    connect(m_listconte, &QComboBox::activated, this, [this](int index) {
        if (!m_rendering)
            m_gene.accountChosen(m_listconte->itemText(index));
    });
    return m_strip;
}

QWidget *FrmGeneView::buildSheetView()
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);

    // The headings are one line of the sheet's own font, so each stands exactly over its
    // columns: text fields from their left edge, amounts ending where their column ends.
    const QFont mono = Fonts::sheet();
    const int charWidth = QFontMetrics(mono).horizontalAdvance(u'0');
    const QString headingText =
        QStringLiteral("Date").leftJustified(12) + QStringLiteral("N° Chq.").leftJustified(10) +
        QStringLiteral("Libellés").leftJustified(24) + QStringLiteral("Débits").rightJustified(13) +
        QStringLiteral("Crédits").rightJustified(13) + QStringLiteral("P").rightJustified(4) +
        QStringLiteral("Solde").rightJustified(15) + QString(14, u' ') +
        QStringLiteral("Infos").leftJustified(24) +
        QStringLiteral("Catég.").leftJustified(LedgerLine::TextLimit);
    // Each heading spans its column at its widest, the category's too, so that the window is
    // sized for whole lines before any sheet is read. They scroll with the columns: a window
    // narrower than a sheet line (a small screen) shows part of the line, and the headings of
    // that part.
    auto *headingStrip = new QWidget;
    headingStrip->setObjectName(QStringLiteral("HeadingStrip"));
    auto *headings = m_headings = new QLabel(headingText, headingStrip);
    headings->setObjectName(QStringLiteral("LabHeadings"));
    headings->setFont(mono);
    headings->setContentsMargins(ListTextInset, 0, 0, 0);
    headings->setTextFormat(Qt::PlainText);
    headings->adjustSize();
    headingStrip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    headingStrip->setFixedHeight(headings->height());
    column->addWidget(new SearchBarView(m_gene.search, frame));
    column->addWidget(headingStrip);

    m_list1 = new QListView;
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setAccessibleName(QStringLiteral("Feuille de compte"));
    m_list1->setFont(mono);
    m_list1->setUniformItemSizes(true);
    m_list1->setItemDelegate(new SheetDelegate(m_list1));
    m_list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_model = new SheetModel(m_gene.book(), this);
    m_list1->setModel(m_model);
    m_list1->installEventFilter(this);
    m_list1->viewport()->installEventFilter(this);
    connect(m_list1->horizontalScrollBar(), &QScrollBar::valueChanged, headings,
            [headings](int left) { headings->move(-left, 0); });
    column->addWidget(m_list1, 1);

    auto *resultRow = new QHBoxLayout;
    resultRow->addStretch(1);
    resultRow->addWidget(new EuroResultView(m_gene.entry, frame));
    m_labResultat = new QLabel;
    m_labResultat->setObjectName(QStringLiteral("LabResultat"));
    m_labResultat->setFont(Fonts::sheet(10));
    m_labResultat->setMinimumWidth(15 * charWidth);
    m_labResultat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labResultat->setFrameShape(QFrame::Panel);
    m_labResultat->setFrameShadow(QFrame::Sunken);
    resultRow->addWidget(m_labResultat);
    column->addLayout(resultRow);
    m_entryView = new EntryPanelView(m_gene.entry, frame);
    column->addWidget(m_entryView);
    frame->installEventFilter(this);
    return frame;
}

bool FrmGeneView::restorePlace()
{
    const QByteArray saved = m_options.mainWindowGeometry();
    if (saved.isEmpty() || !restoreGeometry(saved))
        return false;
    // A screen unplugged since: the window must not come up where no one can see it.
    for (const QScreen *s : QGuiApplication::screens())
        if (s->availableGeometry().intersected(geometry()).width() >= 100)
            return true;
    return false;
}

void FrmGeneView::rememberPlace()
{
    if (!m_placed)
        return;
    m_options.setMainWindowGeometry(saveGeometry());
}

void FrmGeneView::placeOnScreen()
{
    m_placed = true;
    if (restorePlace()) {
        show();
        return;
    }
    QScreen *screen = this->screen();
    const int tpp = ScreenLayout::twipsPerPixel(screen->logicalDotsPerInch());
    const QSize pixels = screen->size();
    if (auto layout = ScreenLayout::forScreen(pixels, tpp)) {
        showMaximized();
        return;
    }
    // Wide enough for a whole sheet line and the entry fields on one row, and never narrower
    // than the panels need; never larger than the screen's free area.
    const QRect area = screen->availableGeometry();
    const QSize least = minimumSizeHint();
    const int width =
        qMin(area.width() - 16, std::max({ScreenLayout::toPixels(ScreenLayout::DesignedWidth, tpp),
                                          naturalWidth(), least.width()}));
    const int height = qMin(
        area.height() - 48,
        std::max({ScreenLayout::toPixels(ScreenLayout::DesignedHeight, tpp), 560, least.height()}));
    resize(width, height);
    show();
    // The frame's size is known once the window manager has framed the window.
    formatScreen();
    QTimer::singleShot(0, this, &FrmGeneView::formatScreen);
}

int FrmGeneView::naturalWidth() const
{
    // As wide as the longest line a sheet can hold, whether or not one is read yet: the width
    // must not depend on which comes first at start-up, the window's placing or the sheet.
    const QString widest(SheetDelegate::WidestLine, u'0');
    QStyleOptionViewItem option;
    option.initFrom(m_list1);
    option.font = m_list1->font();
    option.fontMetrics = m_list1->fontMetrics();
    option.text = widest;
    option.features = QStyleOptionViewItem::HasDisplay;
    const int row = m_list1->style()
                        ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), m_list1)
                        .width();
    const int line = std::max(row, m_headings->width()) + 2 * m_list1->frameWidth() +
                     m_list1->verticalScrollBar()->sizeHint().width();
    const QMargins margins = centralWidget()->layout()->contentsMargins();
    return std::max(line, m_entryView->oneRowWidth()) + margins.left() + margins.right();
}

void FrmGeneView::formatScreen()
{
    const QRect area = screen()->availableGeometry();
    const QList<OverlayPanel *> panels = centralWidget()->findChildren<OverlayPanel *>();
    QList<QSize> sizes;
    for (const OverlayPanel *panel : panels)
        sizes.append(panel->size());
    const Centring::Placement placement =
        Centring::formatScreen(area.size(), frameGeometry().size(), centralWidget()->size(), sizes);
    if (!isMaximized())
        move(area.topLeft() + placement.window);
    for (qsizetype i = 0; i < panels.size(); ++i)
        panels.at(i)->move(placement.panels.at(i));
}

void FrmGeneView::render()
{
    m_rendering = true;
    setWindowTitle(m_gene.caption);
    if (auto *frame1 = findChild<QWidget *>(QStringLiteral("Frame1")))
        frame1->setVisible(m_gene.frame1Visible);
    m_labCourant->setText(m_gene.labCourant);
    const QStringList &accounts = m_gene.book().accounts().names;
    if (m_listconte->count() != accounts.size() || [&] {
            for (int i = 0; i < m_listconte->count(); ++i)
                if (m_listconte->itemText(i) != accounts.at(i))
                    return true;
            return false;
        }()) {
        m_listconte->clear();
        m_listconte->addItems(accounts);
    }
    const QString &open = m_gene.book().account();
    const int at = static_cast<int>(accounts.indexOf(open));
    // A name that is not in the list ("(Archives)", an unknown last account) still shows.
    m_listconte->setPlaceholderText(at < 0 ? open : QString());
    m_listconte->setCurrentIndex(at);
    m_labResultat->setText(m_gene.labResultat);
    m_labResultat->setStyleSheet(m_gene.labResultatNegative ? QStringLiteral("color: red;")
                                                            : QStringLiteral("color: blue;"));
    m_menus->render();
    m_strip->render();
    m_rendering = false;
}

void FrmGeneView::renderSelection()
{
    if (m_gene.selectedLine >= 0 && m_gene.selectedLine < m_model->rowCount()) {
        const QModelIndex index = m_model->index(static_cast<int>(m_gene.selectedLine));
        m_list1->setCurrentIndex(index);
        m_list1->scrollTo(index);
    }
}

bool FrmGeneView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listconte && event->type() == QEvent::FocusIn)
        m_gene.accountChooserFocused();
    else if (event->type() == QEvent::MouseMove && watched != m_listconte)
        m_gene.toolbar.mouseOverWindow();
    if (m_list1 && watched == m_list1->viewport())
        sheetListMouse(event);
    if (m_list1 && watched == m_list1 && event->type() == QEvent::KeyPress) {
        // The keyboard's double-click: Enter on the current line picks it.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list1->currentIndex().isValid()) {
            m_gene.entry.sheetPressed(m_list1->currentIndex().row());
            m_gene.entry.pick();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == u"Frame1")
        m_gene.entry.panelClicked();
    return QMainWindow::eventFilter(watched, event);
}

void FrmGeneView::sheetListMouse(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        m_gene.entry.sheetPressed(m_list1->indexAt(at).row());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        m_gene.entry.pick();
    }
}

void FrmGeneView::closeEvent(QCloseEvent *event)
{
    m_gene.quit();
    // The backup window may take over the quit: "Annuler" there leaves this window open.
    if (m_gene.ending())
        event->accept();
    else
        event->ignore();
}
