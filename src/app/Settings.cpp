/*
 * Keeps the settings as a list of 19 lines whose position is their meaning. The list starts from
 * defaults, a loaded file is laid over them, and saving writes the list whole. Loading also
 * records whether the file was there but unreadable, and save then refuses to write, so loading
 * has to come before saving for that protection to work.
 */
#include "Settings.h"
#include "core/DataFiles.h"

#include "core/AppDir.h"
#include "core/TextFile.h"

QString Settings::newFileHeader()
{
    return QStringLiteral("[Save for file.sys \u00B5\u00B2] 14/07/1998 0-15");
}
QString Settings::rewrittenHeader()
{
    return QStringLiteral("[Save for file.sys \u00B5\u00B2] 14/07/1998 1.04");
}

Settings::Settings() : m_lines(defaultLines()) {}

// The entries must stay in this order and number, since the Line enum indexes them from 0: entry
// 10 is the exchange rate "6.543", entry 18 the end marker.
QStringList Settings::defaultLines()
{
    // Lines 3 to 6 are reserved: nothing reads them, every rewrite carries them through.
    return {
        newFileHeader(),
        QStringLiteral("Faux"),
        QStringLiteral("[Param]"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("[Open]"),
        QString(),
        QStringLiteral("[Valeurs]"),
        QStringLiteral("6.543"),
        QStringLiteral("Euro"),
        QStringLiteral("0"),
        QStringLiteral("[Ini]"),
        QString(),
        QStringLiteral("Frs."),
        QStringLiteral("Faux"),
        QStringLiteral("0"),
        QStringLiteral("End-18 "),
    };
}

QString Settings::line(int index) const
{
    // An index out of range reads as empty, and setLine ignores one, so the record never changes
    // length through them.
    return index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString();
}

void Settings::setLine(int index, const QString &text)
{
    if (index >= 0 && index < m_lines.size())
        m_lines[index] = text;
}

void Settings::assign(const QStringList &read)
{
    // Starting again from the defaults keeps values of an earlier record from showing through.
    // With a file of 5 lines, entries 0 to 4 come from it and 5 to 18 are defaults.
    m_lines = defaultLines();
    for (int i = 0; i < LineCount && i < read.size(); ++i)
        m_lines[i] = read.at(i);
}

void Settings::assignBytes(const QByteArray &bytes)
{
    // Empty lines are part of the record here (an empty last account, no access code).
    assign(TextFile::decodeLines(bytes, TextFile::EmptyLines::Keep));
}

bool Settings::readBool(const QString &text)
{
    // The comparison is exact: "vrai" or "Vrai " with a space is false.
    return text == QStringLiteral("Vrai");
}

QString Settings::boolText(bool value)
{
    return value ? QStringLiteral("Vrai") : QStringLiteral("Faux");
}

bool Settings::load(const AppDir &dir)
{
    return loadChecked(dir).status == TextFile::Bytes::Status::Read;
}

Settings::Loaded Settings::loadChecked(const AppDir &dir)
{
    const QString path = dir.path(DataFiles::settings());
    const TextFile::Bytes read = TextFile::readBytes(path, TextFile::SmallFileLimit);
    // Set anew at each load, so a later successful one allows saving again. A missing file does
    // not set it, which lets save create the file.
    m_fileUnread = read.status == TextFile::Bytes::Status::Failed;
    if (read.status != TextFile::Bytes::Status::Read)
        return {read.status,
                m_fileUnread ? QStringLiteral("Le fichier des réglages ") + path +
                                   QStringLiteral(" n'a pas pu être lu : ") + read.error +
                                   QStringLiteral(".\nLes réglages par défaut servent pour "
                                                  "cette fois, et ce fichier n'est pas réécrit.")
                             : QString()};
    // Reached only after a full read; on the return above, the record keeps what it held before.
    assignBytes(read.bytes);
    return {read.status, {}};
}

bool Settings::save(const AppDir &dir) const
{
    if (m_fileUnread)
        return false;
    return TextFile::writeLines(dir.path(DataFiles::settings()), m_lines);
}

QByteArray Settings::encoded() const
{
    // This does not look at m_fileUnread: a caller that writes these bytes itself must ask
    // writable() first.
    return TextFile::encodeLines(m_lines);
}
