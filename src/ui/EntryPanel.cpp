/*
 * Moves one operation between the sheet and the entry fields. sheetPressed saves pending edits and
 * empties the fields, pick loads the row held in numIndex, and commandSave and deletePicked change
 * the sheet. numOpt, set by pick and reset by videText, tells whether the fields stand for a new
 * operation or a picked line, and so selects the writer. modified and textChanged tell commandSave
 * how much to write. Writers that succeed end in sheetChanged, which selects the row and calls
 * saveBank1. During an archive review, saving and deleting leave the sheet as it is.
 */
#include "EntryPanel.h"

#include "FrmGene.h"
#include "core/Amount.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "ledger/LedgerLine.h"
#include "ledger/ListOffer.h"
#include "ledger/SheetEdit.h"

namespace {

const QString SaveCue = QStringLiteral("save.wav");
const QString Suppression = QStringLiteral("Suppression");

} // namespace

const QString EntryPanel::TransferAdvice = QStringLiteral(
    " Si vous désirez faire un virement de compte à compte , commencez par afficher la somme "
    "à débiter et les différents textes Libellé, catégorie etc..., suivi en dernier du choix "
    "de la banque (Virement / sur )");

EntryPanel::EntryPanel(FrmGene &gene) : m_gene(gene) {}

void EntryPanel::videText()
{
    // numIndex keeps its old value, so it is numOpt that tells pickedLineExists() that no line is
    // picked any more.
    numOpt = NewOperation;
    modified = false;
    textChanged = false;
    m_gene.mnuSupprimerEnabled = false;
    txtSaisie[Date] = DateText::format(m_gene.today());
    txtSaisie[Cheque].clear();
    txtSaisie[Info].clear();
    txtSaisie[Mark].clear();
    txtSaisie[Debit] = QStringLiteral("0");
    txtSaisie[Credit] = QStringLiteral("0");
    txtSaisie[Balance] = QStringLiteral("0");
    balanceNegative = false;
    combo1.clear();
    combo2.clear();
    combo3.clear();
    m_gene.currency.clearEntryFields();
    // An archive line stays locked until the review ends; anywhere else the entry is open.
    if (!reviewingArchive())
        enabled = true;
    modified = false;
    textChanged = false;
}

void EntryPanel::nouvelleOperation()
{
    m_gene.showSheetOnTop();
    videText();
    m_gene.notifyChanged();
    m_gene.requestFocus(QStringLiteral("TxtSaisie(1)"));
}

// ---------------------------------------------------------------- the entry save

void EntryPanel::commandSave()
{
    Dialogs &dialogs = *m_gene.services().dialogs;
    // The advice is shown even when there is nothing to save, and it does not stop the save.
    if (!combo3.isEmpty())
        dialogs.inform(TransferAdvice, {}, Dialogs::Icon::Exclamation);
    if (!modified && !textChanged)
        return;
    if (reviewingArchive()) {
        // An archive is looked at, never written back.
        modified = textChanged = false;
        m_gene.notifyChanged();
        return;
    }
    // When only texts changed, the amounts need no rewriting: the new texts are offered to the
    // lists and cmdsavOpt0 updates the picked line, without the control question or the cue.
    if (textChanged && !modified) {
        offerNewListEntries();
        if (numOpt >= LastLine && numOpt <= OtherLine)
            cmdsavOpt0();
        textChanged = false;
        m_gene.notifyChanged();
        return;
    }
    // An "E" in the mark field asks the question even for a new operation, where
    // pickedLineConsolidated() is false. A refusal drops the pending flags but leaves the typed
    // text in the fields.
    if (txtSaisie[Mark] == u'E' || pickedLineConsolidated()) {
        const QString question = QStringLiteral(" Cette écriture a fait l'objet d'un contrôle, "
                                                "désirez-vous tout de même la modifier ?");
        if (!dialogs.askYesNo(question, QStringLiteral("Modification"))) {
            modified = textChanged = false;
            m_gene.notifyChanged();
            return;
        }
    }
    // An entry with 0 in both amounts is dropped without a message, before any list offer or
    // write.
    if ((Amount::read(txtSaisie[Debit]) + Amount::read(txtSaisie[Credit])).isZero()) {
        modified = textChanged = false;
        m_gene.notifyChanged();
        return;
    }
    // Normalising comes before the offer, so the texts proposed for the lists are cut to the same
    // length as those written to the sheet.
    normaliseFields();
    offerNewListEntries();
    runWriter();
    m_gene.playCue(SaveCue);
}

