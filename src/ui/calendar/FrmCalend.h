#pragma once

#include "ui/WindowState.h"

struct WindowContext;

// The perpetual calendar (FrmCalend).
// Still to come: its menu items and buttons stand in the main window, disabled, until it is
// built here and gives them their handlers.
class FrmCalend : public WindowState
{
    Q_OBJECT

public:
    explicit FrmCalend(const WindowContext &context);
};
