// The planned-operations window's own menus and toolbar: its command table.
#include "ui/planned/FrmFutur.h"

#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

// The identifiers of the menus are written once here because each serves twice: the menu is added
// under it, and its items name it to be placed in that menu. The two must match exactly.
QString fichier()
{
    return QStringLiteral("MnuFichier");
}

QString edition()
{
    return QStringLiteral("MnuEdition");
}

QString options()
{
    return QStringLiteral("MnuOptions");
}

} // namespace

void FrmFutur::registerMenus()
{
    // The last number is the menu's position. Steps of ten leave room between two menus, and the
    // help entry of the menu bar takes 40, after these three.
    const Menu menus[] = {
        {fichier(), QStringLiteral("Fichier"), {}, 10},
        {edition(), QStringLiteral("Edition"), {}, 20},
        {options(), QStringLiteral("&Options"), {}, 30},
    };
    for (const Menu &m : menus)
        m_commands.addMenu(m);
}

void FrmFutur::registerMenuItems()
{
    // Builds an item without adding it, so that a caller can still set a separator, a shortcut or
    // a condition on its copy. Whatever is set after the add would only change that local copy.
    // The actions return nothing, so Command::always fits them to what run expects.
    auto item = [this](const QString &menu, int position, const QString &id, const QString &caption,
                       std::function<void()> action) {
        Command c = Command::menuItem(menu, position, id, caption);
        c.run = Command::always(std::move(action));
        return c;
    };
    m_commands.add(item(fichier(), 10, QStringLiteral("MnuMisAjour"), QStringLiteral("Mise à Jour"),
                        [this] { misAjour(); }));
    Command fermer = item(fichier(), 20, QStringLiteral("MnuFermer"), QStringLiteral("Fermer"),
                          [this] { close(); });
    fermer.separatorBefore = true;
    m_commands.add(fermer);

    m_commands.add(item(edition(), 10, QStringLiteral("MnuNouvelle"),
                        QStringLiteral("Nouvelle Opération"), [this] { newEntry(); }));
    // Despite its caption this also saves changes to a picked line: save hands over to modify when
    // a line is picked, and creates an operation otherwise. With nothing changed it does nothing.
    m_commands.add(item(edition(), 20, QStringLiteral("MnuEnregistrer"),
                        QStringLiteral("Enregistrer nouvelle Op."), [this] { savePending(); }));
    m_commands.add(item(edition(), 30, QStringLiteral("MnuModifier"),
                        QStringLiteral("Modifier une Opération"), [this] { modify(); }));
    // The pending entry is saved before the deletion is considered. The toolbar's button passes
    // false instead, and what was typed is then left unsaved.
    Command remove =
        item(edition(), 40, QStringLiteral("MnuSupprimer"),
             QStringLiteral("Supprimer une Opération"), [this] { this->remove(true); });
    remove.shortcut = QStringLiteral("Shift+Del");
    m_commands.add(remove);
    Command execute =
        item(edition(), 50, QStringLiteral("MnuExecuter"),
             QStringLiteral("Exécuter une Opération "), [this] { this->execute(true); });
    // Execution needs a picked line, not just a highlighted one: a single click moves currentRow,
    // while a double-click sets numLine, which is what executeEnabled looks at.
    execute.enabled = [this] { return executeEnabled(); };
    execute.owner = this;
    m_commands.add(execute);

    m_commands.add(item(options(), 10, QStringLiteral("MnuAnticipation"),
                        QStringLiteral("Anticipation des Op.Futures"), [this] { showOptions(); }));

    Command help = Command::menuBarItem(40, QStringLiteral("MnuAide"), QStringLiteral("     ?"));
    help.run = Command::always([this] { showHelp(); });
    m_commands.add(help);
}

void FrmFutur::registerTools()
{
    auto tool = [this](Tool slot, const QString &tip, const QString &icon,
                       std::function<void()> action) {
        // The slot is also the position, so the order of the Tool enum is the order on the bar. It
        // goes into the identifier too: DeleteTool, the eighth entry, is 7 and gives
        // "CmdFutur(7)". Inserting a value in the enum renumbers the ones after it.
        Command c = Command::button(slot, slot, tip, icon);
        c.id = QStringLiteral("CmdFutur(%1)").arg(slot);
        c.cue = false; // the commands they run sound for themselves
        c.run = Command::always(std::move(action));
        return c;
    };
    // The main window's commands run through the main window, with its cue.
    Command calendar =
        tool(CalendarTool, QStringLiteral("Calendrier"), QStringLiteral("calendrier"),
             [this] { m_context.main.runCommand(QStringLiteral("MnuCalendrier")); });
    // The main window's command is looked up each time the state is asked for, so it need not be
    // registered before this button. While it is not found, the button is disabled.
    calendar.enabled = [this] {
        const Command *shown = m_context.commands.find(QStringLiteral("MnuCalendrier"));
        return shown && CommandTable::isBuilt(*shown);
    };
    m_commands.add(calendar);
    m_commands.add(tool(AddTool, QStringLiteral("Ajouter une Opération Future"),
                        QStringLiteral("ajouter"), [this] { newEntry(); }));
    // The icon name is empty because this button shows its text instead; that text is set just
    // below, before the command is added.
    Command back = tool(ReturnTool, QStringLiteral("Retour Feuille de comptes"), QString(),
                        [this] { retour(); });
    back.buttonText = QStringLiteral("Retour Feuille de comptes");
    m_commands.add(back);
    Command execute = tool(ExecuteTool, QStringLiteral("Exécuter l'opération sélectionnée"),
                           QStringLiteral("executer"), [this] { this->execute(false); });
    execute.enabled = [this] { return executeEnabled(); };
    execute.owner = this;
    m_commands.add(execute);
    m_commands.add(tool(SaveTool, QStringLiteral("Enregistrer"), QStringLiteral("enregistrer"),
                        [this] { save(); }));
    // The entry is saved before the other window opens. savePending reports nothing back, so the
    // notes open even when the save was refused and the typed entry is still in the panel.
    m_commands.add(tool(NotesTool, QStringLiteral("Notes"), QStringLiteral("notes"), [this] {
        savePending();
        m_context.main.runCommand(QStringLiteral("MnuNotes"));
    }));
    m_commands.add(tool(CalculatorTool, QStringLiteral("Calculatrice"),
                        QStringLiteral("calculatrice"), [this] {
                            savePending();
                            m_context.main.runCommand(QStringLiteral("MnuCalculatrice"));
                        }));
    // Deletes the line as the list holds it: changes typed in the panel are not written first, and
    // they are dropped with the panel once the deletion is saved.
    m_commands.add(tool(DeleteTool, QStringLiteral("Supprimer une opération"),
                        QStringLiteral("supprimer"), [this] { remove(false); }));
    m_commands.add(tool(QuitTool, QStringLiteral("Quitter "), QStringLiteral("quitter"),
                        [this] { quitter(); }));
}
