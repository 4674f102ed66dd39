#pragma once

#include "core/AppDir.h"

class Book;

#include <QByteArray>
#include <QString>

// The program's own options, kept apart from the settings file, whose nineteen lines have a
// layout of their own: where the main window stood, and whatever else the program alone reads.
// A key=value file of the data folder (DataFiles::options()).
class Options
{
public:
    explicit Options(const AppDir &dir);
    // Written through the book, like every file of the folder.
    explicit Options(Book &book);

    // The main window's size, position and maximised state as Qt saves them; empty at first.
    QByteArray mainWindowGeometry() const;
    // Written at once; false when the file could not be written.
    bool setMainWindowGeometry(const QByteArray &geometry);

private:
    QString value(const QString &key) const;
    bool setValue(const QString &key, const QString &value);

    AppDir m_dir;
    Book *m_book = nullptr;
};
