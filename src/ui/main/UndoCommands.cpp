/*
 * Puts undo and redo in the menu and replays the book's history behind them. Building the object
 * registers both commands and passes on each change of the history as its own notification. Both
 * commands end in the same replay, which moves the history one gesture and, when that worked,
 * brings the window back in line with the files. The captions come from the same history, so they
 * name the gesture about to be replayed.
 */
#include "ui/main/UndoCommands.h"

#include "app/Book.h"
#include "core/Dialogs.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

QString UndoCommands::undoCaption(const QString &gesture)
{
    return gesture.isEmpty() ? QStringLiteral("Annuler") : QStringLiteral("Annuler : ") + gesture;
}

QString UndoCommands::redoCaption(const QString &gesture)
{
    return gesture.isEmpty() ? QStringLiteral("Rétablir") : QStringLiteral("Rétablir : ") + gesture;
}

UndoCommands::UndoCommands(const WindowContext &context) : m_context(context)
{
    registerCommands();
    // The menu follows the history whichever gesture moved it.
    connect(&m_context.book, &Book::historyChanged, this, &UndoCommands::notifyChanged);
}

void UndoCommands::registerCommands()
{
    const QString comptes = QStringLiteral("MnuComptes");
    // The lambdas below hold this reference, so the history must outlive the commands that use it.
    const UndoHistory &history = m_context.book.history();
    Command undo = Command::menuItem(comptes, 70, QStringLiteral("MnuAnnuler"), undoCaption({}),
                                     QStringLiteral("Ctrl+Z"));
    undo.separatorBefore = true;
    undo.run = [this] { return this->undo(); };
    undo.enabled = [&history] { return history.canUndo(); };
    // Asked for at the moment of use, unlike the fixed caption above: with no gesture it gives
    // "Annuler", with one "Annuler : " followed by its name.
    undo.captionNow = [&history] { return undoCaption(history.undoCaption()); };
    undo.owner = this;
    m_context.commands.add(undo);

    Command redo = Command::menuItem(comptes, 80, QStringLiteral("MnuRetablir"), redoCaption({}),
                                     QStringLiteral("Ctrl+Y"));
    redo.run = [this] { return this->redo(); };
    redo.enabled = [&history] { return history.canRedo(); };
    redo.captionNow = [&history] { return redoCaption(history.redoCaption()); };
    redo.owner = this;
    m_context.commands.add(redo);
}

bool UndoCommands::undo()
{
    return replay(true);
}

bool UndoCommands::redo()
{
    return replay(false);
}

bool UndoCommands::replay(bool undo)
{
    Book &book = m_context.book;
    const Result done = undo ? book.undo() : book.redo();
    // A failed replay is told and ends here, before anything in the window is touched: the panels
    // and the picked line stay as they were.
    if (!done) {
        m_context.dialogs().inform(done.error(),
                                   undo ? QStringLiteral("Annuler") : QStringLiteral("Rétablir"),
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    // The book has read the files again; the panels laid over the sheet showed what they
    // held before, so the sheet comes back in front with its last line and its balance.
    MainWindow &main = m_context.main;
    main.showSheetOnTop();
    main.resetPanels();
    main.selectLine(book.sheet().isEmpty() ? -1 : book.sheet().size() - 1);
    main.showSheetCaption();
    notifyChanged();
    return true;
}
