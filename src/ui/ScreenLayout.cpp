/*
 * Chooses a fixed layout by exact screen size and font scale, with no scaling in between.
 */
#include "ui/ScreenLayout.h"

#include <QtMath>

std::optional<ScreenLayout> ScreenLayout::forScreen(QSize pixels, int twipsPerPixel)
{
    const bool s800 = pixels == QSize(800, 600);
    const bool s640 = pixels == QSize(640, 480);
    if ((s800 && twipsPerPixel == 12) || (s640 && twipsPerPixel == 15))
        return ScreenLayout{true, 0, 9600, 5040};
    if (s800 && twipsPerPixel == 15)
        return ScreenLayout{true, 10050, 9975, 5640};
    return std::nullopt;
}

int ScreenLayout::twipsPerPixel(double logicalDpi)
{
    if (logicalDpi <= 0)
        return 15;
    // 96 dpi gives 1440 / 96 = 15, 120 dpi gives 12. The floor of 1 keeps toPixels from dividing
    // by zero.
    return qMax(1, qRound(TwipsPerInch / logicalDpi));
}
