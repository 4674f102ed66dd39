/*
 * Builds the currency panel and ties its three text fields and check box to CurrencyPanel. Edits
 * are passed on as they are typed, and the buttons call the panel's own actions. Its changed
 * signal runs render, which writes the stored values back into the widgets. Both directions share
 * m_txtVal, indexed by the constants of CurrencyPanel, so the fields must be built before the
 * first render.
 */
#include "ui/widgets/main/CurrencyPanelView.h"

#include "ui/main/CurrencyPanel.h"
#include "ui/widgets/FilteredLineEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CurrencyPanelView::CurrencyPanelView(CurrencyPanel &panel, QWidget *parent)
    : OverlayPanel(QStringLiteral("Frame8"),
                   QStringLiteral("Initialiser l' équivalence  en Euro, ou ................"),
                   parent),
      m_panel(panel)
{
    auto *column = new QVBoxLayout(this);
    auto *caption = new QLabel(accessibleName());
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    column->addWidget(caption);
    auto *explanation = new QLabel(QStringLiteral(
        "Valeur en Frs de la monnaie dont vous désirez avoir l'équivalence ,   ........ou valeur "
        "du Frs  si la saisie est  faite avec cette autre valeur , Il peut s'agir de L'Euro , ou "
        "de toute autre devise"));
    explanation->setWordWrap(true);
    explanation->setMaximumWidth(420);
    column->addWidget(explanation);

    column->addLayout(buildValues());
    m_check1 = new QCheckBox(QStringLiteral("Valeurs en double saisies  ?"));
    m_check1->setObjectName(QStringLiteral("Check1"));
    // clicked comes only from the user, unlike toggled, which setChecked in render would also
    // emit.
    connect(m_check1, &QCheckBox::clicked, this,
            [this](bool ticked) { m_panel.setCheck1(ticked); });
    column->addWidget(m_check1);

    column->addLayout(buildButtons());

    connect(&m_panel, &CurrencyPanel::changed, this, &CurrencyPanelView::render);
    render();
}

// valueField stores each field in m_txtVal as it creates it, so the buddy, names and filters can
// be set only after the three calls. The order of those calls is the order on the line.
QLayout *CurrencyPanelView::buildValues()
{
    auto *values = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Valeur de  1"));
    values->addWidget(caption);
    values->addWidget(valueField(CurrencyPanel::SecondCurrency, 10));
    values->addWidget(new QLabel(QStringLiteral("=")));
    values->addWidget(valueField(CurrencyPanel::ExchangeRate, 10));
    values->addWidget(valueField(CurrencyPanel::BaseCurrency, 10));
    // The line reads "Valeur de 1 Euro = 6.543 Frs.": the caption names the first field; the
    // two after the "=" are named for what they hold.
    caption->setBuddy(m_txtVal[CurrencyPanel::SecondCurrency]);
    m_txtVal[CurrencyPanel::ExchangeRate]->setAccessibleName(
        QStringLiteral("Taux, en monnaie de saisie"));
    m_txtVal[CurrencyPanel::BaseCurrency]->setAccessibleName(QStringLiteral("Monnaie de saisie"));
    m_txtVal[CurrencyPanel::ExchangeRate]->setKeypadPoint(true);
    // Only the inserted piece is tested; the second argument is left unused.
    m_txtVal[CurrencyPanel::ExchangeRate]->setFilter([](const QString &inserted, const QString &) {
        return CurrencyPanel::acceptRateInput(inserted);
    });
    // The currency names are written into the settings file.
    for (int name : {CurrencyPanel::SecondCurrency, CurrencyPanel::BaseCurrency})
        m_txtVal[name]->setFilter([](const QString &inserted, const QString &) {
            return CurrencyPanel::acceptsText(inserted);
        });
    return values;
}

QLayout *CurrencyPanelView::buildButtons()
{
    auto *buttons = new QHBoxLayout;
    addButton(buttons, QStringLiteral("CmdEnregistrer"), QStringLiteral("Enregistrer"),
              [this] { m_panel.enregistrer(); });
    addButton(buttons, QStringLiteral("CmdFermer"), QStringLiteral("Fermer"),
              [this] { m_panel.fermer(); });
    addButton(buttons, QStringLiteral("CmdAide"), QStringLiteral("Aide"),
              [this] { m_panel.aide(); });
    return buttons;
}

// chars sets only the least width, while MaxLength limits the typing. Two digits of room are
// added: for 10 characters and a digit 8 pixels wide, the field is at least 12 * 8 = 96 pixels.
// The index must be below 4, the size of m_txtVal.
FilteredLineEdit *CurrencyPanelView::valueField(int index, int chars)
{
    auto *field = new FilteredLineEdit(QStringLiteral("TxtVal(%1)").arg(index), this);
    field->setMaxLength(CurrencyPanel::MaxLength);
    field->setMinimumWidth(fontMetrics().horizontalAdvance(u'0') * (chars + 2));
    // The index is captured by value, so each field reports under its own number.
    connect(field, &QLineEdit::textEdited, this,
            [this, index](const QString &text) { m_panel.setTxtVal(index, text); });
    m_txtVal[index] = field;
    return field;
}

void CurrencyPanelView::render()
{
    const CurrencyPanel &currency = m_panel;
    // The indexes are named one by one because m_txtVal has four slots and buildValues fills
    // three; a loop over the whole array would meet a null pointer.
    for (int i :
         {CurrencyPanel::ExchangeRate, CurrencyPanel::SecondCurrency, CurrencyPanel::BaseCurrency})
        m_txtVal[i]->showText(currency.txtVal(i));
    m_check1->setChecked(currency.check1);
    // Shown or hidden last, when the fields already hold the current values.
    setShown(currency.visible);
}
