#pragma once

#include "reconcile/AccountSelection.h"
#include "ui/WindowState.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WindowContext;

// The multi-selection chooser (Frame9) " MultiSélection": the accounts to reconcile against
// one bank statement, picked in ListMulti(0). "OK" builds their combined view and hands it
// to the multi-account panel.
class MultiSelection : public WindowState
{
    Q_OBJECT

public:
    explicit MultiSelection(const WindowContext &context);

    static QString caption();     // " MultiSélection"
    static QString instruction(); // "Sélectionnez le ,ou les comptes concernés . …"
    static QString remark();      // "( Les opérations déjà enregistrées , (E) ,ne sont pas …"

    bool visible = false;
    QStringList listMulti; // every account of the chooser, in its order
    QList<bool> selected;  // parallel to listMulti

    // Menus "Comptes" › "Sélection Compte Multiple " and "Balan&ce", toolbar 10.
    void open();
    // A click on an account of the list: its selection flips.
    void toggle(qsizetype row);
    // "Tous ".
    void tous();
    // "Annuler la sélection".
    void annulerSelection();
    // "OK": the combined view of the accounts chosen.
    void ok();
    // "Fermer", or a click on the chooser's background.
    void fermer();
    // "?".
    void aide();

private:
    void registerCommands();

    const WindowContext &m_context;
    AccountSelection m_selection;
};
