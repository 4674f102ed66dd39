#pragma once

#include <QHash>
#include <QObject>

class CommandTable;
class QAction;
class QMainWindow;
class QMenu;
class Toolbar;

// The menu bar of the main window, built from the command table: every menu and item with
// its caption, shortcut, separators and check marks. Items whose window is not part of the
// program yet stand in place, disabled. Marks and enabled states follow the table.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    // `toolbar` says whether the menus are usable at all (not while an archive is reviewed).
    MainMenus(CommandTable &commands, const Toolbar &toolbar, QMainWindow &window);

    void render();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fills `menu` with its sub-menus and items, in their order.
    void fill(QMenu *menu, const QString &id);

    CommandTable &m_commands;
    const Toolbar &m_toolbar;
    QMainWindow &m_window;
    QHash<QString, QAction *> m_actions; // by command id
    QHash<QString, QMenu *> m_menus;     // sub-menus by id
};
