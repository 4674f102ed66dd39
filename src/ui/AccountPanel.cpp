#include "AccountPanel.h"

#include "FrmGene.h"

AccountPanel::AccountPanel(FrmGene &gene) : m_gene(gene) {}

void AccountPanel::openForCreation()
{
    visible = true;
}

void AccountPanel::openForDeletion()
{
    visible = true;
}
