/*
 * Reads the start of a small text file and cuts out its first item; read() decodes the bytes and
 * firstItem() does the cutting.
 */
#include "FileIdDiz.h"

#include "core/TextFile.h"

#include <QFile>

namespace FileIdDiz {

QString firstItem(const QString &text)
{
    // The earliest stop wins, and without one the whole text is the item. From ` "2.1", notes` the
    // comma leaves ` "2.1"`, then the blank and both quotes go, giving 2.1.
    qsizetype end = text.size();
    for (QChar stop : {QChar(u','), QChar(u'\r'), QChar(u'\n')}) {
        qsizetype at = text.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    QString item = text.left(end);
    qsizetype start = 0;
    while (start < item.size() && (item[start] == u' ' || item[start] == u'\t'))
        ++start;
    item = item.mid(start);
    if (item.startsWith(u'"'))
        item.remove(0, 1);
    if (item.endsWith(u'"'))
        item.chop(1);
    return item;
}

std::optional<QString> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first item matters; a few kilobytes hold it in any sane file.
    return firstItem(TextFile::decode(file.read(4096)));
}

} // namespace FileIdDiz
