#pragma once

#include "core/Dialogs.h"

class Book;

// The windows' boxes: before one comes in the middle of a gesture, what the gesture changed so
// far is told, so the views behind the box show where it stands and not what stood before.
class GestureDialogs : public Dialogs
{
public:
    GestureDialogs(Book &book, Dialogs &shown);

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override;
    QString chooseFile(const QString &title, const QString &folder,
                       const QString &pattern) override;
    QString chooseSaveFile(const QString &title, const QString &folder,
                           const QString &pattern) override;

private:
    Book &m_book;
    Dialogs &m_shown;
};
