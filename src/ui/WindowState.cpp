/*
 * Passes change notices on to the view, at once when there is no book or no open gesture,
 * otherwise as a single held notice.
 */
#include "ui/WindowState.h"

#include "app/Book.h"
#include "core/TextFile.h"

WindowState::WindowState(QObject *parent) : QObject(parent) {}

WindowState::WindowState(Book &book, QObject *parent) : QObject(parent), m_book(&book)
{
    connect(&book, &Book::changesTold, this, &WindowState::changesTold);
}

void WindowState::notifyChanged()
{
    if (m_book && m_book->gestureOpen()) {
        m_held = true;
        return;
    }
    Q_EMIT changed();
}

void WindowState::changesTold()
{
    if (!m_held)
        return;
    // Lowered before the signal: a notice held by a slot during it would otherwise be wiped out.
    m_held = false;
    Q_EMIT changed();
}

bool WindowState::acceptsText(const QString &inserted)
{
    return TextFile::canEncode(inserted);
}
