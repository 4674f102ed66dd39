/*
 * Two overlay panels drawn from one MultiAccountPanel: the list of combined lines with its amounts
 * and buttons, and a notice that a click dismisses. Each view sends gestures to the panel object
 * and follows its changed signal. For the list, render first lets CombinedViewModel catch up with
 * the panel's revision numbers, then restores the selected row, then copies the amounts. While it
 * does so m_rendering is set, so that a row selected by the program is not taken for a click. The
 * panel object is held by reference and has to outlive the views.
 */
#include "ui/widgets/reconcile/MultiAccountPanelView.h"

#include "ui/reconcile/MultiAccountPanel.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/main/SheetModel.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The combined view as a list model: only the rows painted are decoded.
class CombinedViewModel : public QAbstractListModel
{
public:
    CombinedViewModel(const MultiAccountPanel &panel, QObject *parent)
        : QAbstractListModel(parent), m_panel(panel)
    {
    }
    // The count is read live from the panel, with no copy kept. After the panel's lines change,
    // the attached list is out of date until follow resets the model, which is why renderList
    // begins with it.
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_panel.view().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_panel.view().line(index.row());
    }
    // What the panel changed since the last render: other lines, or marks in place.
    void follow()
    {
        if (m_lines != m_panel.linesRevision) {
            m_lines = m_panel.linesRevision;
            // A reset redraws the marks too, so both revisions are taken over; otherwise the next
            // call would announce the same marks again.
            m_marks = m_panel.marksRevision;
            beginResetModel();
            endResetModel();
        } else if (m_marks != m_panel.marksRevision && rowCount() > 0) {
            m_marks = m_panel.marksRevision;
            // New marks alone repaint the rows in place. Unlike a reset, dataChanged keeps the
            // list's selection and scroll position, so ticking a line far down does not send the
            // user back to the top.
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        }
    }

private:
    const MultiAccountPanel &m_panel;
    quint64 m_lines = 0;
    quint64 m_marks = 0;
};

namespace {

// Red for a negative amount comes first, whatever the second argument says. Without either colour
// the empty style removes one set by an earlier render.
QString colour(bool negative, bool blueOtherwise)
{
    if (negative)
        return QStringLiteral("color: red;");
    return blueOtherwise ? QStringLiteral("color: blue;") : QString();
}

} // namespace

MultiAccountPanelView::MultiAccountPanelView(MultiAccountPanel &panel, QWidget *parent)
    : OverlayPanel(QStringLiteral("Frame11"), MultiAccountPanel::caption(), parent), m_panel(panel)
{
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(MultiAccountPanel::caption());
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(title);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("ListPointMulti"));
    m_list->setAccessibleName(title->text()); // a list is not named by a buddy
    m_list->setFont(Fonts::sheet(9));
    m_list->setUniformItemSizes(true);
    // Rows of uniform size are measured from a sample, and this delegate pads that sample to the
    // widest line. A view does not own its delegate, so the list is also given as its parent.
    m_list->setItemDelegate(new SheetDelegate(m_list));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_model = new CombinedViewModel(m_panel, this);
    m_list->setModel(m_model);
    m_list->installEventFilter(this);
    // Connected after setModel, which gives the list a new selection model; a connection made
    // earlier would be to the old one. The current row is followed rather than clicks, so the
    // arrow keys choose a line too.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_rendering && current.isValid())
                    m_panel.lineClicked(current.row());
            });
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        // The row is chosen first because toggleTick takes no row. If the row was already current,
        // currentRowChanged has not fired for this click.
        m_panel.lineClicked(index.row());
        m_panel.toggleTick();
    });
    column->addWidget(m_list, 1);

    auto *instruction = new QLabel(MultiAccountPanel::instruction());
    instruction->setWordWrap(true);
    column->addWidget(instruction);
    column->addWidget(buildAmounts());
    column->addLayout(buildButtons());
    // The tab order needs widgets made by buildAmounts and buildButtons, already in the same
    // window, so it comes after both have been added to the layout.
    setTabOrder(m_list, m_txtReleve);
    setTabOrder(m_txtReleve, m_balance);
    setTabOrder(m_balance, m_consolider);

    connect(&panel, &MultiAccountPanel::changed, this, &MultiAccountPanelView::render);
    render();
}

QLabel *MultiAccountPanelView::amount(const QString &name)
{
    auto *label = new QLabel(QStringLiteral("0"));
    label->setObjectName(name);
    label->setFont(Fonts::sheet(10));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Room for 15 digits, so that a column does not change width with small amounts.
    label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(u'0') * 15);
    return label;
}

