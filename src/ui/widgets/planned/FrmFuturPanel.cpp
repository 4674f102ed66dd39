/*
 * Draws the entry fields of a FrmFutur and passes back what the user does in them. The constructor
 * lays out a grid with three builder methods, which also store their widgets in arrays indexed by
 * FrmFutur's enums; the buddies and render look the widgets up there. FrmFutur holds the values,
 * and its changed signal runs render to copy them to the screen. The m_rendering flag keeps combo
 * changes made by render from going back as the user's choices.
 */
#include "ui/widgets/planned/FrmFuturPanel.h"

#include "ui/planned/FrmFutur.h"
#include "ui/widgets/FilteredLineEdit.h"
#include "ui/widgets/Fonts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

FrmFuturPanel::FrmFuturPanel(FrmFutur &futur, QWidget *parent) : QFrame(parent), m_futur(futur)
{
    setObjectName(QStringLiteral("FramFutur"));
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(4);
    const char16_t *const headings[] = {u"Date", u"Périodicité", u"libellé", u"Débits",
                                        u" Crédits  "};
    // The headings are kept in an array because their buddies are built later in the constructor.
    QLabel *heading[5];
    for (int col = 0; col < 5; ++col) {
        heading[col] = new QLabel(QString::fromUtf16(headings[col]));
        grid->addWidget(heading[col], 0, col);
    }

    auto *date = new FilteredLineEdit(QStringLiteral("Txtfutur(0)"));
    date->setMaxLength(FrmFutur::maxLength(FrmFutur::DateBox));
    // The filter asks FrmFutur about a change before the text takes it; textEdited below reports
    // the text once it has changed.
    date->setFilter([this](const QString &in, const QString &out) {
        return m_futur.acceptText(FrmFutur::DateBox, in, out);
    });
    connect(date, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_futur.fieldEdited(FrmFutur::DateBox, t); });
    // The date box has no builder of its own, so it is stored by hand here, where render expects
    // it.
    m_txtfutur[FrmFutur::DateBox] = date;
    grid->addWidget(date, 1, 0);
    grid->addWidget(choice(FrmFutur::PeriodicityChoice), 1, 1);
    grid->addWidget(choice(FrmFutur::LabelChoice), 1, 2);
    grid->addWidget(amountBox(FrmFutur::DebitBox), 1, 3);
    grid->addWidget(amountBox(FrmFutur::CreditBox), 1, 4);

    m_labfutur8 = new QLabel;
    m_labfutur8->setObjectName(QStringLiteral("Labfutur(8)"));
    m_labfutur8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Spanning the first three columns puts the two boxes that follow on this row under the debit
    // and credit columns.
    grid->addWidget(m_labfutur8, 2, 0, 1, 3);
    grid->addWidget(euroBox(FrmFutur::EuroDebit), 2, 3);
    grid->addWidget(euroBox(FrmFutur::EuroCredit), 2, 4);

    auto *debitAccount = new QLabel(QStringLiteral("Compte à débiter"));
    auto *creditAccount = new QLabel(QStringLiteral("Compte à Créditer"));
    grid->addWidget(debitAccount, 3, 0, 1, 2);
    grid->addWidget(creditAccount, 3, 2, 1, 2);
    grid->addWidget(choice(FrmFutur::DebitAccountChoice), 4, 0, 1, 2);
    grid->addWidget(choice(FrmFutur::CreditAccountChoice), 4, 2, 1, 2);
    // Each heading names the field below it, for a screen reader.
    heading[0]->setBuddy(date);
    heading[1]->setBuddy(m_combfutur[FrmFutur::PeriodicityChoice]);
    heading[2]->setBuddy(m_combfutur[FrmFutur::LabelChoice]);
    heading[3]->setBuddy(m_txtfutur[FrmFutur::DebitBox]);
    heading[4]->setBuddy(m_txtfutur[FrmFutur::CreditBox]);
    debitAccount->setBuddy(m_combfutur[FrmFutur::DebitAccountChoice]);
    creditAccount->setBuddy(m_combfutur[FrmFutur::CreditAccountChoice]);
    auto *save = new QPushButton(QStringLiteral("Enregistrer"));
    save->setObjectName(QStringLiteral("CmdSavFutur"));
    connect(save, &QPushButton::clicked, this, [this] { m_futur.save(); });
    grid->addWidget(save, 4, 4);
    // The label column takes about two parts of the spare width and the periodicity column one: of
    // 90 spare pixels, some 60 and 30.
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(1, 1);

    connect(&m_futur, &FrmFutur::changed, this, &FrmFuturPanel::render);
    // The first render fills the fields without waiting for a signal. It goes through all the
    // widget arrays, so it has to come after the last box and combo is built.
    render();
}

