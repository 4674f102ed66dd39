#pragma once

#include <QList>
#include <QString>

class FrmGene;

// The toolbar of the main window: what each button runs, and the state of the tip box
// "Txttool1" and of the pressed button, so the view only has to draw them. Lengths are in
// twips, measured from the window's left edge.
class Toolbar
{
public:
    struct Button
    {
        int index;    // CmdClas(index)
        QString tip;  // the tip box text
        QString icon; // image name in the program's icons
        bool built;   // false: its window is not part of the program yet, shown disabled
    };

    static constexpr int Quit = 16;
    static constexpr int DeleteOperation = 7;
    static constexpr int Notes = 13;
    static constexpr int Calculator = 15;
    static constexpr int Currency = 9;
    static constexpr int TwipsPerCharacter = 100;

    explicit Toolbar(FrmGene &gene);

    // The buttons from left to right on the strip.
    static const QList<Button> &buttons();
    static const Button *button(int index);

    // Runs the action of a button (also run by menu items and by the quit). Every action
    // that went through plays "save.wav"; quitting, a refused deletion and a tool that could
    // not be started play nothing.
    void action(int index);

    // --- Tip box Txttool1
    QString txttool1Text;
    int txttool1Left = 0;
    int txttool1Width = 0;
    bool txttool1Visible = false;
    // The mouse moves over a button whose left edge is at `buttonLeft`, in a window
    // `windowWidth` wide.
    void mouseOverButton(int index, int buttonLeft, int windowWidth);
    // The mouse moves over the window, the strip or the sheet view.
    void mouseOverWindow();

    // --- Pressed button: drawn with a sunken border
    int sunken = -1;
    void buttonPressed(int index);
    void buttonReleased();

    // The strip and the menus, hidden and disabled while an archive is reviewed.
    bool picture1Visible = true;
    bool menusEnabled = true;

private:
    // Saves what stands in the entry panel before a window of its own takes over.
    void savePendingEntry();
    bool deleteOperation();
    bool openNotes();
    bool startCalculator();

    FrmGene &m_gene;
};
