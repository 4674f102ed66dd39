#include "ui/CommandTable.h"

#include "app/Book.h"
#include "ui/WindowState.h"

#include <algorithm>

Command Command::menuItem(const QString &menu, int position, const QString &id,
                          const QString &caption, const QString &shortcut)
{
    Command c;
    c.id = id;
    c.caption = caption;
    c.shortcut = shortcut;
    c.menu = menu;
    c.position = position;
    return c;
}

Command Command::menuBarItem(int position, const QString &id, const QString &caption)
{
    Command c;
    c.id = id;
    c.caption = caption;
    c.onMenuBar = true;
    c.position = position;
    return c;
}

Command Command::button(int slot, int position, const QString &tip, const QString &icon)
{
    Command c;
    c.id = QStringLiteral("CmdClas(%1)").arg(slot);
    c.toolbarSlot = slot;
    c.toolbarPosition = position;
    c.tip = tip;
    c.icon = icon;
    c.cue = true;
    return c;
}

std::function<bool()> Command::always(std::function<void()> action)
{
    return [action = std::move(action)] {
        action();
        return true;
    };
}

CommandTable::CommandTable(Book &book, CuePlayer playCue, QObject *parent)
    : QObject(parent), m_book(book), m_playCue(std::move(playCue))
{
}

void CommandTable::addMenu(const Menu &menu)
{
    for (Menu &m : m_menus) {
        if (m.id == menu.id) {
            m = menu;
            return;
        }
    }
    m_menus.append(menu);
}

void CommandTable::add(const Command &command)
{
    if (command.owner && !m_owners.contains(command.owner)) {
        m_owners.append(command.owner);
        connect(command.owner, &WindowState::changed, this, &CommandTable::statesChanged);
    }
    for (Command &c : m_commands) {
        if (c.id == command.id) {
            c = command;
            return;
        }
    }
    m_commands.append(command);
}

QList<const Menu *> CommandTable::menus(const QString &parent) const
{
    QList<const Menu *> found;
    for (const Menu &m : m_menus)
        if (m.parent == parent)
            found.append(&m);
    std::stable_sort(found.begin(), found.end(),
                     [](const Menu *a, const Menu *b) { return a->position < b->position; });
    return found;
}

QList<const Command *> CommandTable::items(const QString &menu) const
{
    QList<const Command *> found;
    for (const Command &c : m_commands)
        if (menu.isEmpty() ? c.onMenuBar : c.menu == menu)
            found.append(&c);
    std::stable_sort(found.begin(), found.end(),
                     [](const Command *a, const Command *b) { return a->position < b->position; });
    return found;
}

QList<const Command *> CommandTable::toolbar() const
{
    QList<const Command *> found;
    for (const Command &c : m_commands)
        if (c.toolbarSlot >= 0)
            found.append(&c);
    std::stable_sort(found.begin(), found.end(), [](const Command *a, const Command *b) {
        return a->toolbarPosition < b->toolbarPosition;
    });
    return found;
}

const Command *CommandTable::find(const QString &id) const
{
    for (const Command &c : m_commands)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Command *CommandTable::button(int slot) const
{
    for (const Command &c : m_commands)
        if (c.toolbarSlot == slot)
            return &c;
    return nullptr;
}

bool CommandTable::isEnabled(const Command &command)
{
    return isBuilt(command) && (!command.enabled || command.enabled());
}

bool CommandTable::isChecked(const Command &command)
{
    return command.checked && command.checked();
}

bool CommandTable::hasBuiltItem(const QString &menu) const
{
    const QList<const Command *> all = items(menu);
    return std::any_of(all.begin(), all.end(), [](const Command *c) { return isBuilt(*c); });
}

bool CommandTable::runCommand(const Command &command)
{
    if (!isEnabled(command))
        return false;
    // Copied: the handler may register commands, which would move the entry it runs from.
    const Command running = command;
    bool done = false;
    {
        Book::Batch batch(m_book);
        done = running.run();
        if (done && running.cue && m_playCue)
            m_playCue(QStringLiteral("save.wav"));
    }
    Q_EMIT statesChanged();
    return done;
}

bool CommandTable::run(const QString &id)
{
    const Command *command = find(id);
    return command && runCommand(*command);
}

bool CommandTable::runButton(int slot)
{
    const Command *command = button(slot);
    if (!command || !isEnabled(*command))
        return false;
    for (const Command &c : m_commands)
        if (c.panelHiddenByToolbar && c.hidePanel)
            c.hidePanel();
    return runCommand(*command);
}

void CommandTable::hidePanels(bool byReset) const
{
    for (const Command &c : m_commands)
        if (c.hidePanel && !(byReset && c.panelSurvivesReset))
            c.hidePanel();
}
