#pragma once

#include "ui/WindowState.h"

struct WindowContext;

// The archive panel "Archiver" (Frame10): old operations copied to a diskette, then
// removed from the sheets.
// Still to come: its menu items and buttons stand in the main window, disabled, until it is
// built here and gives them their handlers.
class ArchivePanel : public WindowState
{
    Q_OBJECT

public:
    explicit ArchivePanel(const WindowContext &context);
};