void EntryPanel::normaliseFields()
{
    for (Field f : {Debit, Credit}) {
        QString &amount = txtSaisie[f];
        if (!Amount::isNumber(amount))
            amount = QStringLiteral("0");
        // Ten characters at most, so a point left at the end is dropped before formatting.
        amount = Amount::read(cutAmountText(amount, LedgerLine::AmountLimit)).format();
    }
    if (!Amount::isNumber(labSolde))
        labSolde = QStringLiteral("0");
    if (!Amount::isNumber(txtSaisie[Balance]))
        txtSaisie[Balance] = QStringLiteral("0");
    combo1 = combo1.left(LedgerLine::TextLimit);
    combo2 = combo2.left(LedgerLine::TextLimit);
    txtSaisie[Info] = txtSaisie[Info].left(LedgerLine::TextLimit);
}

void EntryPanel::offerNewListEntries()
{
    Dialogs &dialogs = *m_gene.services().dialogs;
    ListOffer::offerNewListEntries(combo1, combo2, m_gene.combo1Items, m_gene.combo2Items,
                                   [&dialogs](const QString &question) {
                                       return dialogs.askYesNo(question, QStringLiteral("Nouveau"));
                                   });
    // The offer has dealt with the changed texts, so the same edit does not bring the questions up
    // again at the next save.
    textChanged = false;
}

void EntryPanel::runWriter()
{
    switch (numOpt) {
    case LastLine:
        cmdsavOpt1();
        break;
    case FirstLine:
        cmdSavOpt2();
        break;
    case OnlyLine:
        cmdSavOpt3();
        break;
    case OtherLine:
        cmdSavOpt4();
        break;
    case NewOperation:
        cmdSavOpt10();
        break;
    default:
        break;
    }
}

LedgerLine EntryPanel::entryFields() const
{
    // The entry's balance is not copied, so what the panel shows there cannot reach the sheet
    // through a writer.
    LedgerLine l;
    l.date = txtSaisie[Date];
    l.cheque = txtSaisie[Cheque];
    l.label = combo1;
    l.debit = txtSaisie[Debit];
    l.credit = txtSaisie[Credit];
    l.mark = txtSaisie[Mark];
    l.info = txtSaisie[Info];
    l.category = combo2;
    return l;
}

// ---------------------------------------------------------------- the writers

void EntryPanel::cmdSavOpt10()
{
    modified = false;
    SheetEdit::append(m_gene.list1, entryFields());
    // The size is read after the append, so the row selected is the new last line.
    sheetChanged(m_gene.list1.size() - 1);
}

// The last, first, only and other lines are all rewritten in place from the balance that
// stood before them; the lines after them (none for the last and the only line) follow.
void EntryPanel::cmdsavOpt1()
{
    modified = false;
    rewritePicked();
}

void EntryPanel::cmdSavOpt2()
{
    modified = false;
    rewritePicked();
}

void EntryPanel::cmdSavOpt3()
{
    modified = false;
    rewritePicked();
}

void EntryPanel::cmdSavOpt4()
{
    rewritePicked();
}

void EntryPanel::rewritePicked()
{
    // A refused rewrite empties the fields and returns before sheetChanged, so nothing is saved.
    if (!SheetEdit::rewrite(m_gene.list1, numIndex, entryFields())) {
        modified = textChanged = false;
        videText();
        m_gene.notifyChanged();
        return;
    }
    sheetChanged(numIndex);
}

void EntryPanel::cmdsavOpt0()
{
    modified = false;
    textChanged = false;
    // The text-only rewrite reports its failure in a message, unlike rewritePicked, and also
    // returns before the save.
    if (!SheetEdit::rewriteTexts(m_gene.list1, numIndex, entryFields())) {
        m_gene.services().dialogs->inform(QStringLiteral(" Erreur de données, n° : ") +
                                              QString::number(SheetEdit::BadPosition),
                                          QStringLiteral("CmdSavOp0"), Dialogs::Icon::Critical);
        videText();
        return;
    }
    sheetChanged(numIndex);
}

void EntryPanel::sheetChanged(qsizetype row)
{
    // The row is clamped to the sheet: after the last of 5 lines is deleted, row 4 becomes 3, and
    // an empty sheet gives -1, no selection.
    m_gene.list1Selected = qBound<qsizetype>(-1, row, m_gene.list1.size() - 1);
    // The whole view is reset because a change to one line can alter the balances of the lines
    // below it.
    m_gene.notifySheetReset();
    modified = true;
    m_gene.saveBank1();
}

