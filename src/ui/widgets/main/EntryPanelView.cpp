#include "ui/widgets/main/EntryPanelView.h"

#include "ui/main/EntryPanel.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/KeypadPoint.h"
#include "ui/widgets/main/ColumnHeading.h"
#include "ui/widgets/main/EuroFieldsView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

namespace {

using F = EntryPanel;

// Grid columns of the fields, left to right as they stand over the sheet's columns.
enum Column
{
    DateCol,
    ChequeCol,
    LabelCol,
    DebitCol,
    CreditCol,
    MarkCol,
    BalanceCol,
    InfoCol,
    CategoryCol,
    TransferCol,
    SaveCol
};

// Rows of the grid. On one row the headings stand over the fields, the second-currency boxes
// under them. In a window too narrow for that (a small screen), the info, category, transfer
// and save controls go to a second row under the first, with their headings.
enum Row
{
    HeadingRow,
    FieldRow,
    EuroRow,
    WrappedHeadingRow,
    WrappedFieldRow
};

// The text a key or a paste leaves in the field: the selection replaced, or an insertion at
// the cursor.
QString textAfterInsert(const QLineEdit *edit, const QString &typed)
{
    QString text = edit->text();
    if (edit->hasSelectedText())
        return text.replace(edit->selectionStart(), edit->selectedText().size(), typed);
    return text.insert(edit->cursorPosition(), typed);
}

QString textAfterErase(const QLineEdit *edit, bool backward)
{
    QString text = edit->text();
    if (edit->hasSelectedText())
        return text.remove(edit->selectionStart(), edit->selectedText().size());
    const int at = edit->cursorPosition() - (backward ? 1 : 0);
    if (at >= 0 && at < text.size())
        text.remove(at, 1);
    return text;
}

} // namespace

EntryPanelView::EntryPanelView(EntryPanel &entry, QWidget *parent) : QFrame(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("Frame5"));
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    grid->setColumnStretch(SaveCol + 1, 1);
    buildHeadings();
    buildFields();
    auto *euro = new EuroEntryRow(m_entry, this);
    euro->placeIn(grid, EuroRow,
                  {DateCol, LabelCol - DateCol + 1, DebitCol, CreditCol, BalanceCol});
    m_headings[0]->setFields({m_txt[F::Date], m_txt[F::Cheque], m_combo[F::LabelCombo]});
    m_headings[2]->setFields({m_txt[F::Credit], m_txt[F::Mark], m_txt[F::Balance]});
    setTabOrder();
    measure();
    connect(&m_entry, &EntryPanel::changed, this, &EntryPanelView::render);
    render();
}

void EntryPanelView::place(QWidget *widget, Cell oneRow, Cell wrapped)
{
    m_cells.append({widget, oneRow, wrapped});
    static_cast<QGridLayout *>(layout())->addWidget(widget, oneRow.row, oneRow.column,
                                                    oneRow.rowSpan, oneRow.columnSpan);
}

void EntryPanelView::arrange(bool wrapped)
{
    m_wrapped = wrapped;
    auto *grid = static_cast<QGridLayout *>(layout());
    for (const Placement &p : std::as_const(m_cells)) {
        const Cell &c = wrapped ? p.wrapped : p.oneRow;
        grid->removeWidget(p.widget);
        grid->addWidget(p.widget, c.row, c.column, c.rowSpan, c.columnSpan);
    }
}

// The least widths of both arrangements, for the fonts and style the panel has now.
void EntryPanelView::measure()
{
    const bool wrapped = m_wrapped;
    arrange(false);
    m_oneRowWidth = layout()->totalMinimumSize().width();
    arrange(true);
    m_wrappedWidth = layout()->totalMinimumSize().width();
    arrange(wrapped);
}

QSize EntryPanelView::minimumSizeHint() const
{
    // As narrow as the wrapped fields: below the width of one row, the panel wraps.
    return {m_wrappedWidth, QFrame::minimumSizeHint().height()};
}

void EntryPanelView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const bool wrap = event->size().width() < m_oneRowWidth;
    if (wrap != m_wrapped)
        arrange(wrap);
}

void EntryPanelView::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange)
        return;
    measure();
    arrange(width() < m_oneRowWidth);
    updateGeometry();
}

void EntryPanelView::buildHeadings()
{
    struct Heading
    {
        const char16_t *text;
        Cell oneRow, wrapped;
    };
    const Heading headings[] = {
        {u" Date            N° Chq.                     Libellés",
         {HeadingRow, DateCol, 1, 3},
         {HeadingRow, DateCol, 1, 3}},
        {u"Débits", {HeadingRow, DebitCol, 1, 1}, {HeadingRow, DebitCol, 1, 1}},
        {u" Crédits          P        Solde ",
         {HeadingRow, CreditCol, 1, 3},
         {HeadingRow, CreditCol, 1, 3}},
        {u" Infos", {HeadingRow, InfoCol, 1, 1}, {WrappedHeadingRow, DateCol, 1, 2}},
        {u"Catég.", {HeadingRow, CategoryCol, 1, 1}, {WrappedHeadingRow, LabelCol, 1, 1}},
        {u"Virement / sur", {HeadingRow, TransferCol, 1, 1}, {WrappedHeadingRow, DebitCol, 1, 2}}};
    for (const Heading &h : headings) {
        auto *heading = new ColumnHeading(QString::fromUtf16(h.text), this);
        heading->setObjectName(QStringLiteral("Heading(%1)").arg(m_headings.size()));
        heading->installEventFilter(this);
        place(heading, h.oneRow, h.wrapped);
        m_headings.append(heading);
    }
}

