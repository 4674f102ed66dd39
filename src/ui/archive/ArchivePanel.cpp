#include "ui/archive/ArchivePanel.h"

#include "ui/CommandTable.h"
#include "ui/WindowContext.h"

ArchivePanel::ArchivePanel(const WindowContext &context) : WindowState(context.book)
{
    CommandTable &table = context.commands;
    table.add(Command::menuItem(QStringLiteral("MnuOutils"), 20, QStringLiteral("MnuArchiver"),
                                QStringLiteral("Archiver")));
}
