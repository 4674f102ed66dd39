/*
 * Keeps commands, menus and locks in registration order and serves two kinds of request: sorted
 * views for building menus and the toolbar, and gestures that run a command. A gesture by id or by
 * toolbar slot ends in runCommand, which checks availability, runs the handler inside a Book batch
 * and then emits statesChanged. The views and lookups return pointers into m_commands and m_menus,
 * so they must not be kept across a later add or addMenu.
 */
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
    // The id comes from the slot: slot 9 gives "CmdClas(9)", so a second button registered for
    // that slot replaces the first in add().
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

void CommandTable::watch(const WindowState *owner)
{
    // Several commands may share an owner; connecting it once keeps each of its changes from
    // emitting statesChanged several times.
    if (owner && !m_owners.contains(owner)) {
        m_owners.append(owner);
        connect(owner, &WindowState::changed, this, &CommandTable::statesChanged);
    }
}

void CommandTable::add(const Command &command)
{
    watch(command.owner);
    for (Command &c : m_commands) {
        if (c.id == command.id) {
            // Replacing in place keeps the entry's index, and so its rank among commands of equal
            // position.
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
    // The sort is stable, so menus with the same position stay in registration order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Menu *a, const Menu *b) { return a->position < b->position; });
    return found;
}

QList<const Command *> CommandTable::items(const QString &menu) const
{
    QList<const Command *> found;
    // An empty name selects by onMenuBar rather than by an empty c.menu, which would also match
    // toolbar buttons that stand in no menu.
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
    // Slots start at 0: -1 is the value held by commands that are off the toolbar.
    for (const Command &c : m_commands)
        if (c.toolbarSlot == slot)
            return &c;
    return nullptr;
}

bool CommandTable::isEnabled(const Command &command)
{
    // A command without a handler is disabled whatever its own rule says, and that rule is then
    // not called.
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

void CommandTable::addLock(const QStringList &ids, std::function<bool()> active,
                           const WindowState *owner)
{
    watch(owner);
    m_locks.append({ids, std::move(active)});
}

bool CommandTable::lockedId(const QString &id) const
{
    return std::any_of(m_locks.begin(), m_locks.end(),
                       [&id](const Lock &l) { return l.ids.contains(id) && l.active(); });
}

bool CommandTable::isMenuLocked(const QString &menu) const
{
    // A sub-menu is shut with the menu it stands in.
    QString at = menu;
    // The walk climbs from parent to parent and ends at the menu bar or at an unregistered id. The
    // limit of 8 levels ends it too if parents ever form a loop.
    for (int depth = 0; !at.isEmpty() && depth < 8; ++depth) {
        if (lockedId(at))
            return true;
        const auto found = std::find_if(m_menus.begin(), m_menus.end(),
                                        [&at](const Menu &m) { return m.id == at; });
        at = found == m_menus.end() ? QString() : found->parent;
    }
    return false;
}

bool CommandTable::isLocked(const Command &command) const
{
    return lockedId(command.id) || (!command.menu.isEmpty() && isMenuLocked(command.menu));
}

bool CommandTable::runCommand(const Command &command)
{
    if (!isAvailable(command))
        return false;
    // Copied: the handler may register commands, which would move the entry it runs from.
    const Command running = command;
    bool done = false;
    {
        // The inner block closes the batch before statesChanged goes out, while the cue is still
        // played with the batch open.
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
    // Availability is tested before the panels are hidden, so a disabled button leaves them on
    // screen. The hidePanel callbacks must not register commands: the loop and `command` both
    // refer into m_commands.
    if (!command || !isAvailable(*command))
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
