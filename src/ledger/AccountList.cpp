#include "AccountList.h"
#include "core/DataFiles.h"

#include "ListFile.h"
#include "core/AppDir.h"
#include "core/TextFile.h"

std::optional<AccountList> AccountList::read(const AppDir &dir)
{
    if (!dir.exists(DataFiles::accountNames()))
        return std::nullopt;
    AccountList list;
    list.names = ListFile::read(dir.path(DataFiles::accountNames()));
    list.parents = ListFile::read(dir.path(DataFiles::accountParents()));
    while (list.parents.size() < list.names.size())
        list.parents.append(list.names.at(list.parents.size()));
    list.parents.resize(list.names.size());
    return list;
}

bool AccountList::write(const AppDir &dir) const
{
    if (!dir.ensureDir(DataFiles::listFolder()))
        return false;
    QStringList evenParents = parents;
    while (evenParents.size() < names.size())
        evenParents.append(names.at(evenParents.size()));
    evenParents.resize(names.size());
    return ListFile::write(dir.path(DataFiles::accountNames()), names) &&
           ListFile::write(dir.path(DataFiles::accountParents()), evenParents);
}

QString AccountList::parentOf(qsizetype index) const
{
    if (index < 0 || index >= names.size())
        return {};
    return index < parents.size() ? parents.at(index) : names.at(index);
}
