#pragma once

#include <QFont>

// "Courier New" of the layouts is Liberation Mono, "MS Sans Serif" Liberation Sans: both are
// metric-compatible, so columns line up the same on every machine.
namespace Fonts {

inline QFont sheet(int pointSize = 9)
{
    QFont f(QStringLiteral("Liberation Mono"), pointSize);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

inline QFont interface(int pointSize = 9)
{
    QFont f(QStringLiteral("Liberation Sans"), pointSize);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace Fonts
