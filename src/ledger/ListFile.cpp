/*
 * Reads and writes lists of one entry a line on top of TextFile, leaving out empty lines on
 * reading. The data folder form adds a path check, and read() is the short form for callers that
 * need no reason for a failure.
 */
#include "ListFile.h"

#include "core/AppDir.h"
#include "core/TextFile.h"

namespace ListFile {

QStringList entries(const QByteArray &bytes)
{
    return TextFile::decodeLines(bytes, TextFile::EmptyLines::Skip);
}

QStringList read(const QString &path)
{
    TextFile::Lines read = readEntries(path);
    // A file that cannot be read also ends up as an empty list here.
    return read.status == TextFile::Bytes::Status::Read ? std::move(read.lines) : QStringList();
}

TextFile::Lines readEntries(const QString &path)
{
    const TextFile::Bytes file = TextFile::readBytes(path, TextFile::SmallFileLimit);
    return {file.status, entries(file.bytes), file.error};
}

TextFile::Lines readEntries(const AppDir &dir, const QString &relative)
{
    // The check comes before the file is opened, and its refusal is reported as a failed read, so
    // callers need no separate case.
    if (!dir.staysInside(relative))
        return {TextFile::Bytes::Status::Failed,
                {},
                QStringLiteral("son chemin mène hors du dossier de données (lien symbolique)")};
    return readEntries(dir.path(relative));
}

QString unreadable(const QString &path, const QString &why)
{
    return QStringLiteral("Le fichier ") + path + QStringLiteral(" n'a pas pu être lu : ") + why +
           u'.';
}

bool write(const QString &path, const QStringList &entries)
{
    return TextFile::writeLines(path, entries);
}

bool writeIfChanged(const QString &path, const QStringList &entries)
{
    return TextFile::writeLinesIfChanged(path, entries);
}

} // namespace ListFile
