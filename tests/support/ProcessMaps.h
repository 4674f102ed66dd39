#pragma once

#include <QByteArray>
#include <QFile>

// Whether a file whose path holds `part` is mapped in this process: a library or a plug-in
// loaded, or one that was not.
inline bool mappedInThisProcess(const char *part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}
