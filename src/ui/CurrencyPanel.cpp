#include "CurrencyPanel.h"

#include "FrmGene.h"

CurrencyPanel::CurrencyPanel(FrmGene &gene) : m_gene(gene) {}

void CurrencyPanel::open()
{
    visible = true;
}

void CurrencyPanel::valeursEuro() {}