// ---------------------------------------------------------------- pick and delete

bool EntryPanel::reviewingArchive() const
{
    // The mode is read from the list's text at each call, so there is no separate flag to keep in
    // step.
    return m_gene.listconteText == FrmGene::ArchivesMarker;
}

bool EntryPanel::pickedLineExists() const
{
    // The bounds are checked as well, since numIndex is kept while the sheet may shrink.
    return numOpt != NewOperation && numIndex >= 0 && numIndex < m_gene.list1.size();
}

// The line itself is asked too: a mark typed over the "E" must not lift the protection.
bool EntryPanel::pickedLineConsolidated() const
{
    return pickedLineExists() && Ledger::markLetterOf(m_gene.list1.at(numIndex)) == u'E';
}

void EntryPanel::sheetPressed(qsizetype row)
{
    // Pending edits are saved before numIndex moves: the writers use numIndex, and saving
    // afterwards would put the old line's fields over the row just pressed.
    if (modified || textChanged)
        commandSave();
    numIndex = row;
    videText();
    m_gene.notifyChanged();
}

void EntryPanel::pick()
{
    const qsizetype n = m_gene.list1.size();
    // A row outside the sheet leaves the fields and numOpt as they were.
    if (numIndex < 0 || numIndex >= n)
        return;
    m_gene.frame12Visible = false;
    const LedgerLine line = LedgerLine::read(m_gene.list1.at(numIndex));
    txtSaisie[Date] = line.date;
    txtSaisie[Cheque] = line.cheque;
    combo1 = line.label;
    // Empty amounts become "0", the value videText gives a blank entry, so both amount fields hold
    // a figure after a pick.
    txtSaisie[Debit] = line.debit.isEmpty() ? QStringLiteral("0") : line.debit;
    txtSaisie[Credit] = line.credit.isEmpty() ? QStringLiteral("0") : line.credit;
    txtSaisie[Mark] = line.mark;
    txtSaisie[Balance] = line.balance;
    txtSaisie[Info] = line.info;
    combo2 = line.category;
    // The sign is taken after rounding, so a residue such as -0.004 is judged as 0.00.
    balanceNegative = line.balanceValue().roundedToCent().isNegative();
    modified = textChanged = false;
    // The single line is tested first because it is both the first and the last. In a sheet of 3
    // lines, index 2 gives LastLine, 0 gives FirstLine and 1 gives OtherLine.
    if (n == 1)
        numOpt = OnlyLine;
    else if (numIndex == n - 1)
        numOpt = LastLine;
    else if (numIndex == 0)
        numOpt = FirstLine;
    else
        numOpt = OtherLine;
    m_gene.currency.operationPicked();
    enabled = !reviewingArchive();
    // Nothing of an archive can be deleted either: it would be written as an account.
    m_gene.mnuSupprimerEnabled = enabled;
    m_gene.notifyChanged();
}

void EntryPanel::deletePicked()
{
    if (!pickedLineExists() || reviewingArchive())
        return;
    Dialogs &dialogs = *m_gene.services().dialogs;
    if (txtSaisie[Mark] == u'E' || pickedLineConsolidated()) {
        if (!dialogs.askYesNo(QStringLiteral(" Cette écriture a fait l'objet d'un control,"
                                             "désirez-vous tout de même la supprimer ?"),
                              Suppression)) {
            modified = textChanged = false;
            m_gene.notifyChanged();
            return;
        }
    } else if (!dialogs.askYesNo(
                   QStringLiteral(
                       "Attention suppression de l'opération sélectionnée, continuer ? "),
                   Suppression)) {
        return;
    }
    // The sheet must keep at least one line. The current size is tested beside numOpt, which only
    // records the position the line had when it was picked.
    if (numOpt == OnlyLine || m_gene.list1.size() == 1) {
        dialogs.inform(QStringLiteral("Désolé, cette Opération ne peut être supprimée qu'en "
                                      "Supprimant le compte"),
                       QStringLiteral("Invalide"), Dialogs::Icon::Critical);
        return;
    }
    SheetEdit::remove(m_gene.list1, numIndex);
    labSolde = QStringLiteral("0");
    // After the removal, numIndex names the line that moved up into the gap, or is clamped by
    // sheetChanged if the last line went. videText has to follow: it clears the modified flag
    // raised there and sets numOpt back to a new operation, so a later save cannot rewrite that
    // neighbour.
    sheetChanged(numIndex);
    videText();
    m_gene.notifyChanged();
}
