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

    // Menus "Comptes" › "Nouveau " and "&Listes" › "Comptes".
    void openForCreation();
    // Menu "Comptes" › "Supprimer un Compte".
    void openForDeletion();

private:
    FrmGene &m_gene;
};
