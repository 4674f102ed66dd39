/*
 * Converts amounts between the entry's currency and the second one, in both directions.
 * valeursEuro rebuilds the txteuro boxes from the entry's text and the final balance it is handed,
 * while valeursFrs carries a typed debit or credit back into the entry. Typing passes through
 * acceptEuroInput, then euroFieldEdited, which only marks the box, then euroKeyReleased, which
 * converts if the mark is set. The rate is read from the book at every conversion, and a rate that
 * cannot be used leaves the entry's amounts alone.
 */
#include "ui/main/EuroFields.h"

#include "app/Book.h"
#include "core/Dialogs.h"
#include "currency/Conversion.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"
#include "ui/WindowState.h"
#include "ui/main/EntryFields.h"

#include <utility>

QString EuroFields::captionPrefix()
{
    return QStringLiteral("Valeurs en : ");
}

namespace {

bool isRateCharacter(QChar c)
{
    // The range test takes ASCII digits only, where QChar::isDigit would let in digits of other
    // scripts. A sign fails too, so no negative amount can be typed.
    return (c >= u'0' && c <= u'9') || c == u'.';
}

} // namespace

// Keeps references, not copies: the entry, the context and the owner must outlive this object.
EuroFields::EuroFields(EntryFields &entry, const WindowContext &context, WindowState &owner)
    : m_entry(entry), m_context(context), m_owner(owner)
{
}

bool EuroFields::dualEntry() const
{
    // This is the live setting; euroFieldsVisible can differ from it until currencyApplied copies
    // it.
    return m_context.book.currency().dualEntryOn();
}

void EuroFields::currencyApplied()
{
    euroFieldsVisible = dualEntry();
    m_owner.notifyChanged();
}

void EuroFields::loadSettings()
{
    showCaptions();
    currencyApplied();
}

void EuroFields::showCaptions()
{
    label25 = captionPrefix() + m_context.book.currency().secondCurrency;
    label33 = label25;
}

// ---------------------------------------------------------------- conversions

void EuroFields::valeursEuro(const QString &finalBalance)
{
    const QString rateText = m_context.book.currency().rate;
    const Conversion::RateState state = Conversion::rateState(rateText);
    // A rate that is not a number stops here: boxes and captions keep their old text and no change
    // is announced.
    if (state == Conversion::RateState::NotNumber)
        return;
    // The state is not read again after the command, so this pass still ends with "0" in every box
    // shown.
    if (state == Conversion::RateState::Missing)
        m_context.main.runCommand(QStringLiteral("MnuEuro"));
    // Zeroing first matters because a debit or credit that is not above zero is skipped below:
    // with debit "50" and credit "0", only the debit box is converted and the credit box stays
    // "0". Indices 0 and 1 are not used.
    for (int i = FinalBalance; i < FieldCount; ++i)
        txteuro[i] = QStringLiteral("0");
    if (state == Conversion::RateState::Usable) {
        auto convert = [&](int field, const QString &amount) {
            txteuro[field] = Conversion::toSecond(amount, rateText).value_or(QStringLiteral("0"));
        };
        const Amount zero;
        if (Amount::read(m_entry.text(EntryFields::Debit)) > zero)
            convert(EuroDebit, m_entry.text(EntryFields::Debit));
        if (Amount::read(m_entry.text(EntryFields::Credit)) > zero)
            convert(EuroCredit, m_entry.text(EntryFields::Credit));
        convert(EuroBalance, m_entry.text(EntryFields::Balance));
        convert(FinalBalance, finalBalance);
    }
    showCaptions();
    m_owner.notifyChanged();
}

void EuroFields::valeursFrs()
{
    // An unusable rate would turn the amount into 0.00 and lose what the user typed.
    const QString rateText = m_context.book.currency().rate;
    // The results of toBase are dereferenced below without a test of their own, so this return
    // must stay ahead of them.
    if (!Conversion::rate(rateText))
        return;
    const Amount zero;
    if (Amount::read(txteuro[EuroDebit]) > zero) {
        m_entry.setText(EntryFields::Debit, *Conversion::toBase(txteuro[EuroDebit], rateText));
        m_entry.setAmountChanged();
    }
    if (Amount::read(txteuro[EuroCredit]) > zero) {
        m_entry.setText(EntryFields::Credit, *Conversion::toBase(txteuro[EuroCredit], rateText));
        m_entry.setAmountChanged();
    }
    m_owner.notifyChanged();
}

// ---------------------------------------------------------------- triggers of the entry panel

void EuroFields::debitKeyReleased(const QString &finalBalance)
{
    valeursEuro(finalBalance);
}

void EuroFields::creditKeyReleased(const QString &finalBalance)
{
    if (dualEntry())
        valeursEuro(finalBalance);
}

void EuroFields::operationPicked(const QString &finalBalance)
{
    if (dualEntry())
        valeursEuro(finalBalance);
}

void EuroFields::clearEntryFields()
{
    // The boxes become empty, not "0", and the final balance is kept. No change is announced here,
    // so the caller has to do it; the captions return with the next showCaptions.
    txteuro[EuroDebit].clear();
    txteuro[EuroCredit].clear();
    txteuro[EuroBalance].clear();
    label25.clear();
    label33.clear();
}

// ---------------------------------------------------------------- typing in Txteuro(3), (4)

void EuroFields::euroFieldEntered(int field)
{
    // Removes a "0" or "0.00" so that typing starts in an empty box. The edit mark is not set, so
    // entering a box does not cause a conversion.
    if (Amount::read(txteuro[field]).isZero()) {
        txteuro[field].clear();
        m_owner.notifyChanged();
    }
}

void EuroFields::euroFieldClicked(int field)
{
    // One operation is a debit or a credit: typing one clears the other in both currencies.
    const bool debit = field == EuroDebit;
    // The "0" also gives up any decimal point the other box held, which acceptEuroInput would
    // count against this one.
    txteuro[debit ? EuroCredit : EuroDebit] = QStringLiteral("0");
    m_entry.setText(debit ? EntryFields::Credit : EntryFields::Debit, QStringLiteral("0"));
    m_owner.notifyChanged();
}

bool EuroFields::acceptEuroInput(int field, const QString &inserted, const QString &result)
{
    if (inserted.contains(u',')) {
        m_context.dialogs().inform(
            QStringLiteral("Désolé, Seul le point est admis comme séparateur décimal."),
            QStringLiteral("Erreur : Virgule"), Dialogs::Icon::Critical);
        return false;
    }
    // A deletion inserts nothing, so it passes this loop and is accepted by the test after it.
    for (QChar c : inserted)
        if (!isRateCharacter(c))
            return false;
    if (!inserted.contains(u'.'))
        return true;
    // One point between the two boxes, as in the entry-currency amounts.
    const QString &other = txteuro[field == EuroDebit ? EuroCredit : EuroDebit];
    // With "0" in the other box, "12." counts one point and is accepted, while "1.2." counts two
    // and is refused.
    return result.count(u'.') + other.count(u'.') <= 1;
}

void EuroFields::euroFieldEdited(int field, const QString &text)
{
    txteuro[field] = text;
    m_edited[field] = true;
}

void EuroFields::euroKeyReleased(int field)
{
    // Reading and clearing the mark in one step makes one edit convert once, even if more keys are
    // released afterwards.
    if (!std::exchange(m_edited[field], false))
        return;
    if (field == EuroDebit || (field == EuroCredit && dualEntry()))
        valeursFrs();
}
