#pragma once

#include "FakeServices.h"
#include "SheetBuilder.h"
#include "TestFolder.h"
#include "app/Settings.h"
#include "ui/FrmGene.h"

#include <memory>

// A main window over a temporary application directory with fake services.
struct GeneFixture
{
    TestFolder folder;
    FakeServices fakes;
    Settings settings;
    std::unique_ptr<FrmGene> gene;

    GeneFixture() { gene = std::make_unique<FrmGene>(folder.dir, settings, fakes.services()); }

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
    void open(const QString &account)
    {
        gene->listconteText = account;
        gene->cliqueConte();
    }
};