// Creates the three amount labels and the statement field, which render and the tab order use
// later, and sets each under its caption.
QWidget *MultiAccountPanelView::buildAmounts()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    m_labAllsold = amount(QStringLiteral("LabAllsold"));
    m_labEncours = amount(QStringLiteral("LabEncours"));
    m_labBalance = amount(QStringLiteral("labBalance"));
    m_txtReleve = new QLineEdit;
    m_txtReleve->setObjectName(QStringLiteral("TxtReleve"));
    m_txtReleve->setMaxLength(MultiAccountPanel::TxtReleveLimit);
    m_txtReleve->setFont(Fonts::sheet(10));
    m_txtReleve->setAlignment(Qt::AlignRight);
    m_txtReleve->setMinimumWidth(m_labAllsold->minimumWidth());
    connect(m_txtReleve, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The panel takes the text first, because the limit read next may depend on it.
        m_panel.setTxtReleve(text);
        // Shortened, the text gives its room back: typing never goes past ten characters.
        m_txtReleve->setMaxLength(int(m_panel.txtReleveLimit()));
    });
    connect(m_txtReleve, &QLineEdit::returnPressed, this, [this] {
        // A named object lives until the lambda ends, so it covers the whole call below; an
        // unnamed temporary would be destroyed before the call began.
        const BusyCursor busy;
        m_panel.balance();
    });
    // The table copies the widget pointers, so the widgets have to exist before it. QWidget is the
    // type the labels and the field have in common.
    const struct
    {
        const char16_t *caption;
        QWidget *value;
    } amounts[] = {{u"Solde   toutes écritures", m_labAllsold},
                   {u"Montant des opérations en Cours", m_labEncours},
                   {u"Solde de votre relevé  bancaire  ", m_txtReleve},
                   {u"Balance", m_labBalance}};
    int col = 0;
    for (const auto &a : amounts) {
        auto *caption = new QLabel(QString::fromUtf16(a.caption));
        caption->setWordWrap(true);
        caption->setBuddy(a.value);
        grid->addWidget(caption, 0, col);
        grid->addWidget(a.value, 1, col);
        grid->setColumnStretch(col, 1);
        ++col;
    }
    return box;
}

// Also sets m_balance and m_consolider: the first is needed for the tab order, the second for that
// and for render, which enables or disables it.
QLayout *MultiAccountPanelView::buildButtons()
{
    auto *row = new QHBoxLayout;
    m_balance = new QToolButton;
    m_balance->setObjectName(QStringLiteral("CmdBalance"));
    m_balance->setIcon(QIcon(QStringLiteral(":/icons/balance.svg")));
    m_balance->setIconSize(QSize(40, 40));
    m_balance->setToolTip(QStringLiteral("Balance"));
    m_balance->setAccessibleName(QStringLiteral("Balance"));
    // The image is drawn with a frame while it is held down.
    m_balance->setAutoRaise(true);
    // A tool button takes the focus only by Tab unless told otherwise; with this a click gives it
    // the focus as well.
    m_balance->setFocusPolicy(Qt::StrongFocus);
    connect(m_balance, &QToolButton::clicked, this, [this] {
        const BusyCursor busy;
        m_panel.balance();
    });
    row->addWidget(m_balance);
    m_consolider = addButton(row, QStringLiteral("CmdConsolider"),
                             MultiAccountPanel::consolidateLabel(), [this] {
                                 const BusyCursor busy;
                                 m_panel.consolider();
                             });
    row->addStretch(1);
    addButton(row, QStringLiteral("CmdAidePoint"), QStringLiteral("?"), [this] { m_panel.aide(); });
    addButton(row, QStringLiteral("CmdFermerPoint"), QStringLiteral("Fermer"),
              [this] { m_panel.fermer(); });
    return row;
}

bool MultiAccountPanelView::eventFilter(QObject *watched, QEvent *event)
{
    // Follows the parent's size only while shown. A hidden panel is fitted by render when it
    // appears.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        fitToParent();
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // The keyboard's double-click: Enter on the current line ticks it.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            // The same two calls as for a double-click, in the same order, so keyboard and mouse
            // tick a line alike.
            m_panel.lineClicked(m_list->currentIndex().row());
            m_panel.toggleTick();
            return true;
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}

void MultiAccountPanelView::mousePressEvent(QMouseEvent *event)
{
    // Presses that no control took land on the panel's own background.
    m_panel.fermer();
    OverlayPanel::mousePressEvent(event);
}

void MultiAccountPanelView::fitToParent()
{
    // Where the sheet stands: the whole width, and no higher than leaves the toolbar strip
    // uncovered once centred.
    const QWidget *parent = parentWidget();
    const QWidget *strip = parent->findChild<QWidget *>(QStringLiteral("Picture1"));
    // The same margin is left above and below: a strip whose bottom is at 59 gives 63, so a parent
    // 1000 by 700 makes the panel 992 by 574. With no visible strip the margin is 4. In a small
    // parent the minimum size wins.
    const int top = (strip && strip->isVisible() ? strip->geometry().bottom() : 0) + 4;
    resize(qMax(minimumSizeHint().width(), parent->width() - 8),
           qMax(minimumSizeHint().height(), parent->height() - 2 * top));
    centre();
}

