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

// How much of the files whose path holds `part` this process holds in memory, in bytes: the
// pages of their mappings present now, counted on the page tables (not the kernel's running
// estimate of the whole process, which can be a few hundred pages off).
inline qint64 residentOfMapped(const QByteArray &part)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    qint64 kib = 0;
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QByteArray first = line.left(line.indexOf(' '));
        if (first.endsWith(':')) {
            // One of the mapping's figures: "Rss:      1234 kB".
            if (inside && first == "Rss:")
                kib += line.mid(first.size()).trimmed().split(' ').value(0).toLongLong();
        } else if (!first.isEmpty()) {
            // A mapping's heading: its address range first, its path last.
            inside = line.contains(part);
        }
    }
    return kib * 1024;
}
