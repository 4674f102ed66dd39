#include "ListEditor.h"

#include "FrmGene.h"

ListEditor::ListEditor(FrmGene &gene, Kind kind) : m_gene(gene), m_kind(kind) {}

void ListEditor::open()
{
    m_gene.resetPanels();
    visible = true;
    m_gene.notifyChanged();
}
