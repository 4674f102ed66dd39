#pragma once

#include <QByteArray>

// `size` bytes that run through 23 letters from `first`: no two pages alike at one place, so
// that a byte read from the wrong offset shows.
inline QByteArray patterned(qsizetype size, char first = 'a')
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(first + i % 23);
    return bytes;
}
