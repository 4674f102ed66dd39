/*
 * Shows the state held by FrmGene in the main window and passes the user's actions back to it. The
 * constructor builds the menus, the account chooser and the sheet, connects the signals, then
 * renders once. From there stateChanged redraws the labels, chooser and menu tick through render,
 * while sheetReset reloads the lines through renderSheet. Mouse and key events of the child
 * widgets come in through eventFilter, which turns them into calls on the entry logic.
 */
#include "FrmGeneView.h"

#include "EntryPanelView.h"
#include "Fonts.h"
#include "SheetModel.h"
#include "ui/FrmGene.h"
#include "ui/ScreenLayout.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

FrmGeneView::FrmGeneView(FrmGene &gene, QWidget *parent) : QMainWindow(parent), m_gene(gene)
{
    setObjectName(QStringLiteral("FrmGene"));
    setFont(Fonts::interface());
    buildMenus();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildToolbarStrip());
    layout->addWidget(buildSheetView(), 1);
    setCentralWidget(central);

    connect(&m_gene, &FrmGene::stateChanged, this, &FrmGeneView::render);
    connect(&m_gene, &FrmGene::sheetReset, this, &FrmGeneView::renderSheet);
    // The logic names a widget by its object name, so the names set in this window are lookup
    // keys: after a rename on one side only, the request finds nothing and is silently dropped.
    connect(&m_gene, &FrmGene::focusRequested, this, [this](const QString &name) {
        if (auto *w = findChild<QWidget *>(name))
            w->setFocus(Qt::OtherFocusReason);
    });
    // The signals report only later changes, so the state FrmGene already holds is drawn here.
    render();
}

void FrmGeneView::buildMenus()
{
    QMenu *fichiers = menuBar()->addMenu(QStringLiteral("&Fichiers"));
    fichiers->setObjectName(QStringLiteral("MnuFichiers"));
    m_mnuQuitter = fichiers->addAction(QStringLiteral("&Quitter"));
    m_mnuQuitter->setObjectName(QStringLiteral("MnuQuitter"));
    m_mnuQuitter->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // Goes through closeEvent, so the menu, Ctrl+Q and the window's own close button all end in
    // the same quit().
    connect(m_mnuQuitter, &QAction::triggered, this, &QWidget::close);

    QMenu *affichage = menuBar()->addMenu(QStringLiteral("&Affichage"));
    affichage->setObjectName(QStringLiteral("MnuAffichage"));
    m_mnuChrono = affichage->addAction(QStringLiteral("Par ordre C&hronologique "));
    m_mnuChrono->setObjectName(QStringLiteral("MnuChrono"));
    m_mnuChrono->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    m_mnuChrono->setCheckable(true);
    // The triggered signal comes from the user's action and not from setChecked, so render can set
    // the tick without toggling the order again. Qt has already flipped the tick when this runs;
    // render puts it back to what the logic decided.
    connect(m_mnuChrono, &QAction::triggered, this, [this] {
        m_gene.toggleChronologicalOrder();
        render();
    });
}

QWidget *FrmGeneView::buildToolbarStrip()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("Picture1"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 2, 2, 2);
    m_labCourant = new QLabel;
    m_labCourant->setObjectName(QStringLiteral("LabCourant"));
    m_listconte = new QComboBox;
    m_listconte->setObjectName(QStringLiteral("listconte"));
    m_listconte->setMinimumContentsLength(24);
    m_listconte->installEventFilter(this);
    // The activated signal comes only from a choice by the user, also when the same account is
    // chosen again; filling the list or setting its index does not send it.
    connect(m_listconte, &QComboBox::activated, this, [this](int index) {
        if (!m_rendering)
            m_gene.accountChosen(m_listconte->itemText(index));
    });
    row->addWidget(m_labCourant);
    row->addWidget(m_listconte);
    row->addStretch(1);
    return strip;
}

QWidget *FrmGeneView::buildSheetView()
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);

    // The headings sit over the columns of the fixed-pitch lines.
    const QFont mono = Fonts::sheet();
    // One character's width is the unit of the headings, as each is given a number of characters.
    // With 7 pixels a character, the first heading takes 46 * 7 = 322 pixels and the debits, 13
    // characters wide, end at column 59. Changing one width moves every heading to its right.
    const int charWidth = QFontMetrics(mono).horizontalAdvance(u'0');
    auto heading = [&](const QString &name, const QString &text, int chars, Qt::Alignment a) {
        auto *label = new QLabel(text);
        label->setObjectName(name);
        label->setFont(mono);
        label->setFixedWidth(chars * charWidth);
        label->setAlignment(a | Qt::AlignVCenter);
        return label;
    };
    auto *headings = new QHBoxLayout;
    headings->setSpacing(0);
    headings->setContentsMargins(4, 0, 0, 0);
    headings->addWidget(heading(QStringLiteral("Label35"),
                                QStringLiteral(" Date       N° Chq.   Libellés"), 46,
                                Qt::AlignLeft));
    headings->addWidget(
        heading(QStringLiteral("Label36"), QStringLiteral("Débits"), 13, Qt::AlignRight));
    headings->addWidget(heading(QStringLiteral("Label37"),
                                QStringLiteral(" Crédits        P              Solde "), 41,
                                Qt::AlignLeft));
    headings->addWidget(
        heading(QStringLiteral("Label38"), QStringLiteral(" Infos"), 24, Qt::AlignLeft));
    headings->addWidget(
        heading(QStringLiteral("Label39"), QStringLiteral("Catég."), 10, Qt::AlignLeft));
    headings->addStretch(1);
    column->addLayout(headings);

    m_list1 = new QListView;
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFont(mono);
    // Every line has the same font and height, so the view need not measure each one, which
    // matters for a long account.
    m_list1->setUniformItemSizes(true);
    m_list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_model = new SheetModel(m_gene.list1, this);
    m_list1->setModel(m_model);
    // Keys arrive at the list itself but mouse events at its viewport, so the filter has to be on
    // both.
    m_list1->installEventFilter(this);
    m_list1->viewport()->installEventFilter(this);
    column->addWidget(m_list1, 1);

    auto *resultRow = new QHBoxLayout;
    resultRow->addStretch(1);
    m_labResultat = new QLabel;
    m_labResultat->setObjectName(QStringLiteral("LabResultat"));
    m_labResultat->setFont(Fonts::sheet(10));
    m_labResultat->setMinimumWidth(15 * charWidth);
    m_labResultat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labResultat->setFrameShape(QFrame::Panel);
    m_labResultat->setFrameShadow(QFrame::Sunken);
    resultRow->addWidget(m_labResultat);
    column->addLayout(resultRow);
    column->addWidget(new EntryPanelView(m_gene, frame));
    frame->installEventFilter(this);
    return frame;
}

