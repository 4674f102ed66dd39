#pragma once

#include "GeneFixture.h"

#include <QTemporaryDir>

// A main window with account "A" open on the given lines, and shorthands for the entry.
// The labels the tests type are already in the list, so no "add to the list" question
// comes in between unless a test asks for it.
struct EntryFixture : GeneFixture
{
    explicit EntryFixture(const QStringList &lines = {})
    {
        accounts({QStringLiteral("A")}, QStringLiteral("A"));
        folder.writeLines(QStringLiteral("Cfdat/Libell.dat"),
                          {"Courses", "Essai", "Essence", "Loyer", "Remise", "Report"});
        folder.writeLines(QStringLiteral("Cfdat/Categ.dat"), {"Auto", "Divers"});
        if (!lines.isEmpty())
            sheet(QStringLiteral("A"), lines);
        open(QStringLiteral("A"));
    }
    EntryPanel &entry() { return gene->entry; }
    QStringList file() const { return fileLines(QStringLiteral("A")); }
    void pick(qsizetype row)
    {
        entry().sheetPressed(row);
        entry().pick();
    }
    void edit(EntryPanel::Field field, const QString &text) { entry().fieldEdited(field, text); }
    // Where a file outside the data folder goes (a bank statement, an export): a folder of
    // its own, which goes with the test.
    QString outsidePath(const QString &name) const { return outside.path() + u'/' + name; }
    QTemporaryDir outside;
};
