#pragma once

#include "reconcile/CombinedView.h"
#include "ui/WindowState.h"

#include <QString>

struct WindowContext;

// The multi-account panel (Frame11) "Sélection  Comptes multiples": the combined view of the
// chosen accounts in ListPointMulti, where the user ticks what the bank statement shows,
// types the statement's balance and checks it ("Balance"); once it balances to the cent the
// congratulation panel "Equilibre" comes up and the ticked lines can be consolidated. Every
// tick and the consolidation reach the sheet files at once. No account is open meanwhile.
class MultiAccountPanel : public WindowState
{
    Q_OBJECT

public:
    explicit MultiAccountPanel(const WindowContext &context);

    static QString caption();          // "Sélection  Comptes multiples"
    static QString instruction();      // "Après pointage ,  Inscrivez le solde …"
    static QString consolidateLabel(); // "Consolider       les         écritures "
    static QString balancedText();     // the text of "Equilibre"
    static QString mismatchText(); // " Erreur, vérifiez vos pointages d'après votre relevé ."
    static constexpr int TxtReleveLimit = 10;

    bool visible = false;
    bool equilibreVisible = false;
    const CombinedView &view() const { return m_view; }
    // Grows when the list holds other lines (built again), and when lines changed in place.
    quint64 linesRevision = 0;
    quint64 marksRevision = 0;
    qsizetype selectedRow = -1; // the current line of ListPointMulti
    bool mnuPointerEnabled = false;
    bool cmdConsoliderEnabled = false;

    QString labAllsold = zero();
    QString labEncours = zero();
    QString txtReleve = zero(); // TxtRelevé
    QString labBalance = zero();
    bool labEncoursNegative = false;
    bool txtReleveNegative = false;
    bool labBalanceNegative = false;

    // The view built by the chooser: the panel comes up with it.
    void open(CombinedView &&view);
    // A click on a line (or the keyboard moving to it).
    void lineClicked(qsizetype row);
    // Double-click on a line, or "Pointer/Annuler/&Multi-Compte" (Ctrl+P): the selected line
    // is ticked, or its tick taken away.
    void toggleTick();
    // The user types ten characters at most; the balance rewritten by the check ("0.00") may
    // be longer and is kept whole, so the limit is that of the text standing there when longer.
    void setTxtReleve(const QString &text);
    qsizetype txtReleveLimit() const { return qMax<qsizetype>(TxtReleveLimit, txtReleve.size()); }
    // The balance button, also Enter in TxtRelevé.
    void balance();
    // "Consolider       les         écritures ".
    void consolider();
    // "Fermer", or a click on the panel's background.
    void fermer();
    // "?".
    void aide();
    // A click on "Equilibre", its text, its picture or its "X".
    void hideEquilibre();

private:
    static QString zero() { return QStringLiteral("0"); }
    void registerCommands();
    void closePanel();
    // Something was not written: why, and, when a file changed meanwhile, its lines read again.
    void notWritten(const Book::RewriteResult &result, const QString &title);
    void rebuild();
    void showBuilt();
    // The book wrote sheets: the view takes those of its accounts, the panel shows them.
    void bookChanged(const Book::Changes &changes);

    const WindowContext &m_context;
    CombinedView m_view;
};
