#include "AccountList.h"

#include "ListFile.h"
#include "core/AppDir.h"
#include "core/TextFile.h"

const QString AccountList::NamesFile = QStringLiteral("Cfdat/Compte.dat");
const QString AccountList::ParentsFile = QStringLiteral("Cfdat/Compte1.dat");

std::optional<AccountList> AccountList::read(const AppDir &dir)
{
    if (!dir.exists(NamesFile))
        return std::nullopt;
    AccountList list;
    list.names = ListFile::read(dir.path(NamesFile));
    list.parents = ListFile::read(dir.path(ParentsFile));
    while (list.parents.size() < list.names.size())
        list.parents.append(list.names.at(list.parents.size()));
    list.parents.resize(list.names.size());
    return list;
}

bool AccountList::write(const AppDir &dir) const
{
    if (!dir.ensureDir(QStringLiteral("Cfdat")))
        return false;
    QStringList evenParents = parents;
    while (evenParents.size() < names.size())
        evenParents.append(names.at(evenParents.size()));
    evenParents.resize(names.size());
    return ListFile::write(dir.path(NamesFile), names) &&
           ListFile::write(dir.path(ParentsFile), evenParents);
}

QString AccountList::parentOf(qsizetype index) const
{
    if (index < 0 || index >= names.size())
        return {};
    return index < parents.size() ? parents.at(index) : names.at(index);
}
