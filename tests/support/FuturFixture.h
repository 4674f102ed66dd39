#pragma once

#include "GeneFixture.h"
#include "core/DataFiles.h"
#include "planned/PlannedOperation.h"

// A main window over two accounts, CCP and Livret, each with its opening line, the labels
// the tests use already in the list (so no "Nouveau" question comes in between), and the
// planned-operations window at hand. Today is 20/12/2026.
struct FuturFixture : GeneFixture
{
    FrmFutur &futur = gene->futur;

    FuturFixture()
    {
        accounts({QStringLiteral("CCP"), QStringLiteral("Livret")}, QStringLiteral("CCP"));
        folder.writeLines(DataFiles::labels(), {"Salaire", "Loyer", "Vir.Interne", "Report"});
        folder.writeLines(DataFiles::categories(), {"Divers"});
        SheetBuilder a, b;
        a.add("01/12/2026", "0", "1000", "Report", "E", "Divers");
        b.add("01/12/2026", "0", "200", "Report", "E", "Divers");
        sheet(QStringLiteral("CCP"), a.lines);
        sheet(QStringLiteral("Livret"), b.lines);
        book.loadAccounts();
        open(QStringLiteral("CCP"));
        fakes.sounds.played.clear();
    }

    static QString op(const QString &date, const QString &period, const QString &label,
                      const QString &debit, const QString &credit, const QString &from,
                      const QString &to)
    {
        PlannedOperation p{date, period, label, debit, credit, from, to};
        return p.line();
    }
    void planned(const QStringList &lines) { folder.writeLines(DataFiles::planned(), lines); }
    QStringList plannedFile() const { return folder.readLines(DataFiles::planned()); }
    // What the user types in the panel, each box set as typing would.
    void type(const QString &date, const QString &period, const QString &label,
              const QString &debit, const QString &credit, const QString &from, const QString &to)
    {
        futur.fieldEdited(FrmFutur::DateBox, date);
        futur.choiceEdited(FrmFutur::PeriodicityChoice, period);
        futur.choiceEdited(FrmFutur::LabelChoice, label);
        futur.fieldEdited(FrmFutur::DebitBox, debit);
        futur.fieldEdited(FrmFutur::CreditBox, credit);
        futur.choiceEdited(FrmFutur::DebitAccountChoice, from);
        futur.choiceEdited(FrmFutur::CreditAccountChoice, to);
    }
    void yes(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            fakes.dialogs.answer({Dialogs::Answer::Yes});
    }
};
