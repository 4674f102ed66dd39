/*
 * Converts between the entry's amounts and their second-currency fields, and carries the currency
 * settings between the panel and Settings. The rate in txtVal[ExchangeRate] serves both
 * directions: valeursEuro rewrites the second-currency fields from the entry, and valeursFrs
 * rewrites the entry's debit and credit from those fields. Key releases start the conversion that
 * leads away from the field typed in. For the second-currency fields, euroFieldEdited has to come
 * before euroKeyReleased, or nothing is converted.
 */
#include "CurrencyPanel.h"

#include "FrmGene.h"
#include "app/Settings.h"
#include "core/Dialogs.h"
#include "core/Help.h"
#include "currency/Conversion.h"

#include <utility>

const QString CurrencyPanel::DefaultRate = QStringLiteral("6.543");
const QString CurrencyPanel::DefaultSecond = QStringLiteral("Euro");
const QString CurrencyPanel::DefaultDual = QStringLiteral("0");
const QString CurrencyPanel::DefaultBase = QStringLiteral("Frs.");
const QString CurrencyPanel::CaptionPrefix = QStringLiteral("Valeurs en : ");

namespace {

constexpr int ValeursMarkerLine = 9;
constexpr int HelpTopic = 180;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

CurrencyPanel::CurrencyPanel(FrmGene &gene) : m_gene(gene) {}

bool CurrencyPanel::dualEntry() const
{
    return Amount::read(txtVal[DualEntry]) == Amount::fromInt(1);
}

void CurrencyPanel::loadSettings(const Settings &settings)
{
    txtVal[ExchangeRate] = settings.line(Settings::ExchangeRate);
    txtVal[SecondCurrency] = settings.line(Settings::SecondCurrency);
    txtVal[DualEntry] = settings.line(Settings::DualEntry);
    txtVal[BaseCurrency] = settings.line(Settings::BaseCurrency);
    // dualEntry() reads txtVal, so the tick can only be set once the record's lines are loaded
    // above.
    check1 = dualEntry();
    m_gene.accountPanel.labCptFrs = txtVal[BaseCurrency];
    m_gene.accountPanel.labCptEur = txtVal[SecondCurrency];
    showCaptions();
    euroFieldsVisible = dualEntry();
}

// ---------------------------------------------------------------- the panel

void CurrencyPanel::open()
{
    visible = true;
    m_gene.notifyChanged();
}

void CurrencyPanel::setCheck1(bool ticked)
{
    check1 = ticked;
    // Key triggers see the new choice at once, because dualEntry() reads this text; the fields'
    // visibility waits for enregistrer().
    txtVal[DualEntry] = ticked ? QStringLiteral("1") : QStringLiteral("0");
}

bool CurrencyPanel::acceptRateInput(const QString &inserted)
{
    // Characters are judged one at a time, so an empty insertion passes.
    for (QChar c : inserted)
        if (!isAsciiDigit(c) && c != u'.')
            return false;
    return true;
}

void CurrencyPanel::enregistrer()
{
    const QString defaults[4] = {DefaultRate, DefaultSecond, DefaultDual, DefaultBase};
    // The defaults stand in the order of the Value enum. They are filled in before the captions,
    // the visibility and the settings are taken from txtVal, so none of these receives an empty
    // field.
    for (int i = 0; i < 4; ++i)
        if (txtVal[i].isEmpty())
            txtVal[i] = defaults[i];
    m_gene.accountPanel.labCptFrs = txtVal[BaseCurrency];
    m_gene.accountPanel.labCptEur = txtVal[SecondCurrency];
    euroFieldsVisible = dualEntry();
    Settings &settings = m_gene.settings();
    settings.setLine(ValeursMarkerLine, QStringLiteral("[Valeurs]"));
    settings.setLine(Settings::ExchangeRate, txtVal[ExchangeRate]);
    settings.setLine(Settings::SecondCurrency, txtVal[SecondCurrency]);
    settings.setLine(Settings::DualEntry, txtVal[DualEntry]);
    settings.setLine(Settings::BaseCurrency, txtVal[BaseCurrency]);
    // Hiding comes before valeursEuro(), which reopens the panel when the rate is missing; the
    // other way round, the panel would be closed again on the user.
    visible = false;
    valeursEuro();
    m_gene.notifyChanged();
}

void CurrencyPanel::fermer()
{
    visible = false;
    m_gene.notifyChanged();
}

void CurrencyPanel::aide()
{
    if (Help *help = m_gene.services().help)
        help->show(HelpTopic);
}

// ---------------------------------------------------------------- conversions

void CurrencyPanel::valeursEuro()
{
    const QString rateText = txtVal[ExchangeRate];
    const Conversion::RateState state = Conversion::rateState(rateText);
    // With a rate that is not a number, the fields and captions keep what they last showed.
    if (state == Conversion::RateState::NotNumber)
        return;
    if (state == Conversion::RateState::Missing)
        open();
    // Every field is zeroed first, so a debit or credit that is not converted below shows 0
    // instead of an earlier result. Indices 0 and 1 are not second-currency fields and are left
    // alone.
    for (int i = FinalBalance; i < EuroFieldCount; ++i)
        txteuro[i] = QStringLiteral("0");
    if (state == Conversion::RateState::Usable) {
        const EntryPanel &entry = m_gene.entry;
        auto convert = [&](int field, const QString &amount) {
            txteuro[field] = Conversion::toSecond(amount, rateText).value_or(QStringLiteral("0"));
        };
        const Amount zero;
        if (Amount::read(entry.txtSaisie[EntryPanel::Debit]) > zero)
            convert(EuroDebit, entry.txtSaisie[EntryPanel::Debit]);
        if (Amount::read(entry.txtSaisie[EntryPanel::Credit]) > zero)
            convert(EuroCredit, entry.txtSaisie[EntryPanel::Credit]);
        // The two balances are converted without the test for a positive amount, since a balance
        // may be negative.
        convert(EuroBalance, entry.txtSaisie[EntryPanel::Balance]);
        convert(FinalBalance, m_gene.labResultat);
    }
    showCaptions();
    m_gene.notifyChanged();
}

void CurrencyPanel::valeursFrs()
{
    // An unusable rate would turn the amount into 0.00 and lose what the user typed.
    const QString rateText = txtVal[ExchangeRate];
    if (!Conversion::rate(rateText))
        return;
    EntryPanel &entry = m_gene.entry;
    const Amount zero;
    // Only a positive field is written back. With 0 in the debit and 100 in the credit, the
    // entry's credit alone is replaced, and the modified flag makes the next commandSave() write
    // the line.
    if (Amount::read(txteuro[EuroDebit]) > zero) {
        entry.txtSaisie[EntryPanel::Debit] = *Conversion::toBase(txteuro[EuroDebit], rateText);
        entry.modified = true;
    }
    if (Amount::read(txteuro[EuroCredit]) > zero) {
        entry.txtSaisie[EntryPanel::Credit] = *Conversion::toBase(txteuro[EuroCredit], rateText);
        entry.modified = true;
    }
    m_gene.notifyChanged();
}

void CurrencyPanel::showCaptions()
{
    label25 = CaptionPrefix + txtVal[SecondCurrency];
    label33 = label25;
    m_gene.labCourant = txtVal[BaseCurrency];
}

// ---------------------------------------------------------------- triggers of the entry panel

void CurrencyPanel::debitKeyReleased()
{
    valeursEuro();
}

void CurrencyPanel::creditKeyReleased()
{
    if (dualEntry())
        valeursEuro();
}

void CurrencyPanel::operationPicked()
{
    // EntryPanel::pick calls this after it has loaded the line, because valeursEuro reads the
    // amounts from the entry's fields.
    if (check1)
        valeursEuro();
}

void CurrencyPanel::clearEntryFields()
{
    // The final balance belongs to the sheet, not to the entry, so txteuro[FinalBalance] keeps its
    // value here.
    txteuro[EuroDebit].clear();
    txteuro[EuroCredit].clear();
    txteuro[EuroBalance].clear();
    label25.clear();
    label33.clear();
}

// ---------------------------------------------------------------- typing in Txteuro(3), (4)

void CurrencyPanel::euroFieldEntered(int field)
{
    // A zero is emptied on entry so that the user types into a blank field instead of beside a 0.
    if (Amount::read(txteuro[field]).isZero()) {
        txteuro[field].clear();
        m_gene.notifyChanged();
    }
}

void CurrencyPanel::euroFieldClicked(int field)
{
    // One operation is a debit or a credit: typing one clears the other in both currencies.
    const bool debit = field == EuroDebit;
    txteuro[debit ? EuroCredit : EuroDebit] = QStringLiteral("0");
    m_gene.entry.txtSaisie[debit ? EntryPanel::Credit : EntryPanel::Debit] = QStringLiteral("0");
    m_gene.notifyChanged();
}

bool CurrencyPanel::acceptEuroInput(int field, const QString &inserted, const QString &result)
{
    // The comma is tested first, because acceptRateInput would refuse it too, but without telling
    // the user why.
    if (inserted.contains(u',')) {
        m_gene.services().dialogs->inform(
            QStringLiteral("Désolé, Seul le point est admis comme séparateur décimal."),
            QStringLiteral("Erreur : Virgule"), Dialogs::Icon::Critical);
        return false;
    }
    if (!acceptRateInput(inserted))
        return false;
    // Insertions without a point skip the count below, so digits can still be added once a point
    // is present.
    if (!inserted.contains(u'.'))
        return true;
    // One point between the two fields, as in the entry-currency amounts.
    const QString &other = txteuro[field == EuroDebit ? EuroCredit : EuroDebit];
    // With "12.5" in the credit, typing a point after "3" in the debit makes two points and is
    // refused; with "0" in the credit it makes one and passes.
    return result.count(u'.') + other.count(u'.') <= 1;
}

void CurrencyPanel::euroFieldEdited(int field, const QString &text)
{
    txteuro[field] = text;
    m_edited[field] = true;
}

void CurrencyPanel::euroKeyReleased(int field)
{
    // Reading the flag also clears it, so one edit leads to at most one conversion and a later key
    // release without an edit does nothing.
    if (!std::exchange(m_edited[field], false))
        return;
    if (field == EuroDebit || (field == EuroCredit && dualEntry()))
        valeursFrs();
}
