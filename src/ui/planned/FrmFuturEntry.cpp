// The planned-entry panel of the planned-operations window: reset, picking a line, creating,
// modifying and deleting an operation, the second-currency amounts and the keyboard rules.
#include "ui/planned/FrmFutur.h"

#include "app/Book.h"
#include "core/Amount.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "currency/Conversion.h"
#include "planned/Periodicity.h"
#include "planned/PlannedList.h"
#include "planned/PlannedOperation.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

#include <utility>

namespace {

QString InputError()
{
    return QStringLiteral("Erreur de saisie");
}

QString Suppression()
{
    return QStringLiteral("Suppression");
}

// True when each character is one of the ten ASCII digits or in the allowed set: "12/" passes with
// "/", "12-" does not. Empty text passes, which lets a deletion through when nothing is inserted.
bool onlyOf(const QString &text, QStringView allowed)
{
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !allowed.contains(c))
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------- reset and pick

void FrmFutur::clearPanel()
{
    // Dropping the pick turns the next save into a creation instead of a change to a line. This
    // method sends no notification: its callers do so once their own changes are finished.
    numLine = -1;
    txtfutur[DateBox] = DateText::format(m_context.today());
    txtfutur[DebitBox] = QStringLiteral("0");
    txtfutur[CreditBox] = QStringLiteral("0");
    combfutur[PeriodicityChoice] = Periodicity::monthly();
    combfutur[LabelChoice].clear();
    combfutur[CreditAccountChoice].clear();
    combfutur[DebitAccountChoice].clear();
    txteuro[EuroDebit] = QStringLiteral("0");
    txteuro[EuroCredit] = QStringLiteral("0");
    labfutur8.clear();
    entryChanged = false;
}

void FrmFutur::misAjour()
{
    clearPanel();
    notifyChanged();
}

// The focus is asked for after the reset, so the date box already holds today when the user
// reaches it.
void FrmFutur::newEntry()
{
    misAjour();
    Q_EMIT focusRequested(QStringLiteral("Txtfutur(0)"));
}

void FrmFutur::ligneActive()
{
    if (currentRow < 0 || currentRow >= listfutur.size())
        return;
    // From here on the line is picked: save will replace it rather than append, and execution is
    // enabled. currentRow may move with later clicks without changing the pick.
    numLine = currentRow;
    // The stored line is split into the panel's fields by assigning them directly, not through
    // fieldEdited or choiceEdited, so filling the panel does not count as an edit.
    const PlannedOperation op = PlannedOperation::read(listfutur.at(numLine));
    txtfutur[DateBox] = op.date;
    combfutur[PeriodicityChoice] = op.periodicity;
    combfutur[LabelChoice] = op.label;
    txtfutur[DebitBox] = op.debit;
    txtfutur[CreditBox] = op.credit;
    combfutur[DebitAccountChoice] = op.debitAccount;
    combfutur[CreditAccountChoice] = op.creditAccount;
    entryChanged = false;
    if (m_context.book.currency().dualEntryOn())
        valeursEuro();
    notifyChanged();
}

// ---------------------------------------------------------------- create, modify, delete

void FrmFutur::savePending()
{
    if (entryChanged)
        save();
}

// The single way in for saving, whichever command asks. The checks run from the date to the
// accounts, and the list is touched only after all of them passed. A date that cannot be read
// keeps what was typed, whereas a refused creation empties the panel.
void FrmFutur::save()
{
    if (!entryChanged)
        return;
    if (numLine >= 0) {
        modify();
        return;
    }
    if (!readDate())
        return;
    normaliseAmounts();
    // With no amount on either side there is nothing to plan: the panel is reset without a
    // message. The amounts were made numeric just before, so a text that is no number counts as
    // zero here.
    if ((Amount::read(txtfutur[DebitBox]) + Amount::read(txtfutur[CreditBox])).isZero()) {
        misAjour();
        return;
    }
    if (combfutur[PeriodicityChoice].trimmed().isEmpty())
        combfutur[PeriodicityChoice] = Periodicity::once();
    if (creationRefused())
        return;
    // Copied before the list changes, because writeList needs it to go back when the file cannot
    // be written.
    const QStringList before = listfutur;
    listfutur.append(panelOperation().line());
    // Sorted before writing, so the file receives the lines in the order shown. The new line's row
    // may differ from the end where it was appended, which is harmless since no line is picked
    // during a creation.
    PlannedList::sort(listfutur);
    if (!writeList(before))
        return;
    misAjour();
}

void FrmFutur::modify()
{
    // Tested before entryChanged, so that choosing the menu command with no line picked explains
    // what to do instead of staying silent.
    if (numLine < 0 || numLine >= listfutur.size()) {
        m_context.dialogs().inform(
            QStringLiteral("Sélectionnez par un DblClick dans la liste l'opération à modifier"),
            Suppression(), Dialogs::Icon::Critical);
        return;
    }
    if (!entryChanged)
        return;
    normaliseAmounts();
    // Unlike a creation, a change that leaves no amount stops without a reset: the line stays
    // picked and the list keeps its old version.
    if ((Amount::read(txtfutur[DebitBox]) + Amount::read(txtfutur[CreditBox])).isZero())
        return;
    if (combfutur[PeriodicityChoice].trimmed().isEmpty())
        combfutur[PeriodicityChoice] = Periodicity::once();
    const QString debitAccount = combfutur[DebitAccountChoice].trimmed();
    // Must come before the comparison below: two empty accounts are equal too, and would be
    // announced as identical banks.
    if (debitAccount.isEmpty() && combfutur[CreditAccountChoice].trimmed().isEmpty())
        return;
    // A transfer from an account to itself can never be executed: refused as on creation,
    // but what was typed stays, picked, for the user to mend.
    if (debitAccount == combfutur[CreditAccountChoice].trimmed()) {
        m_context.dialogs().message(QStringLiteral("Opération impossible , banques identiques."),
                                    QStringLiteral("Même banque"), Dialogs::Icon::Question,
                                    Dialogs::Buttons::Ok);
        notifyChanged();
        return;
    }
    if (!readDate())
        return;
    // In its place, even when its date moved: the next load sorts it.
    const QStringList before = listfutur;
    listfutur.replace(numLine, panelOperation().line());
    if (!writeList(before))
        return;
    misAjour();
}

void FrmFutur::remove(bool savePendingFirst)
{
    if (savePendingFirst)
        savePending();
    Dialogs &dialogs = m_context.dialogs();
    // The pick is tested after the pending save, because a save that succeeds resets the panel and
    // numLine with it. An index read earlier could point at another line once the list is sorted.
    if (numLine < 0 || numLine >= listfutur.size()) {
        dialogs.inform(
            QStringLiteral("Sélectionnez par un DblClick dans la liste l'opération à supprimer "),
            Suppression(), Dialogs::Icon::Critical);
        return;
    }
    if (!dialogs.askYesNo(
            QStringLiteral("Attention suppression de l'opération sélectionnée, continuer ? "),
            Suppression()))
        return;
    const QStringList before = listfutur;
    // The removal is done in memory first and taken back by writeList on failure. Passing true
    // allows the file itself to be deleted when this was the last line.
    listfutur.removeAt(numLine);
    if (!writeList(before, true))
        return;
    misAjour();
}

bool FrmFutur::readDate()
{
    // A reference to the box itself: each successful path rewrites the date in place, in the
    // common format, and panelOperation later takes it from there. An empty date is not refused
    // but becomes today.
    QString &date = txtfutur[DateBox];
    if (date.trimmed().isEmpty()) {
        date = DateText::format(m_context.today());
        return true;
    }
    if (const std::optional<QDate> read = DateText::parse(date)) {
        date = DateText::format(*read);
        return true;
    }
    // What was typed stays in the box, for the user to mend.
    m_context.dialogs().inform(QStringLiteral("La date d'échéance « ") + date +
                                   QStringLiteral(" » n'est pas une date : tapez-la sous la "
                                                  "forme jj/mm/aaaa."),
                               InputError(), Dialogs::Icon::Critical);
    notifyChanged();
    return false;
}

// Only texts that are no number are replaced; a valid amount keeps its typed form until
// panelOperation formats it.
void FrmFutur::normaliseAmounts()
{
    for (Field f : {DebitBox, CreditBox})
        if (!Amount::isNumber(txtfutur[f]))
            txtfutur[f] = QStringLiteral("0");
}

// Resets the panel after the message, so what was typed is lost. modify shows its own message
// rather than calling this, since it must keep the entry and the pick.
void FrmFutur::refuse(const QString &text, const QString &title)
{
    m_context.dialogs().message(text, title, Dialogs::Icon::Question, Dialogs::Buttons::Ok);
    misAjour();
}

// True means refused, with the message shown and the panel already emptied. The order matters:
// once both accounts are known not to be empty together, the last comparison can only match two
// named ones. For example, a debit of 50 with only a credit account is refused by the third test,
// while a credit of 50 with that same account passes them all. With two different accounts, either
// amount is accepted.
bool FrmFutur::creationRefused()
{
    const QString debitAccount = combfutur[DebitAccountChoice].trimmed();
    const QString creditAccount = combfutur[CreditAccountChoice].trimmed();
    const Amount zero;
    if (debitAccount.isEmpty() && creditAccount.isEmpty()) {
        refuse(QStringLiteral("Sur quelle banque ?"), InputError());
    } else if (creditAccount.isEmpty() && Amount::read(txtfutur[CreditBox]) > zero) {
        refuse(QStringLiteral("Bizarre !, Débiter une Banque d'une somme à créditer ?"),
               InputError());
    } else if (debitAccount.isEmpty() && Amount::read(txtfutur[DebitBox]) > zero) {
        refuse(QStringLiteral("Bizarre !, Créditer une Banque d'une somme à débiter ?"),
               InputError());
    } else if (debitAccount == creditAccount) {
        refuse(QStringLiteral("Opération impossible , banques identiques."),
               QStringLiteral("Même banque"));
    } else {
        return false;
    }
    return true;
}

PlannedOperation FrmFutur::panelOperation() const
{
    // The amount is formatted first and cut to its column afterwards, so the limit applies to the
    // text really stored.
    auto amount = [](const QString &text) {
        return cutAmountText(Amount::read(text).format(), PlannedOperation::AmountLimit);
    };
    PlannedOperation op;
    op.date = txtfutur[DateBox].trimmed();
    op.periodicity =
        combfutur[PeriodicityChoice].trimmed().left(PlannedOperation::PeriodicityLimit);
    // The label keeps its spaces, while the accounts are trimmed before the cut, so leading blanks
    // do not use up their columns.
    op.label = combfutur[LabelChoice].left(PlannedOperation::TextLimit);
    op.debit = amount(txtfutur[DebitBox]);
    op.credit = amount(txtfutur[CreditBox]);
    op.debitAccount = combfutur[DebitAccountChoice].trimmed().left(PlannedOperation::TextLimit);
    op.creditAccount = combfutur[CreditAccountChoice].trimmed().left(PlannedOperation::TextLimit);
    return op;
}

// Called after listfutur has been changed, with the earlier list in `before`. True means the file
// holds the new list, and the caller may then reset the panel. On false the list is already
// restored and the user told, so the caller has only to return.
bool FrmFutur::writeList(const QStringList &before, bool deleteWhenEmpty)
{
    // The failure is prepared first and stays in force when the file could not be read at loading:
    // writing then would replace contents nobody has seen.
    Result written = Result::failed(m_unreadWhy + QStringLiteral(" Il n'est pas réécrit."));
    if (!m_fileUnread)
        written = m_context.book.writePlanned(listfutur, deleteWhenEmpty);
    if (written) {
        // The window compares the book's list with this copy when the book reports a change, to
        // tell whether the list differs from what it last wrote or read.
        m_plannedSeen = listfutur;
        return true;
    }
    // The list shows what the file holds; what was typed stays in the panel.
    m_context.dialogs().inform(written.error(), title(), Dialogs::Icon::Critical);
    listfutur = before;
    // The pick survives a failed write, so the user can try again. It is dropped only when it no
    // longer falls inside the restored list.
    if (numLine >= listfutur.size())
        numLine = -1;
    notifyChanged();
    return false;
}

// ---------------------------------------------------------------- second currency

void FrmFutur::valeursEuro()
{
    Book &book = m_context.book;
    // A zero rate cannot convert anything, so a working one is stored before going on. The
    // settings are changed on a copy, handed to the book and then applied; the rate is read again
    // below to pick up the new value.
    if (Amount::read(book.currency().rate).isZero()) {
        // No rate yet: one unit for one, for this window and every other one.
        CurrencySettings currency = book.currency();
        currency.rate = QStringLiteral("1");
        m_context.dialogs().inform(QStringLiteral(" Valeur non initialisée !!"));
        currency.secondCurrency = QStringLiteral(" Frs");
        book.setCurrency(currency);
        book.applyCurrency();
    }
    const QString rate = book.currency().rate;
    const auto debit = Conversion::toSecond(txtfutur[DebitBox], rate);
    const auto credit = Conversion::toSecond(txtfutur[CreditBox], rate);
    // Both conversions must succeed before either box is filled, so the pair never mixes a new
    // value with an old one. On failure the boxes keep their contents and the caption goes.
    if (!debit || !credit) {
        labfutur8.clear();
        notifyChanged();
        return;
    }
    txteuro[EuroDebit] = *debit;
    txteuro[EuroCredit] = *credit;
    labfutur8 = QStringLiteral("Valeurs en : ") + book.currency().secondCurrency;
    notifyChanged();
}

void FrmFutur::valeursFrs()
{
    const QString rate = m_context.book.currency().rate;
    // Without a usable rate the amounts stay as they are; this test also comes before the result
    // of toBase is dereferenced.
    if (!Conversion::rate(rate))
        return;
    const Amount zero;
    for (auto [euro, field] : {std::pair{EuroDebit, DebitBox}, std::pair{EuroCredit, CreditBox}}) {
        // A zero or empty second-currency box is passed over, so it does not overwrite the
        // entry-currency amount beside it. The assignment bypasses fieldEdited, hence the change
        // is marked by hand.
        if (Amount::read(txteuro[euro]) > zero) {
            txtfutur[field] = *Conversion::toBase(txteuro[euro], rate);
            entryChanged = true;
        }
    }
    notifyChanged();
}

// ---------------------------------------------------------------- keyboard and mouse

bool FrmFutur::acceptText(Field field, const QString &inserted, const QString &result)
{
    if (result.size() > maxLength(field))
        return false;
    // Only the characters are filtered while typing; whether they make a date is decided by
    // readDate when saving.
    if (field == DateBox)
        return onlyOf(inserted, u"/");
    // Tested before the general filter, which would also reject the comma but without telling the
    // user why.
    if (inserted.contains(u',')) {
        m_context.dialogs().inform(
            QStringLiteral("Désolé, Seul le point est admis comme séparateur décimal."),
            QStringLiteral("Erreur : Virgule"), Dialogs::Icon::Critical);
        return false;
    }
    // One point: a second one would make a number that reads as less than it shows.
    return onlyOf(inserted, u".") && result.count(u'.') <= 1;
}

bool FrmFutur::acceptEuro(EuroBox box, const QString &inserted, const QString &result)
{
    if (result.size() > BoxLimit)
        return false;
    if (inserted.contains(u',')) {
        m_context.dialogs().inform(
            QStringLiteral("Désolé, Seul le point est admis comme séparateur décimal."),
            QStringLiteral("Erreur : Virgule"), Dialogs::Icon::Critical);
        return false;
    }
    if (!onlyOf(inserted, u"."))
        return false;
    // The point is counted over both boxes together: with "12.5" in the debit box, a point typed
    // in the credit box makes two and is refused. Digits and deletions are not held to this count.
    const QString &other = txteuro[box == EuroDebit ? EuroCredit : EuroDebit];
    return !inserted.contains(u'.') || result.count(u'.') + other.count(u'.') <= 1;
}

void FrmFutur::fieldEdited(Field field, const QString &text)
{
    // Setting the text already there is not an edit; otherwise a mere refresh of the box would
    // leave an entry pending and save it at the next click.
    if (txtfutur[field] == text)
        return;
    txtfutur[field] = text;
    entryChanged = true;
}

void FrmFutur::choiceEdited(Choice choice, const QString &text)
{
    if (combfutur[choice] == text)
        return;
    combfutur[choice] = text;
    entryChanged = true;
}

// Marks only the box, not the entry: entryChanged is set later by valeursFrs, when the amount is
// carried over to the entry currency.
void FrmFutur::euroEdited(EuroBox box, const QString &text)
{
    txteuro[box] = text;
    m_euroEdited[box] = true;
}

void FrmFutur::amountClicked(bool debit)
{
    // One operation is a debit or a credit: the other amount goes in both currencies.
    const Field other = debit ? CreditBox : DebitBox;
    // Goes through fieldEdited so that wiping a real amount counts as a change. When the other box
    // already holds "0", the click leaves the entry unchanged.
    fieldEdited(other, QStringLiteral("0"));
    txteuro[debit ? EuroCredit : EuroDebit] = QStringLiteral("0");
    notifyChanged();
}

void FrmFutur::amountKeyReleased(Field field)
{
    if (field == DebitBox || (field == CreditBox && m_context.book.currency().dualEntryOn()))
        valeursEuro();
}

void FrmFutur::euroKeyReleased(EuroBox box)
{
    // A key that changed nothing (Tab into the box) must not round the amount trip-wise.
    if (!std::exchange(m_euroEdited[box], false))
        return;
    if (box == EuroDebit || m_context.book.currency().dualEntryOn())
        valeursFrs();
}

void FrmFutur::euroFocused(EuroBox box)
{
    // A zero is removed so that typing 5 gives "5" and not "05". The edited flag is not raised, so
    // entering and leaving the box converts nothing.
    if (Amount::read(txteuro[box]).isZero()) {
        txteuro[box].clear();
        notifyChanged();
    }
}
