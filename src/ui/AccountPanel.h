#pragma once

#include <QString>

class FrmGene;

// The account panel (Frame2) "Créer un nouveau Compte ": creates and deletes accounts
// and folders.
class AccountPanel
{
public:
    explicit AccountPanel(FrmGene &gene);

    bool visible = false;

    void openForCreation();

private:
    FrmGene &m_gene;
};
