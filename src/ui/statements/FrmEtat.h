#pragma once

#include "statements/BalancesGraph.h"
#include "statements/BudgetForecast.h"
#include "statements/Totals.h"
#include "ui/CommandTable.h"
#include "ui/Toolbar.h"
#include "ui/WindowState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct WindowContext;

// The statements window "Etats" (FrmEtat), headless: the totals of all accounts and folders
// (Frame1), the budget forecasts (Frame2), the balances graph (Frame4) and the printing of
// totals and forecasts, with its own menu and toolbar (its command table). Every sheet is
// read through the book, none is opened in the main window for it; the main window ends on
// the last account of the chooser, opened once, as a visit of every account would leave it.
// Its state lives from its load to its close; the budget files hold what is saved.
class FrmEtat : public WindowState
{
    Q_OBJECT

public:
    // Imgs(n), left to right; Command9 "Retour Feuille de comptes" stands after them.
    enum Tool
    {
        CloseTool = 0,
        BudgetTool = 1,
        TotalsTool = 2,
        PrintTool = 3,
        GraphTool = 4,
        NotesTool = 5,
        ReturnButton = 6,
        ToolCount
    };
    static constexpr int TipDelayMs = 500;
    static constexpr int MonthsLimit = 2; // characters of Text1

    static QString title(); // "Etats"

    explicit FrmEtat(const WindowContext &context);

    CommandTable &commands() { return m_commands; }
    Toolbar &toolbar() { return m_toolbar; }

    // --- The window
    bool visible = false;
    // "Et&at": shown with no panel, or brought forward when it already is.
    void open();
    // The main window's "&Budget": its panels reset, the window shown on the budget panel.
    void openBudget();
    // "&Fermer" and the close box: everything forgotten.
    void close();
    // "Fermer" of the toolbar and "Retour Feuille de comptes": the main window in front.
    void retour();
    // Imgs(n) and the menu items: every panel put away (printing keeps them), the graph
    // reset, then what the button does.
    void runTool(Tool tool);

    // --- Totals (Frame1 "Totaux Comptes")
    bool totalsVisible = false;
    TotalsColumns columns;       // Listing(0..2)
    QList<bool> selected;        // the rows selected, the same in the three columns
    TotalsFigures all;           // Labetat(0), Labetat(1)
    TotalsFigures partial;       // Labetat(2), Labetat(3)
    bool partialEnabled = false; // CmdPartiel
    // Builds the columns from every account's balance, read from the book.
    void totauxAvoir();
    // "Totaux Avoir" and "Partiels".
    void cmdTotaux();
    void cmdPartiel();
    // A row selected or unselected in any column: the three show it, "Partiels" enabled.
    void setRowSelected(qsizetype row, bool on);
    // A double-click on the panel.
    void hideTotals();

    // --- Budget (Frame2 "Budget")
    bool budgetVisible = false;
    BudgetForecast forecast;
    QStringList selection;       // ListCatégories(0): labels, or categories by category
    qsizetype selectionRow = -1; // its selected entry
    Budget::Mode mode() const { return forecast.mode(); }
    // The options "Dépenses", "Revenus", "Par Catégorie".
    void setMode(Budget::Mode mode);
    // SélectLibellé: the list of the mode read again, the retained list and figures reset.
    void selectLibelle();
    // The months field as typed (Text1); a pick brings it into 1..24 first.
    void monthsEdited(const QString &text);
    // The user picks an entry of the selection list.
    void pick(qsizetype row);
    // The user removes a retained line.
    void removeRetained(qsizetype row);
    // "Enregistrer le Budget", "  Revoir Budget Dépenses", " Revoir  Budget  Revenus",
    // "Effacer", "Aide", "Fermer" (also a double-click on the panel).
    void saveBudget();
    void reviewExpenses();
    void reviewIncomes();
    void clearBudget();
    void budgetHelp();
    void closeBudget();

    // --- Graph (Frame4 "Graphiques")
    bool graphVisible = false;
    BalancesGraph graph;
    // Its "Fermer" (Command3): hidden, the bars at rest.
    void closeGraph();

    // --- Printing
    // "Imprimer ": what the visible panel shows, after a confirmation.
    bool print();

Q_SIGNALS:
    // The window is already shown: it comes in front.
    void raiseRequested();
    // A long operation begins (true) or ends (false): the view shows the busy pointer.
    void busyChanged(bool busy);

private:
    // The busy pointer for as long as it lives, whatever way the operation ends.
    class Busy
    {
    public:
        explicit Busy(FrmEtat &window) : m_window(window) { Q_EMIT m_window.busyChanged(true); }
        ~Busy() { Q_EMIT m_window.busyChanged(false); }
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        FrmEtat &m_window;
    };

    void registerEntries();
    void registerMenu();
    void registerTools();
    void load();
    // The main window on the last account of the chooser, its pending entry saved first.
    void endOnLastAccount();
    void drawGraph();
    bool printTotals();
    bool printForecasts();
    // A saved forecast's bytes; empty for a missing file, and said for an unreadable one.
    QByteArray budgetBytes(const QString &relative);
    static QString unreadSheet(const QString &account, const QString &why);
    void tellUnread(const QStringList &errors);

    const WindowContext &m_context;
    CommandTable m_commands;
    Toolbar m_toolbar;
};
