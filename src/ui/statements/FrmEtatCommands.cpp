// The statements window's entries: those of the main window that open it, and its own menu
// "&Fichier" and toolbar.
#include "ui/statements/FrmEtat.h"

#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

// The menu's id, shared by addMenu and by the entries placed under it, which must name the same
// menu.
QString fichier()
{
    return QStringLiteral("MnuFichier");
}

} // namespace

// These go into the main window's table, not into m_commands. The menu item and the button both
// call open, which only asks for the window to be raised when it is already visible; the budget
// entry calls openBudget, which also resets the main window's panels.
void FrmEtat::registerEntries()
{
    CommandTable &table = m_context.commands;
    Command etat = Command::menuItem(QStringLiteral("MnuAffichage"), 20, QStringLiteral("MnuEtat"),
                                     QStringLiteral("Et&at"), QStringLiteral("Ctrl+A"));
    etat.run = Command::always([this] { open(); });
    table.add(etat);
    Command budget =
        Command::menuItem(QStringLiteral("MnuAffichage"), 40, QStringLiteral("MnuBudget"),
                          QStringLiteral("&Budget"), QStringLiteral("Ctrl+B"));
    budget.run = Command::always([this] { openBudget(); });
    table.add(budget);
    Command button = Command::button(8, 30, QStringLiteral(" Etats  "), QStringLiteral("etats"));
    button.run = Command::always([this] { open(); });
    table.add(button);
}

// Fills the window's own table. MnuBudget and Ctrl+B also exist in the main window's table, but
// here they lead to runTool(BudgetTool), which leaves the main window's panels alone.
void FrmEtat::registerMenu()
{
    m_commands.addMenu({fichier(), QStringLiteral("&Fichier"), {}, 10});
    const struct
    {
        int position;
        const char16_t *id;
        const char16_t *caption;
        const char16_t *shortcut;
        Tool tool;
    } items[] = {
        {10, u"MnuBudget", u"&Budget", u"Ctrl+B", BudgetTool},
        {20, u"MnuGraph", u"&Grahique", u"Ctrl+G", GraphTool},
        {30, u"mnuNot", u"&Notes", u"Ctrl+N", NotesTool},
        {40, u"MnuTotaux", u"&Totaux", u"Ctrl+T", TotalsTool},
        {50, u"MnuPrint", u"&Imprimer", u"Ctrl+I", PrintTool},
    };
    for (const auto &i : items) {
        Command c =
            Command::menuItem(fichier(), i.position, QString::fromUtf16(i.id),
                              QString::fromUtf16(i.caption), QString::fromUtf16(i.shortcut));
        // True for the printing entry alone, so the separator stands between the panels' entries
        // and printing.
        c.separatorBefore = i.tool == PrintTool;
        // The tool is copied into the lambda: i refers to an array local to this function, gone by
        // the time the command runs.
        c.run = Command::always([this, tool = i.tool] { runTool(tool); });
        m_commands.add(c);
    }
    // Closes without bringing the main window in front.
    Command quitter = Command::menuItem(fichier(), 60, QStringLiteral("MnuQuitter"),
                                        QStringLiteral("&Fermer"), QStringLiteral("Ctrl+F"));
    quitter.run = Command::always([this] { close(); });
    m_commands.add(quitter);
}

// The toolbar buttons go through the same runTool as the menu, so a tool behaves alike from either
// place.
void FrmEtat::registerTools()
{
    const struct
    {
        Tool tool;
        const char16_t *tip;
        const char16_t *icon;
    } tools[] = {
        {CloseTool, u"Fermer", u"quitter"},
        {BudgetTool, u"Prévisions de budgets", u"budget"},
        {TotalsTool, u"Total de tous comptes", u"totaux"},
        {PrintTool, u"Imprimer ", u"imprimer"},
        {GraphTool, u"Graphique Avoir", u"graphique"},
        {NotesTool, u"Notes", u"notes"},
    };
    for (const auto &t : tools) {
        // The Tool value serves as both numbers of the button, so changing the enum's values
        // changes these as well.
        Command c =
            Command::button(t.tool, t.tool, QString::fromUtf16(t.tip), QString::fromUtf16(t.icon));
        // The id is built from the enum's value: GraphTool, which is 4, gives Imgs(4).
        c.id = QStringLiteral("Imgs(%1)").arg(int(t.tool));
        c.cue = false; // the main window's commands they run sound for themselves
        c.run = Command::always([this, tool = t.tool] { runTool(tool); });
        m_commands.add(c);
    }
    // ReturnButton is 6, right after NotesTool at 5. It has no icon name, so its caption is also
    // set as buttonText.
    Command back = Command::button(ReturnButton, ReturnButton,
                                   QStringLiteral("Retour Feuille de comptes"), QString());
    back.id = QStringLiteral("Command9");
    back.buttonText = QStringLiteral("Retour Feuille de comptes");
    back.cue = false;
    // runTool handles ReturnButton and CloseTool in one case: both end in retour, which raises the
    // main window before closing this one.
    back.run = Command::always([this] { runTool(ReturnButton); });
    m_commands.add(back);
}
