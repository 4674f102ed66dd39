#pragma once

#include <QSize>
#include <optional>

// How the main window adapts to a small screen. Sizes are in twips (1/1440 inch); at
// normal font size a pixel is 15 twips, with large fonts 12.
struct ScreenLayout
{
    bool maximise = false;
    int windowWidth = 0; // 0: keep the maximised width
    int panelWidth = 0;
    int debitHeadingLeft = 0;

    static constexpr int TwipsPerInch = 1440;
    static constexpr int DesignedWidth = 9570;
    static constexpr int DesignedHeight = 6615;

    // nullopt: any other screen keeps the designed layout.
    static std::optional<ScreenLayout> forScreen(QSize pixels, int twipsPerPixel);
    static int twipsPerPixel(double logicalDpi);
    static int toPixels(int twips, int twipsPerPixel) { return twips / twipsPerPixel; }
};
