#pragma once

#include <QGuiApplication>

// The busy pointer for as long as it lives: a long operation shows it, and it goes when the
// operation ends, however it ends. Message boxes show the normal pointer meanwhile.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
