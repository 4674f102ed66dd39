/*
 * Runs an editing panel for either the labels or the categories, the kind fixed at construction
 * and tested through labels() wherever the two differ. Opening copies the book's list; saving and
 * removing change that copy and the book together, then write the file from the copy. When the
 * write fails, both are loaded again, so the change is dropped.
 */
#include "ui/main/ListEditor.h"

#include "app/Book.h"
#include "core/Dialogs.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

ListEditor::ListEditor(const WindowContext &context, Kind kind)
    : WindowState(context.book), m_context(context), m_kind(kind)
{
    registerCommand();
}

void ListEditor::registerCommand()
{
    Command c = Command::menuItem(
        QStringLiteral("MnuListes"), labels() ? 30 : 20,
        labels() ? QStringLiteral("MnuLibelles") : QStringLiteral("MnuCategories"), caption());
    c.run = Command::always([this] { open(); });
    // Unlike close(), this keeps the text in the field, and a panel already hidden sends no
    // notification.
    c.hidePanel = [this] {
        if (visible) {
            visible = false;
            notifyChanged();
        }
    };
    m_context.commands.add(c);
}

QString ListEditor::caption() const
{
    return labels() ? QStringLiteral("Libellés") : QStringLiteral("Catégories");
}

QString ListEditor::textControl() const
{
    return labels() ? QStringLiteral("TxtLibell") : QStringLiteral("TxtCateg(0)");
}

QString ListEditor::listControl() const
{
    return labels() ? QStringLiteral("List4") : QStringLiteral("List2");
}

QString ListEditor::saveControl() const
{
    return labels() ? QStringLiteral("CmdSavLibell") : QStringLiteral("CmdSavCateg");
}

QString ListEditor::deleteControl() const
{
    return labels() ? QStringLiteral("Command3") : QStringLiteral("CmdSupCateg");
}

QString ListEditor::closeControl() const
{
    return labels() ? QStringLiteral("Command2") : QStringLiteral("CmdCloseCateg");
}

void ListEditor::open()
{
    // Has to come before visible is set: this panel has a hidePanel handler too, and a later reset
    // could hide what was just opened.
    m_context.main.resetPanels();
    list = labels() ? m_context.book.labels().items() : m_context.book.categories();
    selected = -1;
    visible = true;
    notifyChanged();
    m_context.main.requestFocus(textControl());
}

void ListEditor::itemClicked(qsizetype row)
{
    if (row < 0 || row >= list.size())
        return;
    selected = row;
    text = list.at(row);
    notifyChanged();
}

void ListEditor::save()
{
    if (text.isEmpty())
        return;
    // Taken as typed: blanks and case make another entry.
    if (!list.contains(text)) {
        // Appending leaves the earlier rows where they are, so selected still points at the same
        // entry.
        list.append(text);
        if (labels()) {
            m_context.book.addLabel(text);
            Q_EMIT labelAdded(text);
        } else {
            m_context.book.addCategory(text);
        }
    }
    // Runs even when nothing was added: with "Loyer" listed, typing "Loyer" only rewrites the
    // file, while "loyer" becomes a second entry.
    writeFile();
    text.clear();
    notifyChanged();
}

void ListEditor::remove()
{
    if (!labels() && text.isEmpty())
        return;
    if (selected < 0 || selected >= list.size())
        return;
    // The selection decides, not the text in the field.
    const QString entry = list.takeAt(selected);
    // The rows below move up by one: after row 2 goes, the old row 3 is row 2, and a second click
    // on delete would take it.
    selected = -1;
    if (labels())
        m_context.book.removeLabel(entry);
    else
        m_context.book.removeCategory(entry);
    writeFile();
    text.clear();
    notifyChanged();
}

void ListEditor::close()
{
    text.clear();
    visible = false;
    notifyChanged();
}

void ListEditor::writeFile()
{
    Book &book = m_context.book;
    if (labels() ? book.writeLabelFile(list) : book.writeCategoryFile(list))
        return;
    // What the panel and the entry's lists show is what the file holds.
    m_context.dialogs().inform(Book::listWriteFailure(), QStringLiteral("Error save"),
                               Dialogs::Icon::Critical);
    // The book already holds the change, so it is reloaded first and the panel's copy taken from
    // it; the old row number may no longer fit that list.
    book.reloadLists();
    list = labels() ? book.labels().items() : book.categories();
    selected = -1;
}
