#include "ui/Toolbar.h"

#include "ui/CommandTable.h"

Toolbar::Toolbar(const CommandTable &commands, int tipDelayMs) : m_commands(commands)
{
    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(tipDelayMs);
    connect(&m_tipTimer, &QTimer::timeout, this, &Toolbar::tipTimerFired);
}

void Toolbar::mouseOverButton(int slot, int buttonLeft, int windowWidth, int tipWidth)
{
    const Command *b = m_commands.button(slot);
    if (!b)
        return;
    // The width follows the text about to be shown, not the one the box held before.
    const int width =
        tipWidth >= 0 ? tipWidth : static_cast<int>(b->tip.size()) * TwipsPerCharacter;
    const int left = qMax(0, qMin(buttonLeft, windowWidth - width));
    // Every mouse move over the same button lands here: a wait under way is not started again.
    if (txttool1Text == b->tip && txttool1Left == left &&
        (txttool1Visible || m_tipTimer.isActive()))
        return;
    txttool1Text = b->tip;
    txttool1Width = width;
    txttool1Left = left;
    txttool1Visible = m_tipTimer.interval() == 0;
    if (!txttool1Visible)
        m_tipTimer.start();
    notifyChanged();
}

void Toolbar::mouseOverWindow()
{
    m_tipTimer.stop();
    if (!txttool1Visible && txttool1Text.isEmpty())
        return;
    txttool1Text.clear();
    txttool1Visible = false;
    notifyChanged();
}

void Toolbar::mouseOverList()
{
    m_tipTimer.stop();
    if (txttool1Text.isEmpty())
        return;
    txttool1Text.clear();
    notifyChanged();
}

void Toolbar::tipTimerFired()
{
    if (txttool1Text.isEmpty())
        return;
    txttool1Visible = true;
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
