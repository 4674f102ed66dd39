#include "Toolbar.h"

#include "CommandTable.h"

Toolbar::Toolbar(const CommandTable &commands) : m_commands(commands) {}

void Toolbar::mouseOverButton(int slot, int buttonLeft, int windowWidth)
{
    const Command *b = m_commands.button(slot);
    if (!b)
        return;
    // The width follows the text about to be shown, not the one the box held before.
    const int width = static_cast<int>(b->tip.size()) * TwipsPerCharacter;
    int left = buttonLeft;
    if (left + width > windowWidth)
        left = qMax(0, windowWidth - width);
    if (txttool1Visible && txttool1Text == b->tip && txttool1Left == left)
        return; // every mouse move over the button lands here
    txttool1Text = b->tip;
    txttool1Width = width;
    txttool1Left = left;
    txttool1Visible = true;
    notifyChanged();
}

void Toolbar::mouseOverWindow()
{
    if (!txttool1Visible && txttool1Text.isEmpty())
        return;
    txttool1Text.clear();
    txttool1Visible = false;
    notifyChanged();
}

void Toolbar::buttonPressed(int slot)
{
    sunken = slot;
    notifyChanged();
}

void Toolbar::buttonReleased()
{
    sunken = -1;
    notifyChanged();
}
