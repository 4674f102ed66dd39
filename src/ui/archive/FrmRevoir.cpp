#include "ui/archive/FrmRevoir.h"

#include "ui/CommandTable.h"
#include "ui/WindowContext.h"

FrmRevoir::FrmRevoir(const WindowContext &context) : WindowState(context.book)
{
    CommandTable &table = context.commands;
    table.add(Command::menuItem(QStringLiteral("MnuFichiers"), 20, QStringLiteral("MnuRevoir"),
                                QStringLiteral("&Revoir une Archive"), QStringLiteral("Ctrl+R")));
}