void EntryPanelView::buildFields()
{
    const int charWidth = QFontMetrics(Fonts::sheet()).horizontalAdvance(u'0');
    // The name a screen reader gives each field: its part of the headings above, which
    // stand over several fields at once and so cannot be the buddy of one.
    struct FieldLayout
    {
        F::Field field;
        int column, chars;
        const char16_t *name;
    };
    const FieldLayout layouts[] = {
        {F::Date, DateCol, 10, u"Date"},       {F::Cheque, ChequeCol, 8, u"N° Chq."},
        {F::Debit, DebitCol, 10, u"Débits"},   {F::Credit, CreditCol, 10, u"Crédits"},
        {F::Mark, MarkCol, 1, u"P (pointée)"}, {F::Balance, BalanceCol, 10, u"Solde"},
        {F::Info, InfoCol, 10, u"Infos"}};
    for (const FieldLayout &s : layouts) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("TxtSaisie(%1)").arg(int(s.field)));
        edit->setAccessibleName(QString::fromUtf16(s.name));
        edit->setFont(Fonts::sheet());
        edit->setMinimumWidth(s.chars * charWidth + 10);
        if (F::maxLength(s.field) > 0)
            edit->setMaxLength(F::maxLength(s.field));
        if (s.field == F::Debit || s.field == F::Credit || s.field == F::Balance)
            edit->setAlignment(Qt::AlignRight);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this,
                [this, field = s.field](const QString &text) { edited(field, text); });
        const Cell cell{FieldRow, s.column, 1, 1};
        place(edit, cell, s.field == F::Info ? Cell{WrappedFieldRow, DateCol, 1, 2} : cell);
        m_txt[s.field] = edit;
    }
    // The balance is shown, never typed.
    m_txt[F::Balance]->setReadOnly(true);
    m_txt[F::Balance]->setFocusPolicy(Qt::NoFocus);
    m_txt[F::Mark]->setAlignment(Qt::AlignCenter);
    m_txt[F::Mark]->setMaximumWidth(3 * charWidth + 10);

    place(makeCombo(QStringLiteral("Combo1"), F::LabelCombo, true), {FieldRow, LabelCol, 1, 1},
          {FieldRow, LabelCol, 1, 1});
    place(makeCombo(QStringLiteral("Combo2"), F::CategoryCombo, true),
          {FieldRow, CategoryCol, 1, 1}, {WrappedFieldRow, LabelCol, 1, 1});
    place(makeCombo(QStringLiteral("Combo3"), F::TransferCombo, false),
          {FieldRow, TransferCol, 1, 1}, {WrappedFieldRow, DebitCol, 1, 2});
    m_combo[F::LabelCombo]->setAccessibleName(QStringLiteral("Libellés"));
    m_combo[F::CategoryCombo]->setAccessibleName(QStringLiteral("Catég."));
    m_combo[F::TransferCombo]->setAccessibleName(QStringLiteral("Virement / sur"));
    // Narrow enough that the whole panel fits a screen 1024 pixels wide; the fields grow
    // with the window.
    m_combo[F::LabelCombo]->setMinimumContentsLength(10);

    m_cmdSave = new QPushButton(QStringLiteral("Enregistrer"), this);
    m_cmdSave->setObjectName(QStringLiteral("CmdSave"));
    m_cmdSave->setDefault(true);
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { m_entry.commandSave(); });
    place(m_cmdSave, {HeadingRow, SaveCol, 2, 1}, {WrappedHeadingRow, MarkCol, 2, 2});
    auto *cmdAnnul = new QPushButton(QStringLiteral("annuler"), this);
    cmdAnnul->setObjectName(QStringLiteral("CmdAnnul"));
    cmdAnnul->hide();
    connect(cmdAnnul, &QPushButton::clicked, this, [this] { m_entry.deletePicked(); });
}

QComboBox *EntryPanelView::makeCombo(const QString &name, EntryPanel::Combo which, bool editable)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(editable);
    // Enter saves the operation; it must not also add the text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(6);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->installEventFilter(this);
    if (editable) {
        // A label or category is taken as typed, case included. QComboBox's completer would
        // complete it from the list as it is typed, and make the box take a text that matches
        // an item in another case for that item when it loses the focus: on Tab, or while a
        // question of the save is open.
        combo->setCompleter(nullptr);
        // Only a choice in the list is a pick. Left to itself, the box reports a text that
        // equals an item as a choice of it each time it loses the focus, so passing through
        // the label of a picked line would change the operation.
        disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
        combo->lineEdit()->installEventFilter(this);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, which](const QString &t) {
            if (!m_rendering)
                m_entry.comboEdited(which, t);
        });
    }
    connect(combo, &QComboBox::activated, this, [this, which, combo](int index) {
        if (!m_rendering)
            m_entry.comboPicked(which, combo->itemText(index));
    });
    m_combo[which] = combo;
    return combo;
}

