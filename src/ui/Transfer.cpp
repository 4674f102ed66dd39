/*
 * Moves money between two accounts as two separate saves: a debit line in the open account, then a
 * credit line in the receiving one. cliqueCmd7 checks the amounts, asks for confirmation, notes
 * the transfer in `pending`, writes the debit and opens the target account. completeTransfer then
 * turns `pending` into the credit line, so it has to run with the receiving account open. Both
 * halves go through the main entry panel and its commandSave.
 */
#include "Transfer.h"

#include "FrmGene.h"
#include "core/Amount.h"
#include "core/Dialogs.h"
#include "ledger/LedgerLine.h"

const QString Transfer::DefaultLabel = QStringLiteral("Vir.Interne");
const QString Transfer::ChequeMark = QStringLiteral("Vir.");

Transfer::Transfer(FrmGene &gene) : m_gene(gene) {}

// The message comes first, while the entry it speaks of is still filled in; the reset follows once
// the box is closed.
void Transfer::refuse(const QString &text, const QString &title)
{
    m_gene.services().dialogs->inform(text, title, Dialogs::Icon::Critical);
    m_gene.entry.videText();
    m_gene.notifyChanged();
}

void Transfer::targetPicked(const QString &name)
{
    // A name that is not in the account list is ignored and leaves combo3 as it was.
    if (!m_gene.listconte.contains(name))
        return;
    EntryPanel &entry = m_gene.entry;
    entry.combo3 = name;
    // A picked operation (its balance shows in the entry) cannot become a transfer: the
    // transfer writes new lines. The balance alone would let a picked line with a negative
    // or zero balance through, so the position code is checked as well.
    const bool picked = entry.numOpt != EntryPanel::NewOperation ||
                        Amount::read(entry.txtSaisie[EntryPanel::Balance]) > Amount();
    if (picked) {
        refuse(QStringLiteral("Un virement interne de compte à compte,doit faire l'objet "
                              "d'une nouvelle opération."),
               QString());
        return;
    }
    cliqueCmd7();
}

bool Transfer::amountsAllowTransfer()
{
    EntryPanel &entry = m_gene.entry;
    const Amount debit = Amount::read(entry.txtSaisie[EntryPanel::Debit]);
    const Amount credit = Amount::read(entry.txtSaisie[EntryPanel::Credit]);
    // Nothing typed is not treated as an error: the entry is reset without a message.
    if (debit.isZero() && credit.isZero()) {
        entry.videText();
        m_gene.notifyChanged();
        return false;
    }
    if (credit > Amount()) {
        refuse(QStringLiteral("Vous avez affiché un crédit alors que ,Le virement est par "
                              "définition un débit du compte actif,  cette somme sera "
                              "créditée sur le compte sélectionné. "),
               QStringLiteral("Erreur débit"));
        return false;
    }
    return true;
}

bool Transfer::confirmed(const QString &target)
{
    const QString question = QStringLiteral("Virer la somme de : ") +
                             m_gene.entry.txtSaisie[EntryPanel::Debit] + QStringLiteral("  ") +
                             m_gene.labCourant + QStringLiteral(" sur le compte : ") + target +
                             QStringLiteral(" . Continuer ? ");
    if (m_gene.services().dialogs->askYesNo(question, QStringLiteral("Virement")))
        return true;
    m_gene.entry.videText();
    m_gene.notifyChanged();
    return false;
}

bool Transfer::writeDebit(const QString &target)
{
    EntryPanel &entry = m_gene.entry;
    // What the user typed in these two fields is kept; the marks only fill empty ones. The prefix
    // counts towards TextLimit, so a long account name loses its end.
    if (entry.txtSaisie[EntryPanel::Cheque].isEmpty())
        entry.txtSaisie[EntryPanel::Cheque] = ChequeMark;
    if (entry.txtSaisie[EntryPanel::Info].isEmpty())
        entry.txtSaisie[EntryPanel::Info] =
            (QStringLiteral("V.sur:") + target).left(LedgerLine::TextLimit);
    entry.numOpt = EntryPanel::NewOperation;
    entry.combo3.clear();
    entry.modified = true;
    // A save can succeed without adding a line, so success alone does not prove the debit was
    // written. The sheet's line count must have changed too, otherwise cliqueCmd7 gives up the
    // credit.
    const qsizetype linesBefore = m_gene.list1.size();
    m_gene.commandSave();
    return m_gene.lastSaveSucceeded() && m_gene.list1.size() != linesBefore;
}

bool Transfer::cliqueCmd7()
{
    EntryPanel &entry = m_gene.entry;
    // A copy, because writeDebit empties combo3 before the name is needed to open the account.
    const QString target = entry.combo3;
    if (!amountsAllowTransfer() || !confirmed(target))
        return false;
    if (entry.combo1.isEmpty())
        entry.combo1 = DefaultLabel;
    // Noted before the debit is saved and before listconteText changes: the source is the account
    // open now, and the amount is the debit as typed. A debit of 50 here becomes a credit of 50 in
    // completeTransfer.
    pending = {entry.txtSaisie[EntryPanel::Debit], m_gene.listconteText, entry.combo1};
    if (target == m_gene.listconteText) {
        m_gene.services().dialogs->inform(
            QStringLiteral(" Virement impossible , il s'agit de la même banque"),
            QStringLiteral("Erreur"), Dialogs::Icon::Critical);
        entry.combo3.clear();
        pending.amount.clear();
        m_gene.notifyChanged();
        return false;
    }
    // A credit without its debit would create money: when the debit line did not reach
    // the sheet file, the receiving account is not credited.
    if (!writeDebit(target)) {
        pending.clear();
        m_gene.notifyChanged();
        return false;
    }
    // Reached only when the debit is written. cliqueConte opens the account named in the chooser,
    // so the name has to be set first.
    m_gene.listconteText = target.trimmed();
    m_gene.cliqueConte();
    return true;
}

void Transfer::completeTransfer()
{
    if (!pending.isPending())
        return;
    EntryPanel &entry = m_gene.entry;
    entry.txtSaisie[EntryPanel::Cheque] = ChequeMark;
    // Unlike on the debit side, whatever the entry holds is overwritten: this line is made
    // entirely from `pending`.
    entry.txtSaisie[EntryPanel::Info] =
        (QStringLiteral("Vir.de:") + pending.source).left(LedgerLine::TextLimit);
    entry.txtSaisie[EntryPanel::Debit] = QStringLiteral("0");
    entry.txtSaisie[EntryPanel::Credit] = pending.amount;
    entry.combo1 = pending.label;
    // Emptied before the save, so a further call finds nothing pending and does not credit the
    // account twice.
    pending.clear();
    entry.combo3.clear();
    entry.numOpt = EntryPanel::NewOperation;
    entry.modified = true;
    entry.textChanged = true;
    m_gene.commandSave();
}