void MultiAccountPanelView::render()
{
    m_rendering = true;
    renderList();
    m_labAllsold->setText(m_panel.labAllsold);
    m_labEncours->setText(m_panel.labEncours);
    m_labEncours->setStyleSheet(colour(m_panel.labEncoursNegative, false));
    // A field's length limit would cut what is put in it: it follows the panel's.
    m_txtReleve->setMaxLength(int(m_panel.txtReleveLimit()));
    // Writing an equal text again would move the cursor to the end while the user types.
    if (m_txtReleve->text() != m_panel.txtReleve)
        m_txtReleve->setText(m_panel.txtReleve);
    m_txtReleve->setStyleSheet(colour(m_panel.txtReleveNegative, true));
    m_labBalance->setText(m_panel.labBalance);
    m_labBalance->setStyleSheet(colour(m_panel.labBalanceNegative, true));
    m_consolider->setEnabled(m_panel.cmdConsoliderEnabled);
    // Read before setShown changes it, so that the fitting and the focus happen once per opening
    // and a later render does not pull the focus out of the statement field.
    const bool appearing = m_panel.visible && !isVisible();
    setShown(m_panel.visible);
    // Cleared before setFocus below. A list without a current row picks one when it gets the
    // focus, and that choice must reach the panel through currentRowChanged; with the flag still
    // set it would be dropped.
    m_rendering = false;
    if (appearing) {
        fitToParent();
        // The list takes the keyboard, and the line it makes current is the one Ctrl+P ticks.
        m_list->setFocus(Qt::OtherFocusReason);
    }
}

void MultiAccountPanelView::renderList()
{
    // Comes first, so that the row below is looked up among the new lines and a reset cannot wipe
    // the selection after it is set.
    m_model->follow();
    const qsizetype row = m_panel.selectedRow;
    if (row < 0) {
        // clearSelection removes the highlight but leaves the current index where it was.
        m_list->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(int(row));
    // Both parts are needed. When the selected row goes from 5 to -1 and back to 5, the current
    // index is still 5 but the row is no longer highlighted. When both already match, nothing is
    // done, so a list the user has scrolled does not jump back.
    if (m_list->currentIndex() != index || !m_list->selectionModel()->isSelected(index)) {
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(index);
    }
}

// ---------------------------------------------------------------- Equilibre

EquilibreView::EquilibreView(MultiAccountPanel &panel, QWidget *parent)
    : OverlayPanel(QStringLiteral("Equilibre"), QStringLiteral("Equilibre"), parent), m_panel(panel)
{
    auto *row = new QHBoxLayout(this);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("ImgEquilibre"));
    picture->setPixmap(QIcon(QStringLiteral(":/icons/equilibre.svg")).pixmap(64, 64));
    row->addWidget(picture);
    auto *text = new QLabel(MultiAccountPanel::balancedText());
    text->setObjectName(QStringLiteral("LabEquilibre"));
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    row->addWidget(text, 1);
    auto *close = new QPushButton(QStringLiteral("X"));
    close->setObjectName(QStringLiteral("CmdEquilibre"));
    close->setFixedWidth(32);
    connect(close, &QPushButton::clicked, this, [this] { m_panel.hideEquilibre(); });
    row->addWidget(close, 0, Qt::AlignTop);
    // A click on the text or the picture counts as one on the panel.
    picture->installEventFilter(this);
    text->installEventFilter(this);
    setStyleSheet(QStringLiteral("#Equilibre { background: #fffbe6; }"));
    // Only the visibility is followed; the picture and the text are set once, above.
    connect(&panel, &MultiAccountPanel::changed, this,
            [this] { setShown(m_panel.equilibreVisible); });
}

bool EquilibreView::eventFilter(QObject *watched, QEvent *event)
{
    // The parent's presses are left out, since a click beside the notice is not one on it. For the
    // picture and the text, returning true ends the press here, so mousePressEvent does not handle
    // it a second time.
    if (watched != parentWidget() && event->type() == QEvent::MouseButtonPress) {
        m_panel.hideEquilibre();
        return true;
    }
    return OverlayPanel::eventFilter(watched, event);
}

void EquilibreView::mousePressEvent(QMouseEvent *event)
{
    // Reached by presses on the bare surface of the notice, between the picture, the text and the
    // button.
    m_panel.hideEquilibre();
    OverlayPanel::mousePressEvent(event);
}
