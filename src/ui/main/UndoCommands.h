#pragma once

#include "ui/WindowState.h"

#include <QString>

struct WindowContext;

// "Annuler" and "Rétablir" at the end of the "Comptes" menu (Ctrl+Z, Ctrl+Y): the last
// gesture that changed files put back, or written again, through the book's history; the
// captions say which gesture. Once the files are back, the open account is read again and
// shown as an account chosen is.
class UndoCommands : public WindowState
{
    Q_OBJECT

public:
    static QString undoCaption(const QString &gesture); // "Annuler : saisie du …"
    static QString redoCaption(const QString &gesture); // "Rétablir : …"

    explicit UndoCommands(const WindowContext &context);

    bool undo();
    bool redo();

private:
    void registerCommands();
    bool replay(bool undo);

    const WindowContext &m_context;
};
