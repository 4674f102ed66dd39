/*
 * Wraps another Dialogs object: each of the four box methods first calls tellSoFar on the book,
 * then passes its arguments on unchanged and returns the inner object's answer.
 */
#include "ui/GestureDialogs.h"

#include "app/Book.h"

// Both objects are kept by reference and not owned, so they must outlive this wrapper.
GestureDialogs::GestureDialogs(Book &book, Dialogs &shown) : m_book(book), m_shown(shown) {}

Dialogs::Answer GestureDialogs::message(const QString &text, const QString &title, Icon icon,
                                        Buttons buttons)
{
    // Has to run before the forwarded call, which returns only once it has an answer.
    m_book.tellSoFar();
    return m_shown.message(text, title, icon, buttons);
}

std::optional<QString> GestureDialogs::input(const QString &prompt, const QString &title,
                                             const QString &initial)
{
    m_book.tellSoFar();
    return m_shown.input(prompt, title, initial);
}

QString GestureDialogs::chooseFile(const QString &title, const QString &folder,
                                   const QString &pattern)
{
    m_book.tellSoFar();
    return m_shown.chooseFile(title, folder, pattern);
}

QString GestureDialogs::chooseSaveFile(const QString &title, const QString &folder,
                                       const QString &pattern)
{
    m_book.tellSoFar();
    return m_shown.chooseSaveFile(title, folder, pattern);
}
