// The account-name checks, on names as Compte.dat holds them, read from memory: every line of
// the input is a name. A name taken as a sheet file's name never leads out of the Dth folder
// (its sheet path is exactly the folder and one file in it), and the names refused are the
// ones the rule refuses. Folder names are built and taken apart the same way both ways.

#include "FuzzCheck.h"

#include "core/DataFiles.h"
#include "core/TextFile.h"
#include "ledger/AccountNaming.h"

#include <QStringList>

namespace {

bool hasForbiddenCharacter(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'/' || u == u':' || u < 0x20 || u == 0x7F)
            return true;
    }
    return false;
}

// The plain rule: no path separator, drive colon or control character, and not "." or "..".
bool referenceSafe(const QString &name)
{
    return name != u"." && name != u".." && !hasForbiddenCharacter(name);
}

void checkName(const QString &name)
{
    const bool safe = AccountNaming::isFileSafe(name);
    FUZZ_EQUAL(safe, referenceSafe(name));
    if (safe) {
        // The data folder finds a file by these components, one by one.
        const QStringList parts = DataFiles::sheet(name).split(u'/', Qt::SkipEmptyParts);
        FUZZ_EQUAL(parts.size(), qsizetype(2));
        FUZZ_EQUAL(parts.at(0), DataFiles::sheetFolder());
        FUZZ_EQUAL(parts.at(1), name + QStringLiteral(".dth"));
        FUZZ_CHECK(parts.at(1) != u"." && parts.at(1) != u"..");
        FUZZ_CHECK(!parts.at(1).contains(u'\\') && !parts.at(1).contains(u':'));
    }
    const AccountNaming::FolderParts folder = AccountNaming::splitFolder(name);
    if (!AccountNaming::isFolder(name)) {
        FUZZ_CHECK(folder.shortName.isEmpty() && folder.abbreviation.isEmpty());
        return;
    }
    FUZZ_CHECK(!folder.shortName.contains(u'('));
    // Built again from its parts, a folder's name is the same, outer blanks aside.
    FUZZ_EQUAL(AccountNaming::folderName(folder.shortName, folder.abbreviation), name.trimmed());
}

// The short name without its leading blanks: the folder's name loses them, as it is built.
QString leftTrimmed(const QString &text)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks).isSpace())
        ++blanks;
    return text.mid(blanks);
}

// A folder built from a short name and an abbreviation, as the account panel builds it.
void checkFolder(const QString &shortName, const QString &abbreviation)
{
    const QString name = AccountNaming::folderName(shortName, abbreviation);
    FUZZ_CHECK(AccountNaming::isFolder(name));
    FUZZ_CHECK(name.endsWith(u')'));
    // A control character that is a blank (a tab) before the short name is trimmed away.
    FUZZ_EQUAL(AccountNaming::isFileSafe(name),
               !hasForbiddenCharacter(leftTrimmed(shortName) + abbreviation));
    if (!shortName.contains(u'(')) {
        const AccountNaming::FolderParts parts = AccountNaming::splitFolder(name);
        FUZZ_EQUAL(parts.shortName, leftTrimmed(shortName));
        FUZZ_EQUAL(parts.abbreviation, abbreviation);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList names =
        TextFile::splitLines(TextFile::decode(Fuzz::bytes(data, size)), TextFile::EmptyLines::Keep);
    for (const QString &name : names)
        checkName(name);
    for (qsizetype i = 0; i + 1 < names.size(); i += 2)
        checkFolder(names.at(i), names.at(i + 1));
    return 0;
}
