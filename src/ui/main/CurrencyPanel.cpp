/*
 * Edits the book's currency settings in place: txtVal reads them afresh and setTxtVal hands each
 * change straight back to the book, so no draft is held here. Only the tick box is mirrored, in
 * check1, which follows the currency changes the book reports. enregistrer completes and records
 * the settings, while fermer just hides the panel.
 */
#include "ui/main/CurrencyPanel.h"

#include "app/Book.h"
#include "core/Help.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

constexpr int HelpTopic = 180;

// Narrower than QChar::isDigit, which also takes the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The pointer leads into the caller's object and lives no longer than it; an index outside 0 to 3
// gives null, which callers must test.
QString *field(CurrencySettings &settings, int index)
{
    switch (index) {
    case CurrencyPanel::ExchangeRate:
        return &settings.rate;
    case CurrencyPanel::SecondCurrency:
        return &settings.secondCurrency;
    case CurrencyPanel::DualEntry:
        return &settings.dualEntry;
    case CurrencyPanel::BaseCurrency:
        return &settings.baseCurrency;
    default:
        return nullptr;
    }
}

} // namespace

CurrencyPanel::CurrencyPanel(const WindowContext &context)
    : WindowState(context.book), m_context(context)
{
    connect(&context.book, &Book::changed, this, [this](const Book::Changes &changes) {
        if (!changes.currency)
            return;
        check1 = m_context.book.currency().dualEntryOn();
        notifyChanged();
    });
    registerCommands();
}

void CurrencyPanel::registerCommands()
{
    auto openIt = Command::always([this] { open(); });
    Command menu = Command::menuItem(QStringLiteral("MnuOutils"), 70, QStringLiteral("MnuEuro"),
                                     QStringLiteral("E&uro"), QStringLiteral("Ctrl+U"));
    menu.separatorBefore = true;
    menu.run = openIt;
    menu.hidePanel = [this] {
        if (visible) {
            visible = false;
            notifyChanged();
        }
    };
    // The panel reset leaves the currency panel where it is.
    menu.panelSurvivesReset = true;
    m_context.commands.add(menu);

    Command button =
        Command::button(9, 40, QStringLiteral("Equiv. Valeurs"), QStringLiteral("equivalence"));
    button.run = openIt;
    m_context.commands.add(button);
}

QString CurrencyPanel::txtVal(int index) const
{
    // A local copy, since field() needs a modifiable object; the text is copied out before it
    // goes.
    CurrencySettings settings = m_context.book.currency();
    const QString *text = field(settings, index);
    return text ? *text : QString();
}

void CurrencyPanel::setTxtVal(int index, const QString &text)
{
    CurrencySettings settings = m_context.book.currency();
    // An unknown index leaves the book untouched.
    if (QString *target = field(settings, index)) {
        *target = text;
        m_context.book.setCurrency(settings);
    }
}

void CurrencyPanel::open()
{
    visible = true;
    notifyChanged();
}

void CurrencyPanel::setCheck1(bool ticked)
{
    check1 = ticked;
    setTxtVal(DualEntry, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

// Judges the inserted characters alone: "6.5" passes, "6,5" stops at the comma, and an empty
// insertion passes.
bool CurrencyPanel::acceptRateInput(const QString &inserted)
{
    for (QChar c : inserted)
        if (!isAsciiDigit(c) && c != u'.')
            return false;
    return true;
}

void CurrencyPanel::enregistrer()
{
    Book &book = m_context.book;
    // The completed settings go back to the book first, so the book and its record receive the
    // same values.
    const CurrencySettings settings = book.currency().withDefaults();
    book.setCurrency(settings);
    settings.toSettings(book.settings());
    visible = false;
    book.applyCurrency();
    m_context.main.valeursEuro();
    notifyChanged();
}

void CurrencyPanel::fermer()
{
    // Nothing is rolled back: edits already passed to the book stay there.
    visible = false;
    notifyChanged();
}

void CurrencyPanel::aide()
{
    if (Help *help = m_context.services.help)
        help->show(HelpTopic);
}
