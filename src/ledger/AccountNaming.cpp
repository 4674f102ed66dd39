/*
 * Builds, recognises and splits folder names by their brackets alone, without looking at any list
 * of accounts, and screens names for use as file names.
 */
#include "AccountNaming.h"

namespace AccountNaming {

QString folderName(const QString &shortName, const QString &abbreviation)
{
    return (shortName + u'(' + abbreviation + u')').trimmed();
}

bool isFolder(const QString &name)
{
    return name.endsWith(u')') && name.contains(u'(');
}

FolderParts splitFolder(const QString &name)
{
    if (!isFolder(name))
        return {};
    const qsizetype open = name.indexOf(u'(');
    // For "Réserve(CA)", 11 characters with the bracket at 7, this takes 7 characters, then 11 - 7
    // - 2 = 2 from position 8: "CA".
    return {name.left(open), name.mid(open + 1, name.size() - open - 2)};
}

bool isFileSafe(const QString &name)
{
    if (name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c == u'\\' || c == u'/' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace AccountNaming
