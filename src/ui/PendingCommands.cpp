/*
 * Reserves the menu places and toolbar slots of commands that have no window behind them yet. Both
 * helpers build a Command and add it to the caller's table without setting its run action, so an
 * entry holds its caption, shortcut or icon and nothing to execute.
 */
#include "PendingCommands.h"

#include "CommandTable.h"

namespace {

void item(CommandTable &table, const QString &menu, int position, const QString &id,
          const QString &caption, const QString &shortcut = {}, bool separatorBefore = false)
{
    Command c = Command::menuItem(menu, position, id, caption, shortcut);
    c.separatorBefore = separatorBefore;
    table.add(c);
}

void button(CommandTable &table, int slot, int position, const QString &tip, const QString &icon)
{
    table.add(Command::button(slot, position, tip, icon));
}

} // namespace

void registerPendingCommands(CommandTable &table)
{
    const QString fichiers = QStringLiteral("MnuFichiers");
    // Positions are spaced out to leave room: "Et&at" at 20 and "&Budget" at 40 leave 30 free for
    // an entry between them.
    item(table, fichiers, 20, QStringLiteral("MnuRevoir"), QStringLiteral("&Revoir une Archive"),
         QStringLiteral("Ctrl+R"));

    const QString affichage = QStringLiteral("MnuAffichage");
    item(table, affichage, 20, QStringLiteral("MnuEtat"), QStringLiteral("Et&at"),
         QStringLiteral("Ctrl+A"));
    item(table, affichage, 40, QStringLiteral("MnuBudget"), QStringLiteral("&Budget"),
         QStringLiteral("Ctrl+B"));

    const QString outils = QStringLiteral("MnuOutils");
    item(table, outils, 20, QStringLiteral("MnuArchiver"), QStringLiteral("Archiver"));
    item(table, outils, 30, QStringLiteral("MnuDisquette"),
         QStringLiteral("Sauve&garde sur disquette"), QStringLiteral("Ctrl+G"));
    item(table, outils, 40, QStringLiteral("MnuCalendrier"), QStringLiteral("Calendrier"),
         QStringLiteral("F9"));

    button(table, 0, 10, QStringLiteral("Calendrier "), QStringLiteral("calendrier"));
    // The spaces belong to the tip: where Toolbar gets no tip width it counts characters, so these
    // 8 make a box 800 twips wide.
    button(table, 8, 30, QStringLiteral(" Etats  "), QStringLiteral("etats"));
    button(table, 11, 60, QStringLiteral("Copie sur disquette"), QStringLiteral("disquette"));
}
