#pragma once

#include "core/Services.h"

#include <QDate>
#include <QString>

class Book;
class CommandTable;
class Cues;
class Dialogs;
class MainWindow;

// What a window is given to work with: the book, the main window's procedures, the command
// table it registers its menu items and buttons in, and the services.
struct WindowContext
{
    Book &book;
    MainWindow &main;
    CommandTable &commands;
    Services services;
    // Plays the cues once a gesture; without it, each cue plays.
    Cues *cues = nullptr;

    QDate today() const;
    Dialogs &dialogs() const { return *services.dialogs; }
    void playCue(const QString &cue) const;
};
