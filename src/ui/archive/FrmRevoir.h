#pragma once

#include "ui/WindowState.h"

struct WindowContext;

// The archive chooser (FrmRevoir): an archived sheet opened for review.
// Still to come: its menu items and buttons stand in the main window, disabled, until it is
// built here and gives them their handlers.
class FrmRevoir : public WindowState
{
    Q_OBJECT

public:
    explicit FrmRevoir(const WindowContext &context);
};
