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
    QString labCptFrs = QStringLiteral("Frs."); // caption of Text2: the entry currency
    QString labCptEur = QStringLiteral("Euro"); // caption of Text2E: the second currency

    // Menus "Comptes" › "Nouveau " and "&Listes" › "Comptes".
    void openForCreation();
    // Menu "Comptes" › "Supprimer un Compte".
    void openForDeletion();

private:
    FrmGene &m_gene;
};
