#pragma once

#include "core/AppDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away application directory for one test, with helpers to lay files in it and
// read them back byte for byte.
class TestFolder
{
public:
    TestFolder() : dir(temp.path()) {}

    QString path(const QString &relative) const { return temp.path() + u'/' + relative; }

    void writeBytes(const QString &relative, const QByteArray &bytes) const
    {
        writeAt(path(relative), bytes);
    }
    // Lays a file anywhere, with the folders above it.
    static void writeAt(const QString &absolute, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(absolute).absolutePath());
        QFile f(absolute);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // Writes lines in Windows-1252 with CR LF, as the program does.
    void writeLines(const QString &relative, const QStringList &lines) const;
    QByteArray readBytes(const QString &relative) const { return readAt(path(relative)); }
    static QByteArray readAt(const QString &absolute)
    {
        QFile f(absolute);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList readLines(const QString &relative) const;
    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }

    QTemporaryDir temp;
    AppDir dir;
};

#include "core/TextFile.h"

inline void TestFolder::writeLines(const QString &relative, const QStringList &lines) const
{
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += TextFile::encode(l) + "\r\n";
    writeBytes(relative, bytes);
}

inline QStringList TestFolder::readLines(const QString &relative) const
{
    return TextFile::splitLines(TextFile::decode(readBytes(relative)), TextFile::EmptyLines::Keep);
}
