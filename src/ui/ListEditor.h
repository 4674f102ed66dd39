#pragma once

#include <QString>
#include <QStringList>

class FrmGene;

// An editor panel of one of the two lists: "Libellés" (Frame4) or "Catégories" (Frame3).
class ListEditor
{
public:
    enum class Kind
    {
        Labels,
        Categories
    };

    ListEditor(FrmGene &gene, Kind kind);

    Kind kind() const { return m_kind; }
    bool visible = false;

    // Menu "&Listes" › "Libellés" / "Catégories".
    void open();

private:
    FrmGene &m_gene;
    Kind m_kind;
};
