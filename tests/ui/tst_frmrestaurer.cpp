#include "app/KeptCopies.h"
#include "core/DataFiles.h"
#include "ledger/LedgerLine.h"
#include "support/GeneFixture.h"
#include "ui/copies/FrmRestaurer.h"

#include <QTest>

namespace {

// A main window on two accounts whose book dates its copies with the fake clock; the copy of
// the first day holds one line in "Banque".
struct Fixture : GeneFixture
{
    Fixture()
    {
        book.setClock(&fakes.clock);
        accounts({QStringLiteral("Banque"), QStringLiteral("Livret")}, QStringLiteral("Banque"));
        folder.writeLines(DataFiles::labels(), {"Report"});
        sheet(QStringLiteral("Banque"),
              SheetBuilder().add("01/12/2026", "0", "1000", "Report").lines);
        sheet(QStringLiteral("Livret"),
              SheetBuilder().add("01/12/2026", "0", "50", "Report").lines);
        gene->load();
    }
    FrmRestaurer &window() { return gene->restaurer; }
    // An entry saved as the user would: the day's first one is preceded by its copy.
    void save(const QString &debit)
    {
        gene->entry.fieldEdited(EntryPanel::Date, fakes.clock.date.toString("dd/MM/yyyy"));
        gene->entry.comboEdited(EntryPanel::LabelCombo, QStringLiteral("Report"));
        gene->entry.fieldEdited(EntryPanel::Debit, debit);
        gene->entry.commandSave();
    }
};

} // namespace

class TestFrmRestaurer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Last of "Outils", after a separator.
    void theMenuItem()
    {
        Fixture f;
        const QList<const Command *> items = f.gene->commands().items(QStringLiteral("MnuOutils"));
        QCOMPARE(items.last()->caption, QStringLiteral("Restaurer une copie…"));
        QVERIFY(items.last()->separatorBefore);
        QVERIFY(CommandTable::isEnabled(*items.last()));
    }

    void theCopiesNewestFirstWithTheirAccounts()
    {
        Fixture f;
        QVERIFY(f.run(QStringLiteral("MnuRestaurer")));
        QVERIFY(f.window().visible);
        QVERIFY(f.window().copies.isEmpty());
        QVERIFY(!f.window().restoreEnabled);
        QVERIFY(f.window().label1.startsWith(QStringLiteral("Aucune copie")));
        f.window().closeClicked();

        f.save(QStringLiteral("10"));
        f.fakes.clock.date = f.fakes.clock.date.addDays(1);
        f.save(QStringLiteral("20"));
        QVERIFY(f.run(QStringLiteral("MnuRestaurer")));
        QCOMPARE(f.window().copies,
                 QStringList({"21/12/2026 à 10:00:00", "20/12/2026 à 10:00:00"}));
        QCOMPARE(f.window().selected, 0);
        QCOMPARE(f.window().accountLines, QStringList({"Banque : 2 lignes", "Livret : 1 ligne"}));
        f.window().select(1);
        QCOMPARE(f.window().accountLines, QStringList({"Banque : 1 ligne", "Livret : 1 ligne"}));
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // "Non" changes nothing; "Oui" puts the copy back, the sheet shown is the copy's, and
    // "Annuler" brings back what was there.
    void restoreAfterTheQuestionThenUndo()
    {
        Fixture f;
        f.save(QStringLiteral("10"));
        f.save(QStringLiteral("20"));
        const QStringList now = f.fileLines(QStringLiteral("Banque"));
        QCOMPARE(now.size(), 3);
        QVERIFY(f.run(QStringLiteral("MnuRestaurer")));
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        f.window().restoreClicked();
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Remettre les comptes tels qu'ils étaient le 20/12/2026 à "
                                "10:00:00 ?\nLes feuilles et les listes de cette copie "
                                "remplacent celles d'aujourd'hui ; « Annuler » du menu Comptes "
                                "(Ctrl+Z) les rend telles qu'avant."));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Question);
        QCOMPARE(f.fileLines(QStringLiteral("Banque")), now);
        QVERIFY(f.window().visible);

        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.window().restoreClicked();
        QVERIFY(!f.window().visible);
        QCOMPARE(f.fileLines(QStringLiteral("Banque")).size(), 1);
        QCOMPARE(f.lines(), f.fileLines(QStringLiteral("Banque")));
        QCOMPARE(f.gene->selectedLine, 0);

        QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
        QCOMPARE(f.fileLines(QStringLiteral("Banque")), now);
        QCOMPARE(f.lines(), now);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // An entry typed and not saved yet is saved before the copy comes back: the restore's
    // undo gives it back.
    void anEntryTypedIsNotLost()
    {
        Fixture f;
        f.save(QStringLiteral("10"));
        QVERIFY(f.run(QStringLiteral("MnuRestaurer")));
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("33"));
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.window().restoreClicked();
        QCOMPARE(f.fileLines(QStringLiteral("Banque")).size(), 1);
        QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
        const QStringList lines = f.fileLines(QStringLiteral("Banque"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(LedgerLine::read(lines.last()).debit.trimmed(), QStringLiteral("33.00"));
    }

    // Said once, when the gesture is over; the entry is saved all the same.
    void aCopyThatCannotBeMadeIsSaidOnce()
    {
        Fixture f;
        f.folder.writeBytes(DataFiles::copiesFolder(), "pas un dossier");
        f.save(QStringLiteral("10"));
        f.save(QStringLiteral("20"));
        QCOMPARE(f.fileLines(QStringLiteral("Banque")).size(), 3);
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Copie automatique"));
        QVERIFY(f.fakes.dialogs.last()->text.endsWith(
            QStringLiteral("\nLa modification se fait sans elle.")));
    }
};

QTEST_GUILESS_MAIN(TestFrmRestaurer)
#include "tst_frmrestaurer.moc"
