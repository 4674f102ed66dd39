#pragma once

#include "core/TextFile.h"

#include <QString>
#include <QStringList>

class AppDir;

// The 19 positional lines of REruz.ini. Meaning is by position only; the program keeps the
// record in memory for the whole run and writes it whole at quit.
class Settings
{
public:
    enum Line
    {
        Header = 0,
        SaveOnExit = 1,
        LastAccount = 8,
        ValeursMarker = 9,
        ExchangeRate = 10,
        SecondCurrency = 11,
        DualEntry = 12,
        AccessCode = 14,
        BaseCurrency = 15,
        ChronologicalOrder = 16,
        AnticipationDays = 17,
        EndMarker = 18,
    };
    static constexpr int LineCount = 19;
    static QString newFileHeader();   // header of a file created with defaults
    static QString rewrittenHeader(); // header written by every later rewrite

    Settings();

    static QStringList defaultLines();

    QString line(int index) const;
    void setLine(int index, const QString &text);
    const QStringList &lines() const { return m_lines; }

    // Takes the lines of a file as read. A shorter file is completed with the default
    // lines, so nothing that was read is lost; lines past the 19th are not part of the record.
    void assign(const QStringList &read);
    // The same from the file's bytes: every line counts, empty ones included.
    void assignBytes(const QByteArray &bytes);

    // "Vrai" is true; anything else, "Faux" included, is false.
    static bool readBool(const QString &text);
    static QString boolText(bool value);

    // Reads the file into the record; false when it is missing or cannot be read.
    bool load(const AppDir &dir);
    // The same, telling a missing file from one that is there but cannot be read (`error`
    // says why, in French). A file that could not be read is never saved over this run.
    struct Loaded
    {
        TextFile::Bytes::Status status;
        QString error;
    };
    Loaded loadChecked(const AppDir &dir);
    bool save(const AppDir &dir) const;
    // Whether the record may be written (its file was not found unreadable), and its bytes.
    bool writable() const { return !m_fileUnread; }
    QByteArray encoded() const;

private:
    QStringList m_lines;
    bool m_fileUnread = false;
};
