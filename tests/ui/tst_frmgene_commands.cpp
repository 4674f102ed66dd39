/*
 * Runs the main window's commands by name and checks the state they leave in the panels, the
 * sheet, the dialogs and the help. A command is looked up in the CommandTable, which also says
 * whether it is built and checked, and run() returns false when it didn't run. The last tests go
 * below the commands to the entry panel, which takes or refuses each edit as a whole. Each test
 * has its own GeneFixture.
 */
#include "support/GeneFixture.h"

#include <QTest>

namespace {

// Keeps the order in which the table hands out its toolbar commands, so the result shows where the
// buttons stand and not just which slots are in use.
QList<int> toolbarSlots(const CommandTable &table)
{
    QList<int> found;
    for (const Command *c : table.toolbar())
        found.append(c->toolbarSlot);
    return found;
}

} // namespace

// The main window's commands as the table holds them, run headless: what the menus and the
// toolbar do is decided here, the views only forward the click.
class TestFrmGeneCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolbarButtonsStandInTheirOrder()
    {
        GeneFixture f;
        const CommandTable &table = f.gene->commands();
        // The order isn't numeric: 15 comes second and 7 stands between 14 and 16. Sorting by slot
        // number would move buttons.
        QCOMPARE(toolbarSlots(table), (QList<int>{0, 15, 8, 9, 10, 11, 12, 13, 14, 7, 16}));
        // Filtered by isBuilt() and then compared with the same list, so a toolbar button with
        // nothing behind it fails the test.
        QList<int> built;
        for (const Command *c : table.toolbar())
            if (CommandTable::isBuilt(*c))
                built.append(c->toolbarSlot);
        QCOMPARE(built, (QList<int>{0, 15, 8, 9, 10, 11, 12, 13, 14, 7, 16}));
    }

    void menuMarksToggle()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("10/01/2024", "30", "0").add("05/01/2024", "20", "0");
        // The sheet has to be written before it is opened. Its lines are dated 1, 10 and 5
        // January, out of order on purpose.
        f.sheet("A", b.lines);
        f.open("A");
        const CommandTable &table = f.gene->commands();
        QVERIFY(f.run(QStringLiteral("MnuSauvegarde")));
        QVERIFY(!CommandTable::isChecked(*table.find(QStringLiteral("MnuSauvegarde"))));
        QVERIFY(f.run(QStringLiteral("MnuChrono")));
        QVERIFY(CommandTable::isChecked(*table.find(QStringLiteral("MnuChrono"))));
        // Turning on chronological order moves 5 January ahead of the 10th, to index 1. The sorted
        // lines are also written to the file, not merely displayed.
        QCOMPARE(Ledger::dateOf(f.lines().at(1)), QStringLiteral("05/01/2024"));
        QCOMPARE(f.fileLines("A"), f.lines());
    }

    // "Listes" › "Comptes" resets the panels before it opens the account panel.
    void panelsOpenedFromTheMenus()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        f.gene->load();
        QVERIFY(f.run(QStringLiteral("MnuLibelles")));
        QVERIFY(f.gene->frame4.visible);
        // An unsaved cheque number shows whether the reset also clears the entry fields, besides
        // hiding the label panel.
        f.gene->entry.fieldEdited(EntryPanel::Cheque, QStringLiteral("12"));
        QVERIFY(f.run(QStringLiteral("MnuListComptes")));
        QVERIFY(!f.gene->frame4.visible);
        QVERIFY(f.gene->accountPanel.visible);
        QVERIFY(f.gene->entry.text(EntryPanel::Cheque).isEmpty());
        // Opening another panel hides the account panel, so the two are never left on top of each
        // other.
        QVERIFY(f.run(QStringLiteral("MnuCategories")));
        QVERIFY(f.gene->frame3.visible && !f.gene->accountPanel.visible);
    }

    // The currency panel survives the panel reset, not the sheet coming in front.
    void currencyPanelAndTheSheet()
    {
        GeneFixture f;
        QVERIFY(f.run(QStringLiteral("MnuEuro")));
        f.gene->resetPanels();
        QVERIFY(f.gene->currency.visible);
        f.gene->showSheetOnTop();
        QVERIFY(!f.gene->currency.visible);
    }

    void disabledDeletionDoesNotRun()
    {
        GeneFixture f;
        // A disabled command reports false and stops before its confirmation, hence no dialog.
        QVERIFY(!f.run(QStringLiteral("MnuSupprimer")));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        QVERIFY(!f.run(QStringLiteral("MnuPointer"))); // its window is still to come
    }

    // F1 opens the help at the topic of what the window shows in front.
    void helpFollowsThePanelInFront()
    {
        GeneFixture f;
        f.gene->showHelpHere();
        f.run(QStringLiteral("MnuEuro"));
        f.gene->showHelpHere();
        // Puts the currency panel away first, so that the third topic depends on frame9 alone. The
        // topics recorded are 100 with no panel open, 180 for the currency panel and 160 for
        // frame9.
        f.gene->showSheetOnTop();
        f.gene->frame9.visible = true;
        f.gene->showHelpHere();
        QCOMPARE(f.fakes.help.topics, (QList<int>{100, 180, 160}));
    }

    // What the user changed in a field is taken, or the field goes back as it was.
    void userEdits_data()
    {
        // "cursor" is where the cursor goes after a refusal: the first position at which the two
        // texts differ. In "20/1x2/202" the x follows four unchanged characters, which gives 4.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor"); // -1: taken
        QTest::newRow("digit in the date") << int(EntryPanel::Date) << "20/12/202"
                                           << "20/12/2026" << -1;
        QTest::newRow("date too long") << int(EntryPanel::Date) << "20/12/2026"
                                       << "20/12/20261" << 10;
        QTest::newRow("letter in the date") << int(EntryPanel::Date) << "20/12/202"
                                            << "20/1x2/202" << 4;
        QTest::newRow("second point in a debit") << int(EntryPanel::Debit) << "1.5"
                                                 << "1.5.2" << 3;
        QTest::newRow("paste into the cheque") << int(EntryPanel::Cheque) << "12"
                                               << "12345" << -1;
        // The euro sign is accepted and ő isn't, so the test is what the file's character set can
        // hold, not whether the character is plain ASCII.
        QTest::newRow("euro sign in the infos")
            << int(EntryPanel::Info) << "Repas" << QStringLiteral("Repas 5€") << -1;
        QTest::newRow("letter the file cannot hold")
            << int(EntryPanel::Info) << "Repas" << QStringLiteral("Repas ő") << 5;
        // The paste is refused as a whole. The digits in front of the emoji aren't kept, and the
        // field stays empty.
        QTest::newRow("emoji pasted")
            << int(EntryPanel::Cheque) << "" << QStringLiteral("12\U0001F600") << 0;
        QTest::newRow("cheque too long") << int(EntryPanel::Cheque) << "1234"
                                         << "123456789" << 4;
    }
    void userEdits()
    {
        QFETCH(int, field);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        GeneFixture f;
        EntryPanel &entry = f.gene->entry;
        const auto which = EntryPanel::Field(field);
        // Sets the starting text directly. The edit under test goes through userEdited(), which
        // applies the rules.
        entry.fieldEdited(which, before);
        // An empty result means the edit was taken. Since 0 is a real cursor position, as in the
        // emoji row, the table uses -1 for "taken".
        const std::optional<int> refused = entry.userEdited(which, after);
        QCOMPARE(refused.value_or(-1), cursor);
        QCOMPARE(entry.text(which), refused ? before : after);
    }

    // A label or category the files cannot hold is not taken either.
    void comboTextTheFileCannotHold()
    {
        GeneFixture f;
        EntryPanel &entry = f.gene->entry;
        entry.comboEdited(EntryPanel::LabelCombo, QStringLiteral("Café"));
        // The é can be stored and the ő can't, so the second edit is dropped and the combo keeps
        // the whole of its earlier text.
        entry.comboEdited(EntryPanel::LabelCombo, QStringLiteral("Café ő"));
        QCOMPARE(entry.label(), QStringLiteral("Café"));
        entry.comboEdited(EntryPanel::CategoryCombo, QStringLiteral("\U0001F697"));
        QVERIFY(entry.category().isEmpty());
    }
};

// No GUI application is needed, because the commands and panels are called directly and no view is
// created.
QTEST_GUILESS_MAIN(TestFrmGeneCommands)
#include "tst_frmgene_commands.moc"
