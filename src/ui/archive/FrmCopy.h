#pragma once

#include "ui/WindowState.h"

struct WindowContext;

// The backup window (FrmCopy): the copy of every data file on a diskette.
// Still to come: its menu items and buttons stand in the main window, disabled, until it is
// built here and gives them their handlers.
class FrmCopy : public WindowState
{
    Q_OBJECT

public:
    explicit FrmCopy(const WindowContext &context);
};
