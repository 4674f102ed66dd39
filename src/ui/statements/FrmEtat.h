#pragma once

#include "ui/WindowState.h"

struct WindowContext;

// The statements window "Etats" (FrmEtat): the totals of all accounts and the budget
// forecasts, with their printing.
// Still to come: its menu items and buttons stand in the main window, disabled, until it is
// built here and gives them their handlers.
class FrmEtat : public WindowState
{
    Q_OBJECT

public:
    explicit FrmEtat(const WindowContext &context);
};
