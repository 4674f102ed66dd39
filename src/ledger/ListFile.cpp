#include "ListFile.h"

#include "core/TextFile.h"

namespace ListFile {

QStringList read(const QString &path)
{
    return TextFile::readLines(path, TextFile::EmptyLines::Skip).value_or(QStringList());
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
