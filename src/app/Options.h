#pragma once

#include "core/AppDir.h"

class Book;

#include <QByteArray>
#include <QString>
#include <QStringList>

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
    // The folder a PDF was last saved in; empty at first. One the file cannot spell in
    // Windows-1252 is not kept (false).
    QString pdfFolder() const;
    bool setPdfFolder(const QString &folder);

    // The bank statements imported into an account: the digests of their operations' ids,
    // and the columns of its bank's CSV (CsvLayout's text). Written through the book as steps
    // of the import's gesture, so that its undo forgets them too.
    QStringList statementIds(const QString &account) const;
    bool addStatementIds(const QString &account, const QStringList &ids);
    QString csvColumns(const QString &account) const;
    bool setCsvColumns(const QString &account, const QString &layout);
    // The folder each drive letter stands for (the archive's, the backup's): empty when the
    // letter is not mapped. Letters are kept in capitals.
    QString driveFolder(const QString &letter) const;
    // The mapped letters, A to Z.
    QStringList driveLetters() const;
    // Written at once; an empty folder unmaps the letter. False when it could not be written.
    bool setDriveFolder(const QString &letter, const QString &folder);

    // The file's reading and rewriting, on its lines (Windows-1252, CR LF, empty lines
    // skipped): the value of a key is the rest of the first line that starts "key="; setting
    // one drops every earlier line of that key and adds it last, the other lines as they were.
    static QString valueIn(const QStringList &lines, const QString &key);
    static QStringList withValue(const QStringList &lines, const QString &key,
                                 const QString &value);

private:
    QString value(const QString &key) const;
    bool setValue(const QString &key, const QString &value);

    AppDir m_dir;
    Book *m_book = nullptr;
};
