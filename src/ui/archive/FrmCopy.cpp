#include "ui/archive/FrmCopy.h"

#include "ui/CommandTable.h"
#include "ui/WindowContext.h"

FrmCopy::FrmCopy(const WindowContext &context) : WindowState(context.book)
{
    CommandTable &table = context.commands;
    table.add(Command::menuItem(QStringLiteral("MnuOutils"), 30, QStringLiteral("MnuDisquette"),
                                QStringLiteral("Sauve&garde sur disquette"),
                                QStringLiteral("Ctrl+G")));
    table.add(Command::button(11, 60, QStringLiteral("Copie sur disquette"),
                              QStringLiteral("disquette")));
}
