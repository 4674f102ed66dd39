#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class CommandTable;

// The toolbar of a window: the state of its tip box "Txttool1" and of the pressed button, so
// the view only has to draw them. What each button runs is in the window's command table.
// Lengths are in the window's units (twips in the main window), measured from its left edge.
// The main window shows a tip at once; a window given a delay shows it that much later. A
// part of the window that owns it, as its command table is: any window may have one.
class Toolbar : public QObject
{
    Q_OBJECT

public:
    static constexpr int TwipsPerCharacter = 100;

    explicit Toolbar(const CommandTable &commands, int tipDelayMs = 0);

    // --- Tip box Txttool1
    QString txttool1Text;
    int txttool1Left = 0;
    int txttool1Width = 0;
    bool txttool1Visible = false;
    // The mouse moves over button CmdClas(slot) whose left edge is at `buttonLeft`, in a
    // window `windowWidth` wide. The tip is `tipWidth` wide once it holds the button's text;
    // -1: 100 twips a character.
    void mouseOverButton(int slot, int buttonLeft, int windowWidth, int tipWidth = -1);
    // The mouse moves over the window, the strip or the sheet view: the tip hidden.
    void mouseOverWindow();
    // The mouse moves over a list: the box keeps its place but says nothing, and no text
    // comes later.
    void mouseOverList();

    // --- Pressed button: drawn with a sunken border
    int sunken = -1;
    void buttonPressed(int slot);
    void buttonReleased();

    // The strip and the menus, hidden and disabled while an archive is reviewed.
    bool picture1Visible = true;
    bool menusEnabled = true;

    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    void tipTimerFired();

    const CommandTable &m_commands;
    QTimer m_tipTimer;
};
