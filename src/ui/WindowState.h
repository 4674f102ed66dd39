#pragma once

#include <QObject>

class Book;

// What every window and panel of the program is to its view: an object whose fields the
// view shows, and that tells when they changed. The view of a window is bound to that window
// alone, so a key typed in one panel repaints that panel only. A window that works on the
// book tells its changes once a gesture: while the book's gesture is open its notices wait,
// and one comes when the book has told the gesture's changes (at its end, or before a box
// shown in its middle).
class WindowState : public QObject
{
    Q_OBJECT

public:
    explicit WindowState(QObject *parent = nullptr);
    explicit WindowState(Book &book, QObject *parent = nullptr);

    void notifyChanged();

    // What a field that reaches a file may take: text its Windows-1252 file can hold as typed.
    static bool acceptsText(const QString &inserted);

Q_SIGNALS:
    void changed();

private:
    void changesTold();

    const Book *m_book = nullptr;
    bool m_held = false;
};
