#pragma once

#include <QObject>

// What every window and panel of the program is to its view: an object whose fields the
// view shows, and that tells when they changed. The view of a window is bound to that window
// alone, so a key typed in one panel repaints that panel only.
class WindowState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void notifyChanged() { Q_EMIT changed(); }

    // What a field that reaches a file may take: text its Windows-1252 file can hold as typed.
    static bool acceptsText(const QString &inserted);

Q_SIGNALS:
    void changed();
};
