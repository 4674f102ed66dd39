#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class Book;
class WindowState;

// A menu item or a toolbar button, registered by the window it belongs to in its window's
// table. The menus, the toolbar, its tips and their dispatch are built from these entries by
// the same code for every window, so a new window adds its own entries in its own files.
struct Command
{
    QString id;             // the control's name: "MnuNouvelle", "CmdClas(9)"
    QString caption;        // menu caption; empty for a button that is in no menu
    QString shortcut;       // "Ctrl+N"
    QString menu;           // the menu it stands in ("MnuFichiers"); empty: none
    bool onMenuBar = false; // an item of the menu bar itself, among its menus ("     ?")
    int position = 0;       // order in its menu, or on the toolbar
    bool separatorBefore = false;
    bool checkable = false;
    int toolbarSlot = -1;    // CmdClas(slot); -1: not on the toolbar
    int toolbarPosition = 0; // order on the toolbar, left to right
    QString tip;             // the toolbar tip box text
    QString icon;            // image name in the program's icons
    QString buttonText;      // a push button with this text among the images, in place of one

    std::function<bool()> enabled; // empty: always enabled
    // The caption as it stands now, for an item whose caption follows the program's state;
    // empty: `caption` stands.
    std::function<QString()> captionNow;
    std::function<bool()> checked; // empty: never checked
    // Runs the command; true when it went through. Empty: its window is not part of the
    // program yet, and the entry stands disabled in its place.
    std::function<bool()> run;
    bool cue = false; // "save.wav" when it went through: the toolbar's rule

    // The panel it lays over the sheet, hidden when the sheet comes in front again, and
    // by the panel reset unless it survives it.
    std::function<void()> hidePanel;
    bool panelSurvivesReset = false;
    // Whether every toolbar button puts that panel away before it runs.
    bool panelHiddenByToolbar = false;

    // The window whose fields `enabled` and `checked` read: its changes repaint the menus.
    const WindowState *owner = nullptr;

    // A menu item, its handler and rules to be set.
    static Command menuItem(const QString &menu, int position, const QString &id,
                            const QString &caption, const QString &shortcut = {});
    // An item of the menu bar itself, at `position` among its menus.
    static Command menuBarItem(int position, const QString &id, const QString &caption);
    // Button CmdClas(slot) of the toolbar, with the main toolbar's cue rule.
    static Command button(int slot, int position, const QString &tip, const QString &icon);
    // A handler with nothing to refuse: it always goes through.
    static std::function<bool()> always(std::function<void()> action);
};

// A menu of the menu bar, or a sub-menu of another menu.
struct Menu
{
    QString id;      // "MnuFichiers"
    QString caption; // "&Fichiers"
    QString parent;  // the menu it stands in; empty: the menu bar
    int position = 0;
    bool separatorBefore = false;
};

class CommandTable : public QObject
{
    Q_OBJECT

public:
    using CuePlayer = std::function<void(const QString &)>;

    CommandTable(Book &book, CuePlayer playCue, QObject *parent = nullptr);

    void addMenu(const Menu &menu);
    // A command registered twice under one name replaces the first: a window built after
    // the placeholders takes over their entries.
    void add(const Command &command);

    // Menus in `parent` (the menu bar when empty) and the items of one menu (the items of the
    // menu bar itself when empty), in order.
    QList<const Menu *> menus(const QString &parent = {}) const;
    QList<const Command *> items(const QString &menu) const;
    // Toolbar buttons, left to right.
    QList<const Command *> toolbar() const;
    const Command *find(const QString &id) const;
    const Command *button(int slot) const;

    static bool isBuilt(const Command &command) { return bool(command.run); }
    static bool isEnabled(const Command &command);
    static bool isChecked(const Command &command);
    // A sub-menu is usable when at least one of its items is built.
    bool hasBuiltItem(const QString &menu) const;

    // While `active` holds, the menus and items named are disabled, a menu with every item
    // in it: a mode of a window (an archive looked at) shuts the others' ways in at once.
    void addLock(const QStringList &ids, std::function<bool()> active,
                 const WindowState *owner = nullptr);
    bool isLocked(const Command &command) const;
    bool isMenuLocked(const QString &menu) const;
    // Enabled and not locked: what the menus show and what a gesture may run.
    bool isAvailable(const Command &command) const
    {
        return isEnabled(command) && !isLocked(command);
    }

    // The user's gesture on a command: nothing when it is disabled, otherwise it runs as one
    // change of the book and plays its cue when it went through. True when it went through.
    bool run(const QString &id);
    bool runButton(int slot);

    // Hides every panel laid over the sheet (the panel reset leaves those that survive it).
    void hidePanels(bool byReset) const;

Q_SIGNALS:
    // Some enabled or checked state may have changed.
    void statesChanged();

private:
    bool runCommand(const Command &command);

    Book &m_book;
    CuePlayer m_playCue;
    QList<Command> m_commands;
    QList<Menu> m_menus;
    QList<const WindowState *> m_owners;
    struct Lock
    {
        QStringList ids;
        std::function<bool()> active;
    };
    QList<Lock> m_locks;
    bool lockedId(const QString &id) const;
    void watch(const WindowState *owner);
};
