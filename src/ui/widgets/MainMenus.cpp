#include "ui/widgets/MainMenus.h"

#include "ui/CommandTable.h"
#include "ui/Toolbar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include <variant>

MainMenus::MainMenus(CommandTable &commands, const Toolbar &toolbar, QMainWindow &window,
                     Shortcuts shortcuts)
    : QObject(&window), m_commands(commands), m_toolbar(toolbar), m_window(window)
{
    fill(m_window.menuBar(), QString());
    connect(&m_commands, &CommandTable::statesChanged, this, &MainMenus::render);
    connect(&m_toolbar, &Toolbar::changed, this, &MainMenus::render);
    // Seen before the focused widget's own handling of the key, wherever the focus is.
    if (shortcuts == Shortcuts::BeforeFields)
        qApp->installEventFilter(this);
    render();
}

template <typename Bar> void MainMenus::fill(Bar *menu, const QString &id)
{
    // Sub-menus and items share one order.
    using Entry = std::variant<const Menu *, const Command *>;
    QList<std::pair<int, Entry>> entries;
    for (const Menu *m : m_commands.menus(id))
        entries.append({m->position, m});
    for (const Command *c : m_commands.items(id))
        entries.append({c->position, c});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[position, entry] : entries) {
        if (const auto *sub = std::get_if<const Menu *>(&entry)) {
            if ((*sub)->separatorBefore)
                menu->addSeparator();
            QMenu *child = menu->addMenu((*sub)->caption);
            child->setObjectName((*sub)->id);
            // The menus of the bar are always usable; a sub-menu only with a built item.
            if (!id.isEmpty())
                m_menus.insert((*sub)->id, child);
            fill(child, (*sub)->id);
            continue;
        }
        const Command *c = std::get<const Command *>(entry);
        if (c->separatorBefore)
            menu->addSeparator();
        QAction *a = menu->addAction(c->caption);
        a->setObjectName(c->id);
        if (!c->shortcut.isEmpty())
            a->setShortcut(QKeySequence(c->shortcut));
        a->setCheckable(c->checkable);
        connect(a, &QAction::triggered, this, [this, id = c->id] { m_commands.run(id); });
        m_actions.insert(c->id, a);
    }
}

namespace {

// The text field behind the focus: a line edit, or the one of an editable combo box.
QLineEdit *textField(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return nullptr;
}

// Ctrl+Z and Ctrl+Y in a field that holds typing to take back are the field's: a user who
// mistypes expects the typing back, not the last saved gesture undone. Once the field has
// nothing left, the keys go to the menu's undo and redo. Ctrl+A in a field selects its text,
// as in every text field: a user about to retype a label does not expect the statements.
bool fieldKeepsTheKey(QWidget *widget, const QKeySequence &pressed)
{
    QLineEdit *edit = textField(widget);
    if (!edit)
        return false;
    if (QKeySequence::keyBindings(QKeySequence::SelectAll).contains(pressed))
        return true;
    if (edit->isReadOnly())
        return false;
    if (QKeySequence::keyBindings(QKeySequence::Undo).contains(pressed))
        return edit->isUndoAvailable();
    if (QKeySequence::keyBindings(QKeySequence::Redo).contains(pressed))
        return edit->isRedoAvailable();
    return false;
}

} // namespace

bool MainMenus::eventFilter(QObject *watched, QEvent *event)
{
    // Text fields keep some of the menus' keys for editing (under X11 Ctrl+U erases the line,
    // Ctrl+E goes to its end, Shift+Del cuts). In this window the menu item comes first, as
    // its caption promises: the field is not asked, so the shortcut runs.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    if (fieldKeepsTheKey(widget, pressed))
        return false;
    for (const QAction *a : m_window.findChildren<QAction *>()) {
        if (a->isEnabled() && a->shortcut() == pressed)
            return true;
    }
    return false;
}

void MainMenus::render()
{
    for (QAction *a : m_window.menuBar()->actions())
        a->setEnabled(m_toolbar.menusEnabled &&
                      !(a->menu() && m_commands.isMenuLocked(a->menu()->objectName())));
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it)
        it.value()->menuAction()->setEnabled(m_commands.hasBuiltItem(it.key()) &&
                                             !m_commands.isMenuLocked(it.key()));
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const Command *c = m_commands.find(it.key());
        it.value()->setEnabled(c && m_commands.isAvailable(*c));
        if (c && c->captionNow)
            it.value()->setText(c->captionNow());
        if (c && c->checkable)
            it.value()->setChecked(CommandTable::isChecked(*c));
    }
}
