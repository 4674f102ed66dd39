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

Q_SIGNALS:
    void changed();
};
