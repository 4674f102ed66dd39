#pragma once

#include "WindowState.h"

#include <QString>

class CommandTable;

// The toolbar of the main window: the state of the tip box "Txttool1" and of the pressed
// button, so the view only has to draw them. What each button runs is in the command
// table. Lengths are in twips, measured from the window's left edge.
class Toolbar : public WindowState
{
    Q_OBJECT

public:
    static constexpr int TwipsPerCharacter = 100;

    explicit Toolbar(const CommandTable &commands);

    // --- Tip box Txttool1
    QString txttool1Text;
    int txttool1Left = 0;
    int txttool1Width = 0;
    bool txttool1Visible = false;
    // The mouse moves over button CmdClas(slot) whose left edge is at `buttonLeft`, in a
    // window `windowWidth` wide.
    void mouseOverButton(int slot, int buttonLeft, int windowWidth);
    // The mouse moves over the window, the strip or the sheet view.
    void mouseOverWindow();

    // --- Pressed button: drawn with a sunken border
    int sunken = -1;
    void buttonPressed(int slot);
    void buttonReleased();

    // The strip and the menus, hidden and disabled while an archive is reviewed.
    bool picture1Visible = true;
    bool menusEnabled = true;

private:
    const CommandTable &m_commands;
};
