/*
 * Keeps two lists, names and parents, paired by index and stored in two files. Loading evens the
 * parents out to the number of names, and writing does the same again on a copy, so both files get
 * as many entries. The optional form of loading drops the reason for a failure.
 */
#include "AccountList.h"
#include "core/DataFiles.h"

#include "ListFile.h"
#include "core/AppDir.h"
#include "core/TextFile.h"

AccountList::Loaded AccountList::load(const AppDir &dir)
{
    using Status = TextFile::Bytes::Status;
    Loaded loaded;
    const QString namesPath = dir.path(DataFiles::accountNames());
    TextFile::Lines names = ListFile::readEntries(dir, DataFiles::accountNames());
    loaded.status = names.status;
    if (names.status == Status::Failed)
        loaded.error = ListFile::unreadable(namesPath, names.error);
    if (names.status != Status::Read)
        return loaded;
    // A missing parents file is no failure: it gives no lines, so every account becomes its own
    // parent below.
    const QString parentsPath = dir.path(DataFiles::accountParents());
    TextFile::Lines parents = ListFile::readEntries(dir, DataFiles::accountParents());
    if (parents.status == Status::Failed) {
        loaded.status = Status::Failed;
        loaded.error = ListFile::unreadable(parentsPath, parents.error);
        return loaded;
    }
    AccountList &list = loaded.list;
    list.names = std::move(names.lines);
    list.parents = std::move(parents.lines);
    // With 3 names and 1 parent, names 1 and 2 are appended in turn: the current size of parents
    // is the index still to fill.
    while (list.parents.size() < list.names.size())
        list.parents.append(list.names.at(list.parents.size()));
    list.parents.resize(list.names.size());
    return loaded;
}

std::optional<AccountList> AccountList::read(const AppDir &dir)
{
    Loaded loaded = load(dir);
    if (loaded.status != TextFile::Bytes::Status::Read)
        return std::nullopt;
    return std::move(loaded.list);
}

bool AccountList::write(const AppDir &dir) const
{
    if (!dir.ensureDir(DataFiles::listFolder()))
        return false;
    QStringList evenParents = parents;
    while (evenParents.size() < names.size())
        evenParents.append(names.at(evenParents.size()));
    evenParents.resize(names.size());
    // When the names cannot be written, the parents file is left untouched.
    return ListFile::write(dir.path(DataFiles::accountNames()), names) &&
           ListFile::write(dir.path(DataFiles::accountParents()), evenParents);
}

QString AccountList::parentOf(qsizetype index) const
{
    if (index < 0 || index >= names.size())
        return {};
    return index < parents.size() ? parents.at(index) : names.at(index);
}