void EntryPanelView::setTabOrder()
{
    // Left to right as typed: cheque, label, debit, credit, mark, info, category, transfer.
    const QList<QWidget *> order = {
        m_txt[F::Date],  m_txt[F::Cheque],          m_combo[F::LabelCombo],
        m_txt[F::Debit], m_txt[F::Credit],          m_txt[F::Mark],
        m_txt[F::Info],  m_combo[F::CategoryCombo], m_combo[F::TransferCombo],
        m_cmdSave};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

int EntryPanelView::fieldOf(QObject *watched) const
{
    for (int f = 0; f < F::FieldCount; ++f)
        if (m_txt[f] == watched)
            return f;
    return -1;
}

bool EntryPanelView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && m_headings.contains(watched)) {
        m_entry.panelClicked();
        return true; // handled here, not again by the panel behind the heading
    }
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_cmdSave->click();
            return true;
        }
    }
    const int field = fieldOf(watched);
    if (field < 0) {
        if (type == QEvent::MouseButtonPress && qobject_cast<QComboBox *>(watched))
            m_entry.comboPressed();
        return false;
    }
    const auto f = F::Field(field);
    switch (type) {
    case QEvent::MouseButtonPress:
        m_entry.fieldPressed(f);
        break;
    case QEvent::FocusIn:
        m_entry.fieldFocused(f);
        break;
    case QEvent::KeyPress:
        return filterKey(f, m_txt[f], static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        m_entry.amountKeyReleased(f);
        break;
    default:
        break;
    }
    return false;
}

// True when the key is dropped. What gets through is checked once more by `edited`.
bool EntryPanelView::filterKey(EntryPanel::Field field, QLineEdit *edit, QKeyEvent *key)
{
    if ((field == F::Debit || field == F::Credit) && KeypadPoint::replace(edit, key))
        return true;
    if (field == F::Mark && key->key() == Qt::Key_Space) {
        m_entry.fieldPressed(F::Mark); // the keyboard's way to tick and untick
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        const QString clip = QApplication::clipboard()->text();
        return !m_entry.acceptText(field, textAfterInsert(edit, clip), clip);
    }
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
        const QString after = textAfterErase(edit, key->key() == Qt::Key_Backspace);
        return !m_entry.acceptText(field, after, {});
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    return !m_entry.acceptText(field, textAfterInsert(edit, typed), typed);
}

// Every change the user makes reaches here, typed, pasted from a menu or dropped: what the
// logic does not take is put back as it was.
void EntryPanelView::edited(EntryPanel::Field field, const QString &text)
{
    if (m_rendering)
        return;
    if (const std::optional<int> cursor = m_entry.userEdited(field, text)) {
        QLineEdit *edit = m_txt[field];
        m_rendering = true;
        edit->setText(m_entry.text(field));
        edit->setCursorPosition(*cursor);
        m_rendering = false;
    }
}

void EntryPanelView::mousePressEvent(QMouseEvent *event)
{
    m_entry.panelClicked();
    event->accept(); // the sheet view behind must not save a second time
}

void EntryPanelView::renderCombo(QComboBox *combo, const QStringList &items, const QString &text)
{
    bool same = combo->count() == items.size();
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == items.at(i);
    if (!same) {
        combo->clear();
        combo->addItems(items);
    }
    if (combo->isEditable()) {
        if (combo->currentText() != text) {
            combo->setEditText(text);
            combo->lineEdit()->setCursorPosition(0);
        }
    } else {
        combo->setCurrentIndex(int(items.indexOf(text)));
    }
}

void EntryPanelView::render()
{
    m_rendering = true;
    for (int f = 0; f < F::FieldCount; ++f) {
        QLineEdit *edit = m_txt[f];
        // A text put there by the program (a line picked) is shown from its start: the
        // cursor setText leaves at the end would scroll a long one to its last letters.
        if (edit->text() != m_entry.text(F::Field(f))) {
            edit->setText(m_entry.text(F::Field(f)));
            edit->setCursorPosition(0);
        }
    }
    m_txt[F::Balance]->setEnabled(m_entry.isBalanceEnabled());
    m_txt[F::Balance]->setStyleSheet(m_entry.isBalanceNegative() ? QStringLiteral("color: red;")
                                                                 : QStringLiteral("color: blue;"));
    renderCombo(m_combo[F::LabelCombo], m_entry.labelChoices(), m_entry.label());
    renderCombo(m_combo[F::CategoryCombo], m_entry.categoryChoices(), m_entry.category());
    renderCombo(m_combo[F::TransferCombo], m_entry.transferChoices(), m_entry.transferTarget());
    setEnabled(m_entry.isEnabled());
    m_rendering = false;
}
