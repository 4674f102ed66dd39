#include "ui/statements/FrmEtat.h"

#include "ui/CommandTable.h"
#include "ui/WindowContext.h"

FrmEtat::FrmEtat(const WindowContext &context) : WindowState(context.book)
{
    CommandTable &table = context.commands;
    table.add(Command::menuItem(QStringLiteral("MnuAffichage"), 20, QStringLiteral("MnuEtat"),
                                QStringLiteral("Et&at"), QStringLiteral("Ctrl+A")));
    table.add(Command::menuItem(QStringLiteral("MnuAffichage"), 40, QStringLiteral("MnuBudget"),
                                QStringLiteral("&Budget"), QStringLiteral("Ctrl+B")));
    table.add(Command::button(8, 30, QStringLiteral(" Etats  "), QStringLiteral("etats")));
}
