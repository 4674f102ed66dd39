#pragma once

#include <QObject>
#include <QStringList>

class Book;
class Sounds;

// The windows' sound cues. One gesture sounds once: inside the book's gesture a cue plays
// when it first comes, and the same cue again (file names matched without regard to case)
// waits for the next gesture. Outside a gesture every cue plays.
class Cues : public QObject
{
    Q_OBJECT

public:
    Cues(Book &book, Sounds *sounds);

    void play(const QString &cue);

private:
    const Book &m_book;
    Sounds *m_sounds;
    QStringList m_played; // in the gesture under way
};
