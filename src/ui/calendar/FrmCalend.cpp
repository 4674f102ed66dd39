#include "ui/calendar/FrmCalend.h"

#include "ui/CommandTable.h"
#include "ui/WindowContext.h"

FrmCalend::FrmCalend(const WindowContext &context) : WindowState(context.book)
{
    CommandTable &table = context.commands;
    table.add(Command::menuItem(QStringLiteral("MnuOutils"), 40, QStringLiteral("MnuCalendrier"),
                                QStringLiteral("Calendrier"), QStringLiteral("F9")));
    table.add(Command::button(0, 10, QStringLiteral("Calendrier "), QStringLiteral("calendrier")));
}
