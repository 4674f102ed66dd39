#pragma once

#include "core/AppDir.h"
#include "core/Services.h"
#include "ui/WindowState.h"

#include <QString>
#include <QTimer>
#include <functional>

class Book;
class Settings;

// The about window "A propos de Tirelyx", shown first: it makes sure the settings file
// exists, loads it, and one second later hands over to the main window. It lives until the
// program ends, behind the main window.
class FrmAbout : public WindowState
{
    Q_OBJECT

public:
    // The settings are the book's, and written through it.
    FrmAbout(Book &book, const Services &services, QObject *parent = nullptr);

    static QString windowCaption();  // "A propos de Tirelyx"
    static QString versionCaption(); // "Tirelyx version 1.04"

    QString caption = windowCaption();
    QString labVersion = versionCaption();
    bool visible = false;

    // Asks the access code when one is stored; true when the start-up may go on.
    using AccessCheck = std::function<bool()>;
    void setAccessCheck(AccessCheck check) { m_accessCheck = std::move(check); }

    // Steps 1 to 8 of the start-up; the timer does the rest. False when the program ends
    // here, the access code not given. Once the code is given (or none is stored), a data
    // folder others can read is said, with the offer to make it private.
    bool start();
    // Replaces the settings file with the 19 default lines, in memory and on disk.
    bool kodIniFals();
    // A click on the window hides it; during the start-up's wait it also ends the wait at
    // once, as a key does: a user who knows the window need not sit through its second.
    void clicked();
    void keyPressed();
    // Shows it again ("A Propos"), in front of the main window.
    void showAgain();
    // Closing it ends the program, through the main window's quit sequence.
    void closed();

    QTimer &timer() { return m_timer; }

Q_SIGNALS:
    // The window must come in front of the others and take the keyboard.
    void frontRequested();
    // The timer fired: the main window comes up, the about window goes behind it.
    void mainWindowDue();
    void closeRequested();

private:
    void loadSettings();
    // A data folder others can read: said, with the offer to make it the user's alone.
    void offerPrivacy();
    void timerFired();
    void endWait();

    Book &m_book;
    AppDir m_dir;
    Settings &m_settings;
    Services m_services;
    QTimer m_timer;
    AccessCheck m_accessCheck;
};
