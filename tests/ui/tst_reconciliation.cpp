/*
 * Exercises bank reconciliation over several accounts: the chooser (frame9) picks accounts, the
 * panel (frame11) shows their unconsolidated lines as one view, ticks go straight to the account
 * files, and a statement balance that agrees unlocks consolidation. Each test builds its own
 * ReconcileFixture and mostly starts with combine(), which leaves Cinema at row 0, Courses at row
 * 1 and Essence at row 2. The expected amounts follow from the fixture: 70.00 - 12.00 = 58.00 for
 * all lines, and 68.00 once the outstanding -10.00 is taken out. Order counts: a line is clicked
 * before MnuPointer, and a check must succeed before consolider() does anything.
 */
#include "ledger/LedgerLine.h"
#include "support/GeneFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Icon = Dialogs::Icon;

// A main account and its folder sharing one bank statement: "Courant" ends at 70.00 with
// -10.00 outstanding and -20.00 ticked, "Visa(CO)" at -12.00 with -7.00 ticked.
struct ReconcileFixture : GeneFixture
{
    // Arguments are date, debit, credit, label and mark letter: "E" is consolidated, "P" ticked,
    // and no letter means outstanding. 100 - 10 - 20 gives the 70.00.
    QStringList courant = SheetBuilder()
                              .add("01/01/2024", "0", "100", "Report", "E")
                              .add("02/01/2024", "10", "0", "Essence")
                              .add("03/01/2024", "20", "0", "Courses", "P")
                              .lines;
    QStringList visa = SheetBuilder()
                           .add("01/01/2024", "5", "0", "Report", "E")
                           .add("04/01/2024", "7", "0", "Cinema", "P")
                           .lines;

    // The sheets are written before load(). Tests compare against courant and visa later, so these
    // stay as the original lines.
    ReconcileFixture()
    {
        accounts({"Courant", "Visa(CO)"}, "Courant");
        sheet("Courant", courant);
        sheet("Visa(CO)", visa);
        gene->load();
    }
    MultiSelection &chooser() { return gene->frame9; }
    MultiAccountPanel &panel() { return gene->frame11; }
    // Both accounts chosen, Visa first, and their view built.
    void combine()
    {
        // Rows of the chooser follow the account list: 0 is Courant, 1 is Visa(CO). The order of
        // the clicks decides the order of the accounts in the view.
        run(QStringLiteral("MnuSelMultiple"));
        chooser().toggle(1);
        chooser().toggle(0);
        chooser().ok();
    }
    bool pointerEnabled() const
    {
        return CommandTable::isEnabled(*gene->commands().find(QStringLiteral("MnuPointer")));
    }
    // Toggles the mark: an outstanding line becomes ticked, a ticked one outstanding. Rows keep
    // their place until the view is built again, so several ticks in a row can use the numbers of
    // the first view.
    void tick(qsizetype row)
    {
        panel().lineClicked(row);
        QVERIFY(run(QStringLiteral("MnuPointer")));
    }
    // Setting the statement computes nothing by itself; balance() does the comparison.
    void check(const QString &statement)
    {
        panel().setTxtReleve(statement);
        panel().balance();
    }
};

QStringList linesOf(const CombinedView &view)
{
    QStringList out;
    for (qsizetype row = 0; row < view.size(); ++row)
        out.append(view.line(row));
    return out;
}

} // namespace