// Builds one of the two amount boxes and stores it under its field number. The lambdas copy the
// field, so each box reports under its own number long after this call has returned. The caller
// only has to place the box in the grid, which makes the panel its owner.
FilteredLineEdit *FrmFuturPanel::amountBox(int field)
{
    const auto f = FrmFutur::Field(field);
    auto *box = new FilteredLineEdit(QStringLiteral("Txtfutur(%1)").arg(field));
    box->setMaxLength(FrmFutur::maxLength(f));
    box->setAlignment(Qt::AlignRight);
    box->setFont(Fonts::sheet());
    box->setFilter([this, f](const QString &in, const QString &out) {
        return m_futur.acceptText(f, in, out);
    });
    connect(box, &QLineEdit::textEdited, this,
            [this, f](const QString &t) { m_futur.fieldEdited(f, t); });
    // The click is reported as a side, true for debit and false for credit. A field other than
    // DebitBox would count as credit, so this builder suits only the two amounts.
    connect(box, &FilteredLineEdit::clicked, this,
            [this, f] { m_futur.amountClicked(f == FrmFutur::DebitBox); });
    connect(box, &FilteredLineEdit::keyReleased, this, [this, f] { m_futur.amountKeyReleased(f); });
    m_txtfutur[field] = box;
    return box;
}

// The counterpart of amountBox for the second-currency row: it has its own handlers for text and
// keys, but shares amountClicked, so a click here counts as one on the same side of the row above.
FilteredLineEdit *FrmFuturPanel::euroBox(int index)
{
    const auto b = FrmFutur::EuroBox(index);
    auto *box = new FilteredLineEdit(QStringLiteral("Txteuro(%1)").arg(index));
    box->setMaxLength(FrmFutur::BoxLimit);
    box->setAlignment(Qt::AlignRight);
    box->setFont(Fonts::sheet());
    box->setFilter([this, b](const QString &in, const QString &out) {
        return m_futur.acceptEuro(b, in, out);
    });
    connect(box, &QLineEdit::textEdited, this,
            [this, b](const QString &t) { m_futur.euroEdited(b, t); });
    // Unlike the boxes of amountBox, these also report being entered.
    connect(box, &FilteredLineEdit::entered, this, [this, b] { m_futur.euroFocused(b); });
    connect(box, &FilteredLineEdit::clicked, this,
            [this, b] { m_futur.amountClicked(b == FrmFutur::EuroDebit); });
    connect(box, &FilteredLineEdit::keyReleased, this, [this, b] { m_futur.euroKeyReleased(b); });
    m_txteuro[index] = box;
    return box;
}

QComboBox *FrmFuturPanel::choice(int index)
{
    const auto c = FrmFutur::Choice(index);
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("Combfutur(%1)").arg(index));
    combo->setEditable(true);
    // Typed text stays as typed: no completion from the list, nothing added to it.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(c == FrmFutur::PeriodicityChoice ? 11 : 22);
    // editTextChanged fires both for typing and for an item picked from the list, which is why it
    // is used. It fires for changes made by the program too, so the flag has to tell render's own
    // writes apart.
    connect(combo, &QComboBox::editTextChanged, this, [this, c](const QString &t) {
        if (!m_rendering)
            m_futur.choiceEdited(c, t);
    });
    m_combfutur[index] = combo;
    return combo;
}

// Child widgets that accept a press keep it, so this runs for the bare panel and for labels, which
// let presses through.
void FrmFuturPanel::mousePressEvent(QMouseEvent *event)
{
    m_futur.backgroundClicked();
    QFrame::mousePressEvent(event);
}

void FrmFuturPanel::render()
{
    // Raised before the first combo is touched and lowered at the end: clear, addItems and
    // setEditText below all can emit editTextChanged, and a half-filled combo would otherwise
    // overwrite the choice held by FrmFutur.
    m_rendering = true;
    auto fill = [](QComboBox *combo, const QStringList &items, const QString &text) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown.append(combo->itemText(i));
        // The items are replaced only when they differ, so a change elsewhere in the panel does
        // not rebuild a list the user may have open.
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        // Compared after the items, because the order matters: filling an emptied combo makes its
        // first item current and shows that item's text, which this then puts right.
        if (combo->currentText() != text)
            combo->setEditText(text);
    };
    fill(m_combfutur[FrmFutur::PeriodicityChoice], m_futur.periodicityChoices,
         m_futur.combfutur[FrmFutur::PeriodicityChoice]);
    fill(m_combfutur[FrmFutur::LabelChoice], m_futur.labelChoices(),
         m_futur.combfutur[FrmFutur::LabelChoice]);
    // Both account combos offer the same accounts, but each has its own chosen text.
    for (int c : {FrmFutur::DebitAccountChoice, FrmFutur::CreditAccountChoice})
        fill(m_combfutur[c], m_futur.accountChoices, m_futur.combfutur[c]);
    for (int f : {FrmFutur::DateBox, FrmFutur::DebitBox, FrmFutur::CreditBox})
        m_txtfutur[f]->showText(m_futur.txtfutur[f]);
    for (int b : {FrmFutur::EuroDebit, FrmFutur::EuroCredit})
        m_txteuro[b]->showText(m_futur.txteuro[b]);
    m_labfutur8->setText(m_futur.labfutur8);
    // The caption beside the second-currency boxes names the currency, the headings their
    // columns.
    m_txteuro[FrmFutur::EuroDebit]->setAccessibleName(QStringLiteral("Débits, ") +
                                                      m_futur.labfutur8.trimmed());
    m_txteuro[FrmFutur::EuroCredit]->setAccessibleName(QStringLiteral("Crédits, ") +
                                                       m_futur.labfutur8.trimmed());
    m_rendering = false;
}
