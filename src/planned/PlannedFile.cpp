/*
 * Reads, rewrites and deletes the file of planned operations, handing failures back with a French
 * text for the user. Reading, writing and deleting each check that the path stays inside the data
 * folder before they touch the file. No state is kept between calls.
 */
#include "PlannedFile.h"

#include "core/AppDir.h"
#include "core/DataFiles.h"

#include <QFile>

namespace PlannedFile {

namespace {

// Sized for many thousands of operations; a larger file is no list of the user's.
constexpr qint64 Limit = 8 * 1024 * 1024;

} // namespace

QString outside()
{
    return QStringLiteral("son chemin mène hors du dossier de données (lien symbolique)");
}

QString notWritten(const AppDir &dir, const QString &why)
{
    return QStringLiteral("Le fichier ") + dir.path(DataFiles::planned()) +
           QStringLiteral(" n'a pas pu être écrit : ") + why + u'.';
}

QStringList fromBytes(const QByteArray &bytes)
{
    return TextFile::decodeLines(bytes, TextFile::EmptyLines::Skip);
}

TextFile::Lines read(const AppDir &dir)
{
    if (!dir.staysInside(DataFiles::planned()))
        return {TextFile::Bytes::Status::Failed, {}, outside()};
    const TextFile::Bytes file = TextFile::readBytes(dir.path(DataFiles::planned()), Limit);
    // The status goes back beside the lines and has to be looked at: a failure can also come with
    // an empty list.
    return {file.status, fromBytes(file.bytes), file.error};
}

Result write(const AppDir &dir, const QStringList &lines)
{
    if (!dir.staysInside(DataFiles::planned()))
        return Result::failed(notWritten(dir, outside()));
    // The folder has to be there first, as writing a file does not create the folder it goes in.
    if (!dir.ensureDir(DataFiles::listFolder()))
        return Result::failed(notWritten(dir, QStringLiteral("le dossier Cfdat ne peut pas "
                                                             "être créé")));
    if (!TextFile::writeLines(dir.path(DataFiles::planned()), lines))
        return Result::failed(notWritten(dir, QStringLiteral("écriture refusée ou disque "
                                                             "plein")));
    return Result::done();
}

Result remove(const AppDir &dir)
{
    if (!dir.staysInside(DataFiles::planned()))
        return Result::failed(notWritten(dir, outside()));
    const QString path = dir.path(DataFiles::planned());
    // Existence is tested first because QFile::remove returns false for a missing file, which
    // counts as done here.
    if (!QFile::exists(path) || QFile::remove(path))
        return Result::done();
    return Result::failed(QStringLiteral("Le fichier ") + path +
                          QStringLiteral(" n'a pas pu être supprimé."));
}

} // namespace PlannedFile
