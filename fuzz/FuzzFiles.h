#pragma once

// The fuzz targets that go through real files share one scratch folder and read and write its
// files byte for byte, past the program's own readers.

#include "FuzzCheck.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace Fuzz {

inline const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

inline void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

inline QByteArray readRaw(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace Fuzz
