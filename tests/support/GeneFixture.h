#pragma once

#include "FakeServices.h"
#include "SheetBuilder.h"
#include "TestFolder.h"
#include "app/Book.h"
#include "app/Settings.h"
#include "ui/main/FrmGene.h"

#include <memory>

// A main window over a temporary application directory with fake services.
struct GeneFixture
{
    TestFolder folder;
    FakeServices fakes;
    Settings settings;
    Book book{folder.dir, settings};
    std::unique_ptr<FrmGene> gene;

    GeneFixture() { gene = std::make_unique<FrmGene>(book, fakes.services()); }

    // Lays out accounts (main accounts only) and their sheets, and names the last account.
    void accounts(const QStringList &names, const QString &last = {})
    {
        folder.writeLines(QStringLiteral("Cfdat/Compte.dat"), names);
        folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), names);
        settings.setLine(Settings::LastAccount, last);
    }
    void sheet(const QString &account, const QStringList &lines)
    {
        folder.writeLines(QStringLiteral("Dth/") + account + QStringLiteral(".dth"), lines);
    }
    QStringList fileLines(const QString &account) const
    {
        return folder.readLines(QStringLiteral("Dth/") + account + QStringLiteral(".dth"));
    }
    // The open sheet as the window holds it.
    QStringList lines() const { return book.sheet().lines(); }
    // Replaces the open sheet in memory, as an edit not yet saved would leave it.
    void setLines(const QStringList &lines) { book.setSheet(Sheet::fromLines(lines)); }
    void open(const QString &account)
    {
        book.setAccount(account);
        gene->cliqueConte();
    }
    // Runs a menu item or a toolbar button as the user would.
    bool run(const QString &command) { return gene->commands().run(command); }
    bool button(int slot) { return gene->commands().runButton(slot); }
};