class TestReconciliation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // While the combined view lies over the sheet the sorted views take their lines from it:
    // the monthly view is refused, the outstanding view lists the combined lines.
    void sortedViewsFollowTheCombinedView()
    {
        ReconcileFixture f;
        f.combine();
        // Addresses are compared: the window hands out the panel's own view, not a copy, and a
        // null pointer once the panel is closed.
        QCOMPARE(f.gene->combinedView(), &f.gene->frame11.view());
        f.run(QStringLiteral("MnuParMois"));
        QCOMPARE(f.fakes.dialogs.texts().last(), SortedViewPanel::multiAccountRefusal());
        f.gene->frame11.fermer();
        QVERIFY(!f.gene->combinedView());
    }

    // The outstanding view taken after ticks lists the lines as they stand now: Essence
    // ticked, Cinema's tick taken away, so Cinema alone is outstanding.
    void outstandingViewShowsTheTicks()
    {
        ReconcileFixture f;
        f.combine();
        f.tick(2);
        f.tick(0);
        QVERIFY(f.run(QStringLiteral("MnuEnCours")));
        const QStringList lines = f.gene->frame12.list6.lines();
        QCOMPARE(lines.size(), 10);
        // The expected line is Cinema with its "P" replaced by a blank, which is what the second
        // tick leaves.
        QCOMPARE(lines.at(2), Ledger::withMarkLetter(f.visa[1], u' '));
        // Outstanding is Cinema's -7.00 alone. The ticked total is everything else, 100 - 5 - 10 -
        // 20 = 65.00, and both together give 58.00.
        QVERIFY(lines.at(5).endsWith(QStringLiteral("TOTAL DES OPERATIONS EN COURS :    -7.00")));
        QVERIFY(lines.at(6).endsWith(QStringLiteral("TOTAL POINTE :    65.00")));
        QVERIFY(lines.at(8).endsWith(QStringLiteral("SOLDE TOUTES ECRITURES :    58.00")));
    }

    // One tick is one change of the book, one repaint of the panel and of no other window,
    // and one sound.
    void aTickIsOneNoticePerView()
    {
        ReconcileFixture f;
        f.combine();
        // The line is clicked before the spies exist, so notices caused by the selection itself
        // are not counted as part of the tick.
        f.panel().lineClicked(2);
        FrmGene &g = *f.gene;
        const QList<WindowState *> others = {&g,        &g.entry,    &g.accountPanel, &g.frame4,
                                             &g.frame3, &g.currency, &g.frame12,      &g.frame9,
                                             &g.futur,  &g.pass};
        // QSignalSpy is a QObject and can be neither copied nor moved, hence the pointers in the
        // vector.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (WindowState *w : others)
            spies.push_back(std::make_unique<QSignalSpy>(w, &WindowState::changed));
        spies.push_back(std::make_unique<QSignalSpy>(&g.toolbar, &Toolbar::changed));
        QSignalSpy panel(&f.panel(), &WindowState::changed);
        QSignalSpy book(&f.book, &Book::changed);
        f.fakes.sounds.played.clear();
        QVERIFY(f.run(QStringLiteral("MnuPointer")));
        QCOMPARE(panel.size(), 1);
        // The number printed on failure is the position in others; the one after its last entry is
        // the toolbar.
        for (size_t i = 0; i < spies.size(); ++i)
            QVERIFY2(spies[i]->isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(book.size(), 1);
        const auto changes = book.at(0).at(0).value<Book::Changes>();
        // Row 2 is Essence, a line of Courant, so Visa(CO) must not be named as changed.
        QCOMPARE(changes.sheets, QSet<QString>{QStringLiteral("Courant")});
        QVERIFY(!changes.sheetReplaced && changes.firstLine < 0 && !changes.account);
        QCOMPARE(f.fakes.sounds.played, QStringList{"save.wav"});
    }

    // A line the book writes for another window reaches the panel through the book's notice.
    void panelFollowsTheBooksWrites()
    {
        ReconcileFixture f;
        f.combine();
        QSignalSpy panel(&f.panel(), &WindowState::changed);
        const quint64 marks = f.panel().marksRevision;
        const QString ticked = Ledger::withMarkLetter(f.courant[1], u'P');
        // The line is given by account and index in its own sheet, with the old text beside the
        // new. Index 1 of Courant is row 2 of the combined view.
        QVERIFY(f.book.rewriteLines({{QStringLiteral("Courant"), 1, f.courant[1], ticked}}).ok());
        QCOMPARE(f.panel().view().line(2), ticked);
        QCOMPARE(panel.size(), 1);
        QVERIFY(f.panel().marksRevision > marks);
        // A tick moves no money, so the total of all lines stays at 58.00.
        QCOMPARE(f.panel().labAllsold, QStringLiteral("58.00"));
    }

    // Three commands lead to the same chooser, and each must behave alike.
    void chooserOpensOverAnEmptyWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("menu Sélection Compte Multiple") << "MnuSelMultiple";
        QTest::newRow("menu Balance") << "MnuBalance";
        QTest::newRow("toolbar Rapproch.compte") << "CmdClas(10)";
    }
    void chooserOpensOverAnEmptyWindow()
    {
        QFETCH(QString, command);
        ReconcileFixture f;
        f.combine();
        // Puts the account panel up as well, so the command has to clear away more than the
        // combined view.
        f.gene->accountPanel.openForCreation();
        QVERIFY(f.run(command));
        QVERIFY(f.chooser().visible);
        QVERIFY(!f.panel().visible);
        QVERIFY(!f.gene->accountPanel.visible);
        QVERIFY(!f.gene->frame1Visible);
        QCOMPARE(f.chooser().listMulti, (QStringList{"Courant", "Visa(CO)"}));
        // combine() had chosen both accounts; opening the chooser again starts with none.
        QCOMPARE(f.chooser().selected, (QList<bool>{false, false}));
        f.chooser().aide();
        QCOMPARE(f.fakes.help.topics, QList<int>{160});
        f.chooser().fermer();
        QVERIFY(!f.chooser().visible);
        // Closing the chooser does not bring the sheet back: the window stays empty.
        QVERIFY(!f.gene->frame1Visible);
    }

    void nothingChosenBuildsNothing()
    {
        ReconcileFixture f;
        f.run(QStringLiteral("MnuSelMultiple"));
        // The second click on the same row takes the choice back, so ok() finds nothing selected.
        f.chooser().toggle(0);
        f.chooser().toggle(0);
        f.chooser().ok();
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("veuillez sélectioner les comptes que vous désirez joindre , "));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Pas de Sélection"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Icon::Exclamation);
        QVERIFY(f.chooser().visible);
        QVERIFY(!f.panel().visible);
        // A refused ok() must not close the account that was open; only a view really built does
        // that.
        QCOMPARE(f.book.account(), QStringLiteral("Courant"));
    }

    // Visa clicked first: its ticked line comes before Courant's; the consolidated are out.
    void viewStandsInPlaceOfTheSheet()
    {
        ReconcileFixture f;
        f.combine();
        QVERIFY(!f.chooser().visible);
        QVERIFY(f.panel().visible);
        QVERIFY(!f.gene->frame1Visible);
        // Ticked lines come first, in the order the accounts were clicked, and outstanding ones
        // last. The two "E" lines are not listed but still count in the 58.00.
        QCOMPARE(linesOf(f.panel().view()), (QStringList{f.visa[1], f.courant[2], f.courant[1]}));
        QCOMPARE(f.panel().labAllsold, QStringLiteral("58.00"));
        // Outstanding stays at "0" until a balance check computes it, although Essence is
        // outstanding already.
        QCOMPARE(f.panel().labEncours, QStringLiteral("0"));
        QCOMPARE(f.gene->caption, QStringLiteral("Sélection Multiple : 3 Ecritures"));
        QVERIFY(f.book.account().isEmpty());
        QVERIFY(!f.book.isSheetOpen());
        // No line has been clicked yet, so there is nothing to tick.
        QVERIFY(!f.pointerEnabled());
        QVERIFY(!f.panel().cmdConsoliderEnabled);
        // "Tous " after "Annuler la sélection": the list order.
        f.run(QStringLiteral("MnuBalance"));
        // Visa is clicked first again, but cancelling the selection has to forget that order:
        // Courses now stands before Cinema.
        f.chooser().toggle(1);
        f.chooser().annulerSelection();
        f.chooser().tous();
        f.chooser().ok();
        QCOMPARE(linesOf(f.panel().view()), (QStringList{f.courant[2], f.visa[1], f.courant[1]}));
    }

    void ticksReachTheFilesAtOnce()
    {
        ReconcileFixture f;
        f.combine();
        f.panel().lineClicked(2);
        QVERIFY(f.pointerEnabled());
        f.fakes.sounds.played.clear();
        QVERIFY(f.run(QStringLiteral("MnuPointer")));
        // Read from disk with no save in between: the tick itself wrote the line.
        QCOMPARE(f.fileLines("Courant").at(1), Ledger::withMarkLetter(f.courant[1], u'P'));
        QCOMPARE(f.panel().view().line(2), f.fileLines("Courant").at(1));
        QCOMPARE(f.fakes.sounds.played, QStringList{"save.wav"});
        // The line is still selected, so the same command takes the tick back and the file equals
        // the original lines again.
        f.run(QStringLiteral("MnuPointer"));
        QCOMPARE(f.fileLines("Courant"), f.courant);
        // Closed without consolidating: the ticks stay in the file, listed first next time.
        f.tick(2);
        f.panel().fermer();
        QVERIFY(!f.panel().visible);
        QVERIFY(!f.pointerEnabled());
        QVERIFY(!f.gene->frame1Visible);
        QCOMPARE(f.gene->caption, FrmGene::title());
        f.combine();
        // Outstanding lines are listed last, so a "P" on the last of three rows means all three
        // are ticked. Had the tick been lost, Essence would stand there without a letter.
        QCOMPARE(f.panel().view().markLetter(2), QChar(u'P'));
    }

    // The books: 58.00 - (-10.00 outstanding) = 68.00 on the statement.
    void balanceCheckToTheCent()
    {
        ReconcileFixture f;
        f.combine();
        f.fakes.sounds.played.clear();
        // One cent too much: 68.00 - 68.01 = -0.01. The difference is the books less the
        // statement, so a statement that is too high comes out negative.
        f.check(QStringLiteral("68.01"));
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral(" Erreur, vérifiez vos pointages d'après votre relevé ."));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Erreur"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Icon::Critical);
        QCOMPARE(f.fakes.sounds.played, QStringList{"MisImpos.wav"});
        QCOMPARE(f.panel().labBalance, QStringLiteral("-0.01"));
        QVERIFY(f.panel().labBalanceNegative);
        QCOMPARE(f.panel().labEncours, QStringLiteral("-10.00"));
        QVERIFY(f.panel().labEncoursNegative);
        QVERIFY(!f.panel().cmdConsoliderEnabled);

        // The error box of the first check is still in the list, so success is shown by the count
        // not growing.
        const qsizetype boxes = f.fakes.dialogs.shown.size();
        f.check(QStringLiteral("68"));
        QCOMPARE(f.fakes.dialogs.shown.size(), boxes);
        // A statement that is accepted is written back with two decimals.
        QCOMPARE(f.panel().txtReleve, QStringLiteral("68.00"));
        QCOMPARE(f.panel().labBalance, QStringLiteral("0.00"));
        QVERIFY(f.panel().equilibreVisible);
        QVERIFY(f.panel().cmdConsoliderEnabled);
        QCOMPARE(f.fakes.sounds.played.last(), QStringLiteral("Reussi.wav"));
        // Only the notice goes away; the successful check stays valid until a tick changes.
        f.panel().hideEquilibre();
        QVERIFY(!f.panel().equilibreVisible);
        // A tick changed asks for a new check.
        f.tick(0);
        QVERIFY(!f.panel().cmdConsoliderEnabled);
    }

    void statementThatIsNoBalanceDoesNothing_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("zero") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "abc";
    }
    void statementThatIsNoBalanceDoesNothing()
    {
        QFETCH(QString, statement);
        ReconcileFixture f;
        f.combine();
        f.fakes.sounds.played.clear();
        f.check(statement);
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        QVERIFY(f.fakes.sounds.played.isEmpty());
        // The text stays as typed, without being formatted to two decimals, and outstanding keeps
        // its "0": balance() stops before it computes anything.
        QCOMPARE(f.panel().txtReleve, statement);
        QCOMPARE(f.panel().labEncours, QStringLiteral("0"));
    }

    void negativeStatementIsShownRed()
    {
        ReconcileFixture f;
        f.combine();
        f.check(QStringLiteral("-5"));
        QCOMPARE(f.panel().txtReleve, QStringLiteral("-5.00"));
        QVERIFY(f.panel().txtReleveNegative);
        // The difference is 73.00, positive, so only the statement is shown as negative. It is the
        // sign of each amount that sets its flag, not the failure of the check.
        QVERIFY(!f.panel().labBalanceNegative); // 58 + 10 + 5
        f.panel().fermer();
        // Closing puts back the bare "0" of a fresh panel, not "0.00", and clears the flag with
        // it.
        QCOMPARE(f.panel().txtReleve, QStringLiteral("0"));
        QVERIFY(!f.panel().txtReleveNegative);
        QCOMPARE(f.panel().labBalance, QStringLiteral("0"));
    }

    // Both accounts balanced together; consolidation marks the ticked lines "E" and nothing
    // else, closes the panel, and the next view leaves them out.
    void consolidation()
    {
        ReconcileFixture f;
        f.combine();
        f.panel().consolider();
        QCOMPARE(f.fileLines("Courant"), f.courant); // not checked yet: nothing happens
        // With Essence ticked as well nothing is outstanding, so the statement has to equal the
        // full 58.00.
        f.tick(2);
        f.check(QStringLiteral("58"));
        QVERIFY(f.panel().cmdConsoliderEnabled);
        f.panel().consolider();
        QVERIFY(!f.panel().visible);
        QVERIFY(!f.panel().equilibreVisible);
        auto consolidated = [](const QString &line) { return Ledger::withMarkLetter(line, u'E'); };
        // The first line of each sheet was "E" before and must come through unchanged.
        QCOMPARE(f.fileLines("Courant"), (QStringList{f.courant[0], consolidated(f.courant[1]),
                                                      consolidated(f.courant[2])}));
        QCOMPARE(f.fileLines("Visa(CO)"), (QStringList{f.visa[0], consolidated(f.visa[1])}));
        f.combine();
        QVERIFY(f.panel().view().isEmpty());
        // Consolidated lines leave the view but not the balance: it is empty and still totals
        // 58.00.
        QCOMPARE(f.panel().labAllsold, QStringLiteral("58.00"));
        QCOMPARE(f.gene->caption, QStringLiteral("Sélection Multiple : 0 Ecritures"));
    }

    // Another program (or another copy of the sheet) changed a file while the view was
    // shown: nothing is written over it, the user is told, and the view is read again.
    void changedFileIsReadAgainNotOverwritten()
    {
        ReconcileFixture f;
        f.combine();
        QStringList now = f.courant;
        // The new line goes in before Essence and moves it from index 1 to 2, so the place the
        // view remembers now holds Nouvelle. Writing there blindly would destroy that line.
        now.insert(1, SheetBuilder().add("01/02/2024", "3", "0", "Nouvelle").lines.first());
        f.sheet("Courant", now);
        // The command itself still counts as run; the refusal shows in the untouched file and the
        // critical box.
        f.tick(2);
        QCOMPARE(f.fileLines("Courant"), now);
        QCOMPARE(f.fakes.dialogs.last()->icon, Icon::Critical);
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(
            QStringLiteral("Le compte Courant a changé sur le disque")));
        QVERIFY(f.fakes.dialogs.last()->text.endsWith(
            QStringLiteral("Les comptes sélectionnés sont relus.")));
        // The view read again holds the new line, outstanding and in file order before Essence.
        // Essence is still without a tick: the refused one is not applied afterwards.
        QCOMPARE(linesOf(f.panel().view()),
                 (QStringList{f.visa[1], f.courant[2], now[1], f.courant[1]}));
        QCOMPARE(f.gene->caption, QStringLiteral("Sélection Multiple : 4 Ecritures"));
        // Reading again drops the selected row, so a line must be clicked anew before the next
        // tick.
        QVERIFY(!f.pointerEnabled());
    }

    void choosingAnAccountLeavesTheView_data()
    {
        QTest::addColumn<bool>("byAccount");
        QTest::newRow("an account chosen") << true;
        QTest::newRow("another panel opened") << false;
    }
    void choosingAnAccountLeavesTheView()
    {
        QFETCH(bool, byAccount);
        ReconcileFixture f;
        f.combine();
        // Both ways out must end alike, with the panel hidden, its view emptied and ticking
        // disabled; they differ in what takes its place, the account's sheet or the account panel.
        if (byAccount) {
            f.gene->accountChosen(QStringLiteral("Visa(CO)"));
            QVERIFY(f.gene->frame1Visible);
            QCOMPARE(f.book.sheet().lines(), f.visa);
            QVERIFY(f.gene->caption.startsWith(QStringLiteral("Visa(CO) 2 Ecritures")));
        } else {
            f.run(QStringLiteral("MnuListComptes"));
            QVERIFY(f.gene->accountPanel.visible);
        }
        QVERIFY(!f.panel().visible);
        QVERIFY(f.panel().view().isEmpty());
        QVERIFY(!f.pointerEnabled());
    }
};

// Runs on a QCoreApplication, without a display. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestReconciliation)
#include "tst_reconciliation.moc"
