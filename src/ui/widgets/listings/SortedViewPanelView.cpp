/*
 * Shows a sorted listing in an overlay panel, with a combo box of labels above it and buttons to
 * print and close below. SortedViewPanel holds the state: each gesture calls it, and its changed
 * signal runs render, which replaces the lines or the labels only when they differ from those on
 * display. The lines go through a small model that gives every row one common size, so a long
 * listing needs no measuring row by row.
 */
#include "ui/widgets/listings/SortedViewPanelView.h"

#include "ui/listings/SortedViewPanel.h"
#include "ui/widgets/Fonts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// The view's lines, each as wide as the longest: the list then scrolls sideways to the end
// of every line instead of cutting them, and still lays out only the rows it paints.
class ListingModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;

    // Takes the longest line in characters and counts each as wide as a "0", with two to spare: a
    // longest line of 60 gives rows 62 digits wide. This fits a fixed-pitch font. The size must be
    // set before setStringList, whose reset makes the view ask for it again.
    void setLines(const QStringList &lines, const QFontMetrics &metrics)
    {
        qsizetype longest = 0;
        for (const QString &line : lines)
            longest = qMax(longest, line.size());
        m_rowSize = QSize(metrics.horizontalAdvance(u'0') * int(longest + 2), metrics.height());
        setStringList(lines);
    }
    // Every row answers with the same size, which is what the list's uniform item sizes setting
    // relies on.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return m_rowSize;
        return QStringListModel::data(index, role);
    }

private:
    QSize m_rowSize;
};

} // namespace

SortedViewPanelView::SortedViewPanelView(SortedViewPanel &panel, QWidget *parent)
    : OverlayPanel(QStringLiteral("Frame12"), QString(), parent), m_panel(panel)
{
    auto *column = new QVBoxLayout(this);
    m_combo4 = new QComboBox;
    m_combo4->setObjectName(QStringLiteral("Combo4"));
    m_combo4->setAccessibleName(QStringLiteral("Libellé à lister"));
    m_combo4->setMinimumContentsLength(24);
    // The activated signal comes only from the user, not from changes made by code, so render can
    // refill the combo box without a guard flag.
    connect(m_combo4, &QComboBox::activated, this,
            [this](int index) { m_panel.labelClicked(m_combo4->itemText(index)); });
    column->addWidget(m_combo4, 0, Qt::AlignLeft);

    QFont mono = Fonts::sheet();
    mono.setPointSizeF(8.25);
    m_list6 = new QListView;
    m_list6->setObjectName(QStringLiteral("List6"));
    m_list6->setAccessibleName(QStringLiteral("Liste triée"));
    m_list6->setFont(mono);
    m_list6->setUniformItemSizes(true);
    m_list6->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list6->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFontMetrics metrics(mono);
    m_list6->setMinimumSize(80 * metrics.horizontalAdvance(u'0'), 22 * metrics.height());
    // Lines are never shortened with dots; the horizontal scroll bar reaches their end.
    m_list6->setTextElideMode(Qt::ElideNone);
    m_lines = new ListingModel(this);
    m_list6->setModel(m_lines);
    connect(m_list6, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { m_panel.lineDoubleClicked(index.row()); });
    // Enter pressed in the list is caught by eventFilter, which does for the keyboard what the
    // connection above does for the mouse.
    m_list6->installEventFilter(this);
    column->addWidget(m_list6, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    addButton(buttons, QStringLiteral("CmdImprimer"), QStringLiteral("Imprimer"),
              [this] { m_panel.imprimer(); });
    addButton(buttons, QStringLiteral("CmdFermer"), QStringLiteral("Fermer"),
              [this] { m_panel.fermer(); });
    column->addLayout(buttons);

    connect(&m_panel, &SortedViewPanel::changed, this, &SortedViewPanelView::render);
    render();
}

// Enter is consumed only when there is a current line, so the list does not handle it as well;
// with no current line, and for other keys, the event goes on as usual.
bool SortedViewPanelView::eventFilter(QObject *watched, QEvent *event)
{
    // The keyboard's double-click: Enter on the current line opens it.
    if (watched == m_list6 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list6->currentIndex().isValid()) {
            m_panel.lineDoubleClicked(m_list6->currentIndex().row());
            return true;
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}

void SortedViewPanelView::render()
{
    // The current line is set only along with new lines. When the listing is unchanged, the user's
    // place in it and the scroll position are left alone.
    if (m_lines->stringList() != m_panel.list6.lines) {
        // The cast holds because the constructor puts a ListingModel in m_lines.
        static_cast<ListingModel *>(m_lines)->setLines(m_panel.list6.lines,
                                                       QFontMetrics(m_list6->font()));
        const qsizetype selected = m_panel.list6.selected;
        // A selected value of -1, or one past the end of a shorter listing, sets no current line.
        if (selected >= 0 && selected < m_lines->rowCount()) {
            const QModelIndex index = m_lines->index(int(selected));
            m_list6->setCurrentIndex(index);
            m_list6->scrollTo(index);
        }
    }
    // The labels on display are read back from the combo box for the comparison, so no second copy
    // has to be kept. Refilling only on a difference keeps the user's chosen label in view after
    // other changes.
    QStringList offered;
    for (int i = 0; i < m_combo4->count(); ++i)
        offered.append(m_combo4->itemText(i));
    if (offered != m_panel.combo4) {
        m_combo4->clear();
        m_combo4->addItems(m_panel.combo4);
        // Nothing is chosen until the user clicks a label.
        m_combo4->setCurrentIndex(-1);
    }
    m_combo4->setVisible(m_panel.combo4Visible);
    setShown(m_panel.visible);
}
