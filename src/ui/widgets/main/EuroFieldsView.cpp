/*
 * Shows the second-currency amounts held in the entry panel's `euro` and sends back what the user
 * does in the two editable boxes. No amount is computed here: typed text goes to `euro` through
 * the input filter and the signals, and both classes redraw their texts and visibility from it on
 * `EntryPanel::changed`. The entry row creates its widgets without a parent and needs placeIn to
 * put them in a grid, while the result view lays itself out and renders at construction.
 */
#include "ui/widgets/main/EuroFieldsView.h"

#include "ui/main/EntryPanel.h"
#include "ui/widgets/FilteredLineEdit.h"
#include "ui/widgets/Fonts.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The row sits under the entry fields, whose widths follow the sheet's fixed-pitch columns.
int columns(int chars)
{
    // In a fixed-pitch font one digit's advance serves for every character: at 8 pixels, 15
    // characters take 120.
    return chars * QFontMetrics(Fonts::sheet()).horizontalAdvance(u'0');
}

QLineEdit *shownField(const QString &name, int chars)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFont(Fonts::sheet());
    field->setAlignment(Qt::AlignRight);
    // Zero leaves the width to the layout, as for the balance, which follows its grid column.
    if (chars > 0)
        field->setFixedWidth(columns(chars));
    return field;
}

} // namespace

EuroEntryRow::EuroEntryRow(EntryPanel &entry, QWidget *parent) : QObject(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("EuroEntryRow"));
    m_label33 = new QLabel;
    m_label33->setObjectName(QStringLiteral("Label33"));
    m_label33->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_debit = amountField(EuroFields::EuroDebit);
    m_credit = amountField(EuroFields::EuroCredit);
    m_balance = shownField(QStringLiteral("Txteuro(5)"), 0);
    connect(&m_entry, &EntryPanel::changed, this, &EuroEntryRow::render);
}

void EuroEntryRow::placeIn(QGridLayout *grid, int row, const Columns &columns)
{
    // Each box stands under the entry field it converts, in the entry panel's own grid.
    grid->addWidget(m_label33, row, columns.label, 1, columns.labelSpan);
    grid->addWidget(m_debit, row, columns.debit);
    grid->addWidget(m_credit, row, columns.credit);
    grid->addWidget(m_balance, row, columns.balance);
    // First rendering waits until the grid holds the boxes: a parentless widget made visible would
    // open as a window of its own. The grid must therefore already be set on a widget.
    render();
}

FilteredLineEdit *EuroEntryRow::amountField(int field)
{
    auto *edit = new FilteredLineEdit(QStringLiteral("Txteuro(%1)").arg(field));
    edit->setFont(Fonts::sheet());
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(EuroFields::MaxLength);
    edit->setKeypadPoint(true);
    EuroFields &currency = m_entry.euro;
    // The capture refers to the entry's own `euro`, not to the local name, so it stays valid after
    // this method returns, for as long as the entry lives.
    edit->setFilter([&currency, field](const QString &inserted, const QString &result) {
        return currency.acceptEuroInput(field, inserted, result);
    });
    // textEdited reports the user's edits and not setText, so text set by the program is not taken
    // for typing.
    connect(edit, &QLineEdit::textEdited, this,
            [&currency, field](const QString &text) { currency.euroFieldEdited(field, text); });
    connect(edit, &FilteredLineEdit::entered, this,
            [&currency, field] { currency.euroFieldEntered(field); });
    connect(edit, &FilteredLineEdit::clicked, this,
            [&currency, field] { currency.euroFieldClicked(field); });
    connect(edit, &FilteredLineEdit::keyReleased, this,
            [&currency, field] { currency.euroKeyReleased(field); });
    // These boxes are part of the entry panel: Enter saves there as in every other field.
    connect(edit, &QLineEdit::returnPressed, this, [this] { m_entry.commandSave(); });
    return edit;
}

void EuroEntryRow::render()
{
    const EuroFields &currency = m_entry.euro;
    m_label33->setText(currency.label33);
    // The caption beside the boxes names the currency, the heading above them the column.
    m_debit->setAccessibleName(QStringLiteral("Débits, ") + currency.label33.trimmed());
    m_credit->setAccessibleName(QStringLiteral("Crédits, ") + currency.label33.trimmed());
    m_debit->showText(currency.txteuro[EuroFields::EuroDebit]);
    m_credit->showText(currency.txteuro[EuroFields::EuroCredit]);
    m_balance->setText(currency.txteuro[EuroFields::EuroBalance]);
    // The casts give the list one element type, which the loop needs to deduce it from mixed
    // pointers.
    for (QWidget *w : {static_cast<QWidget *>(m_label33), static_cast<QWidget *>(m_debit),
                       static_cast<QWidget *>(m_credit), static_cast<QWidget *>(m_balance)})
        w->setVisible(currency.euroFieldsVisible);
}

EuroResultView::EuroResultView(EntryPanel &entry, QWidget *parent) : QWidget(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("EuroResultView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label25 = new QLabel;
    m_label25->setObjectName(QStringLiteral("Label25"));
    m_result = shownField(QStringLiteral("Txteuro(2)"), 15);
    row->addWidget(m_label25);
    row->addWidget(m_result);
    connect(&m_entry, &EntryPanel::changed, this, &EuroResultView::render);
    // The signal reports later changes only, so the present state is drawn here.
    render();
}

void EuroResultView::render()
{
    const EuroFields &currency = m_entry.euro;
    m_label25->setText(currency.label25);
    m_result->setText(currency.txteuro[EuroFields::FinalBalance]);
    // Hiding the container takes the caption and the amount with it.
    setVisible(currency.euroFieldsVisible);
}