void FrmGeneView::placeOnScreen()
{
    QScreen *screen = this->screen();
    // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips.
    const int tpp = ScreenLayout::twipsPerPixel(screen->logicalDotsPerInch());
    const QSize pixels = screen->size();
    if (auto layout = ScreenLayout::forScreen(pixels, tpp)) {
        showMaximized();
        return;
    }
    // Wide enough to show the columns through the balance, whatever the font.
    const int charWidth = QFontMetrics(Fonts::sheet()).horizontalAdvance(u'0');
    // At 15 twips per pixel 9570 twips are 638 pixels; with 7-pixel characters the columns need 92
    // * 7 + 60 = 704, so 704 is taken, unless the screen less 40 pixels is narrower.
    const int width =
        qMin(pixels.width() - 40, qMax(ScreenLayout::toPixels(9570, tpp), 92 * charWidth + 60));
    const int height = qMin(pixels.height() - 60, qMax(ScreenLayout::toPixels(6615, tpp), 520));
    resize(width, height);
    // The available area leaves out desktop panels and may not start at 0,0, as on a second
    // screen, hence the added x and y.
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - frameGeometry().width()) / 2,
         area.y() + (area.height() - frameGeometry().height()) / 2);
    show();
}

void FrmGeneView::render()
{
    // While this is set, the chooser's handler passes no choice on to the logic.
    m_rendering = true;
    setWindowTitle(m_gene.caption);
    m_labCourant->setText(m_gene.labCourant);
    // The chooser is refilled only when its names differ from the logic's, so an ordinary render
    // leaves its items alone. The counts are compared first, which keeps at(i) within range in the
    // loop.
    if (m_listconte->count() != m_gene.listconte.size() || [&] {
            for (int i = 0; i < m_listconte->count(); ++i)
                if (m_listconte->itemText(i) != m_gene.listconte.at(i))
                    return true;
            return false;
        }()) {
        m_listconte->clear();
        m_listconte->addItems(m_gene.listconte);
    }
    // Gives -1 when the name is not in the list; setCurrentIndex(-1) then selects nothing, which
    // is when Qt shows the placeholder.
    const int at = static_cast<int>(m_gene.listconte.indexOf(m_gene.listconteText));
    // A name that is not in the list ("(Archives)", an unknown last account) still shows.
    m_listconte->setPlaceholderText(at < 0 ? m_gene.listconteText : QString());
    m_listconte->setCurrentIndex(at);
    m_labResultat->setText(m_gene.labResultat);
    m_labResultat->setStyleSheet(m_gene.labResultatNegative ? QStringLiteral("color: red;")
                                                            : QStringLiteral("color: blue;"));
    m_mnuChrono->setChecked(m_gene.mnuChronoChecked);
    m_rendering = false;
}

void FrmGeneView::renderSheet()
{
    // The model is reloaded before the row is looked up, since an index taken earlier could belong
    // to the old lines. A negative list1Selected means there is no line to go to.
    m_model->reload();
    if (m_gene.list1Selected >= 0) {
        const QModelIndex index = m_model->index(static_cast<int>(m_gene.list1Selected));
        m_list1->setCurrentIndex(index);
        m_list1->scrollTo(index);
    }
}

// Watches the chooser, the list, its viewport and the frame. Events are only observed and then
// passed on, except Enter on a current line, which is consumed here.
bool FrmGeneView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listconte && event->type() == QEvent::FocusIn)
        m_gene.accountChooserFocused();
    // The chooser gets this filter before the sheet is built, so m_list1 is tested before its
    // viewport is asked for.
    if (m_list1 && watched == m_list1->viewport())
        sheetListMouse(event);
    if (m_list1 && watched == m_list1 && event->type() == QEvent::KeyPress) {
        // The keyboard's double-click: Enter on the current line picks it.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list1->currentIndex().isValid()) {
            // Makes the same two calls as a double-click, in the same order: the line is pressed,
            // then picked.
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
        // A press below the last line gives an invalid index, whose row is -1, and that is passed
        // on too.
        m_gene.entry.sheetPressed(m_list1->indexAt(at).row());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Qt sends the first press of a double-click as an ordinary one, so sheetPressed already
        // has the row when pick runs.
        m_gene.entry.pick();
    }
}

void FrmGeneView::closeEvent(QCloseEvent *event)
{
    // The logic is told before the window goes, and the close is then accepted whatever quit()
    // did.
    m_gene.quit();
    event->accept();
}
