#pragma once

#include <QHash>
#include <QObject>

class CommandTable;
class QAction;
class QMainWindow;
class QMenu;
class Toolbar;

// The menu bar of a window, built from the window's command table: every menu and item with
// its caption, shortcut, separators and check marks, and the items that stand on the bar
// itself. Items whose window is not part of the program yet stand in place, disabled. Marks
// and enabled states follow the table.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    // Whether a menu's shortcut goes before a text field's own use of the key.
    enum class Shortcuts
    {
        BeforeFields,
        AfterFields
    };

    // `toolbar` says whether the menus are usable at all (not while an archive is reviewed).
    MainMenus(CommandTable &commands, const Toolbar &toolbar, QMainWindow &window,
              Shortcuts shortcuts = Shortcuts::BeforeFields);

    void render();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fills `menu` (the menu bar when `id` is empty) with its sub-menus and items, in order.
    template <typename Bar> void fill(Bar *menu, const QString &id);

    CommandTable &m_commands;
    const Toolbar &m_toolbar;
    QMainWindow &m_window;
    QHash<QString, QAction *> m_actions; // by command id
    QHash<QString, QMenu *> m_menus;     // sub-menus by id
};
