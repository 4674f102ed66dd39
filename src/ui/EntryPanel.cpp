#include "EntryPanel.h"

#include "FrmGene.h"
#include "core/DateText.h"

EntryPanel::EntryPanel(FrmGene &gene) : m_gene(gene) {}

void EntryPanel::videText()
{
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
    modified = false;
    textChanged = false;
}

void EntryPanel::commandSave()
{
    if (!modified && !textChanged)
        return;
}

void EntryPanel::nouvelleOperation()
{
    videText();
    m_gene.notifyChanged();
}

void EntryPanel::sheetPressed(qsizetype row)
{
    numIndex = row;
}

void EntryPanel::pick() {}

void EntryPanel::deletePicked() {}
