/*
 * Filters repeated sounds: play records each cue while a gesture is open, and gestureEnded empties
 * that record for the next one.
 */
#include "ui/Cues.h"

#include "app/Book.h"
#include "core/Sounds.h"

Cues::Cues(Book &book, Sounds *sounds) : m_book(book), m_sounds(sounds)
{
    connect(&book, &Book::gestureEnded, this, [this] { m_played.clear(); });
}

void Cues::play(const QString &cue)
{
    if (!m_sounds)
        return;
    if (m_book.gestureOpen()) {
        if (m_played.contains(cue, Qt::CaseInsensitive))
            return;
        m_played.append(cue);
    }
    m_sounds->play(cue);
}
