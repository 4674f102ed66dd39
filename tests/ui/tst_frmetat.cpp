/*
 * Drives the statements window from the main window's commands and from its own, over account
 * sheets written to a test folder. The totals and the graph read the balances of the accounts, the
 * budget adds up the sheet lines of a picked label or category, and the printout takes its content
 * from the panel in view. A calculation that goes through the accounts leaves the book on the last
 * one, so tests look at the book as well as at the window. Expected figures follow from the few
 * lines the fixture writes, less or more what a test changes before running a command.
 */
#include "core/DataFiles.h"
#include "statements/BudgetFile.h"
#include "support/GeneFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// The order in which the fixture lists these accounts matters: Epargne is last, so it is the
// account a calculation leaves open, and row or bar 0 is CCP, 1 Livret and 2 Epargne.
const QString CCP = QStringLiteral("CCP");
const QString Livret = QStringLiteral("Livret");
const QString Epargne = QStringLiteral("Epargne");

} // namespace

// A main window over three accounts, CCP open; the statements window at hand. Today is
// 20/12/2026 unless a test moves the clock.
struct EtatFixture : GeneFixture
{
    // The base fixture is built before this member, so gene exists when the reference is bound.
    // The reference is never bound again: a test must not replace gene and go on using etat.
    FrmEtat &etat = gene->etat;

    // Files come first, then loadAccounts(), then the opening of CCP, so that the book finds the
    // sheets in place.
    EtatFixture()
    {
        accounts({CCP, Livret, Epargne}, CCP);
        folder.writeLines(DataFiles::labels(), {"Loyer", "Salaire", "EDF"});
        folder.writeLines(DataFiles::categories(), {"Logement", "Divers"});
        SheetBuilder ccp, livret;
        // The amounts after the date are the debit, then the credit. The balance is 1300.00 -
        // 100.00 + 20.00 - 30.00 = 1190.00. EDF has a credit and a debit on purpose, to tell
        // budgets that count one side from those that count both.
        ccp.add("01/01/2026", "0", "1300.00", "Report", "E", "Divers")
            .add("05/11/2026", "100.00", "0", "Loyer", {}, "Logement")
            .add("06/11/2026", "0", "20.00", "EDF", {}, "Logement")
            .add("10/12/2026", "30.00", "0", "EDF", {}, "Logement");
        // 50.00 - 50.50 + 400.00 = 399.50. Loyer appears here as well as in CCP, so a budget that
        // read a single account would come out short.
        livret.add("01/01/2026", "0", "50.00", "Report", "E", "Divers")
            .add("15/06/2026", "50.50", "0", "Loyer", {}, "Logement")
            .add("16/06/2026", "0", "400.00", "Salaire", {}, "Divers");
        sheet(CCP, ccp.lines);       // 1190.00
        sheet(Livret, livret.lines); // 399.50
        // Epargne has no sheet file.
        book.loadAccounts();
        open(CCP);
        // Cues from the set-up are dropped, so that a test sees those of its own gestures alone.
        fakes.sounds.played.clear();
    }
    // Goes to the statements window's own command table, while run() goes to the main window's.
    // The tests use both, so take care which one an identifier belongs to.
    bool runEtat(const QString &id) { return etat.commands().run(id); }
    // The answer is prepared before the command that asks, since the fake dialog replies at once.
    void yes() { fakes.dialogs.answer({Dialogs::Answer::Yes}); }
    void no() { fakes.dialogs.answer({Dialogs::Answer::No}); }
    // Flattens what has been printed since the fixture was built, in printing order; a test that
    // prints twice gets both documents in one list.
    QStringList printed() const
    {
        QStringList lines;
        for (const PrintedDocument &d : fakes.printer.documents)
            for (const PrintedPage &p : d.pages)
                for (const PrintedLine &l : p.lines)
                    lines.append(l.text());
        return lines;
    }
};

// Each test builds its own fixture, so files, clock, prepared answers and the fakes' logs do not
// carry over from one test or data row to the next.
class TestFrmEtat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithNoPanelAndComesForwardWhenOpen()
    {
        EtatFixture f;
        QVERIFY(f.run(QStringLiteral("MnuEtat")));
        QVERIFY(f.etat.visible);
        QVERIFY(!f.etat.totalsVisible && !f.etat.budgetVisible && !f.etat.graphVisible);
        // Placed after the first opening, so the counts below cover just the times an open window
        // is brought forward.
        QSignalSpy raised(&f.etat, &FrmEtat::raiseRequested);
        f.runEtat(QStringLiteral("MnuTotaux"));
        QVERIFY(f.run(QStringLiteral("CmdClas(8)")));
        QCOMPARE(raised.count(), 1);
        // Brought forward, not loaded again: the totals stay.
        QVERIFY(f.etat.totalsVisible && f.etat.columns.size() == 3);
        // The main window's "&Budget" shows the budget panel alone.
        QVERIFY(f.run(QStringLiteral("MnuBudget")));
        QVERIFY(f.etat.budgetVisible && !f.etat.totalsVisible && !f.etat.graphVisible);
        QCOMPARE(raised.count(), 2);

        // "&Fermer" closes alone; the toolbar's "Fermer" brings the main window in front.
        QSignalSpy mainRaised(f.gene.get(), &FrmGene::raiseRequested);
        QVERIFY(f.runEtat(QStringLiteral("MnuQuitter")));
        // Closing also drops the three rows of figures, so the next opening starts without them.
        QVERIFY(!f.etat.visible && f.etat.columns.size() == 0);
        QCOMPARE(mainRaised.count(), 0);
        f.run(QStringLiteral("MnuEtat"));
        QVERIFY(!f.etat.totalsVisible);
        QVERIFY(f.etat.commands().runButton(FrmEtat::ReturnButton));
        QVERIFY(!f.etat.visible);
        QCOMPARE(mainRaised.count(), 1);
    }

    // Three sheets are read, yet the book gives a single notice, which keeps the main window from
    // being redrawn for each account on the way.
    void totalsReadEveryBalanceAndEndOnTheLastAccountOpenedOnce()
    {
        EtatFixture f;
        f.run(QStringLiteral("MnuEtat"));
        QSignalSpy bookChanges(&f.book, &Book::changed);
        QVERIFY(f.etat.commands().runButton(FrmEtat::TotalsTool));
        QVERIFY(f.etat.totalsVisible);
        QCOMPARE(f.etat.columns.nameColumn(), (QStringList{CCP, Livret, Epargne}));
        // Balances are padded to 12 characters. Epargne has no sheet and shows 12 blanks, although
        // its equivalent reads 0.00.
        QCOMPARE(f.etat.columns.balanceColumn(),
                 (QStringList{"     1190.00", "      399.50", QString(12, u' ')}));
        QCOMPARE(f.etat.columns.equivalentColumn(),
                 (QStringList{"      181.87", "       61.06", "        0.00"}));
        // 1190.00 + 399.50 = 1589.50, and 181.87 + 61.06 = 242.93. Unlike the columns, these
        // strings are not padded.
        QCOMPARE(f.etat.all, (TotalsFigures{"1589.50", "242.93"}));
        QCOMPARE(f.etat.partial, TotalsFigures{});
        QVERIFY(!f.etat.partialEnabled);
        // The main window shows the last account, opened once in one gesture: one notice,
        // one cue.
        QCOMPARE(f.book.account(), Epargne);
        QCOMPARE(bookChanges.count(), 1);
        QCOMPARE(f.fakes.sounds.played, QStringList{"save.wav"});

        // A row selected in any column is selected in all; "Partiels" adds them once.
        f.etat.setRowSelected(1, true);
        QVERIFY(f.etat.partialEnabled);
        f.etat.cmdPartiel();
        QCOMPARE(f.etat.partial, (TotalsFigures{"399.50", "61.06"}));
        QVERIFY(!f.etat.partialEnabled);
        // The partial figures accumulate: 1190.00 is added to the 399.50 already there. Had row 1
        // remained selected after the first call, it would count twice and give 1989.00.
        f.etat.setRowSelected(0, true);
        f.etat.cmdPartiel();
        QCOMPARE(f.etat.partial, (TotalsFigures{"1589.50", "242.93"}));
    }

    // The debit is typed but not saved when the statements window is called. The sheet must go
    // from four lines to five and the balance from 1190.00 to 1100.00 before the calculation moves
    // the book to another account.
    void pendingEntryIsSavedBeforeTheTotals()
    {
        EtatFixture f;
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("90"));
        f.run(QStringLiteral("MnuEtat"));
        f.etat.commands().runButton(FrmEtat::TotalsTool);
        // Counted, and in the file: opening the last account did not lose it.
        QCOMPARE(f.fileLines(CCP).size(), 5);
        QCOMPARE(f.etat.columns.balanceColumn().first(), QStringLiteral("     1100.00"));
    }

    void noRateLeavesTheEquivalentsEmpty()
    {
        EtatFixture f;
        CurrencySettings c = f.book.currency();
        // A rate of zero means that there is no equivalent to show. The column and its caption
        // vanish, the total of the equivalents stays at 0.00 and the balances are unaffected.
        c.rate = QStringLiteral("0");
        f.book.setCurrency(c);
        f.run(QStringLiteral("MnuEtat"));
        f.etat.commands().runButton(FrmEtat::TotalsTool);
        QVERIFY(!f.etat.columns.hasEquivalents());
        QCOMPARE(f.etat.columns.equivalentColumn(), QStringList{});
        QCOMPARE(f.etat.columns.equivalentCaption(), QString());
        QCOMPARE(f.etat.all, (TotalsFigures{"1589.50", "0.00"}));
    }

    void anUnreadableSheetIsSaid()
    {
        EtatFixture f;
        // A folder where the sheet should be: there, but no file to read.
        QVERIFY(QFile::remove(f.folder.dir.sheetPath(Livret)));
        QVERIFY(QDir().mkpath(f.folder.dir.sheetPath(Livret)));
        f.run(QStringLiteral("MnuEtat"));
        f.etat.commands().runButton(FrmEtat::TotalsTool);
        QCOMPARE(f.etat.all.balances, QStringLiteral("1190.00"));
        // One message for two accounts without figures: Livret is there but cannot be read,
        // whereas Epargne, which has no sheet, is passed over in silence. The total is then that
        // of CCP alone.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QVERIFY(f.fakes.dialogs.last()->text.contains(Livret));
        QVERIFY(f.fakes.dialogs.last()->text.contains(QStringLiteral("compte pour 0")));
    }

    // Lengths follow a fixed scale of 11.73 twips per unit: 300 gives 3519, 100 gives 1173 and 500
    // gives 5865. The scale does not adapt to the largest balance.
    void graphOfTheTotals()
    {
        EtatFixture f;
        // 300.00 and 100.00: bars of 3519 and 1173 twips; then 500.00 and -100.00.
        SheetBuilder a, b;
        a.add("01/12/2026", "0", "300");
        b.add("01/12/2026", "0", "100");
        f.sheet(CCP, a.lines);
        f.sheet(Livret, b.lines);
        f.run(QStringLiteral("MnuEtat"));
        QVERIFY(f.etat.commands().runButton(FrmEtat::GraphTool));
        QVERIFY(f.etat.graphVisible && !f.etat.totalsVisible);
        QCOMPARE(f.etat.graph.total(), QStringLiteral("( 400.00 )"));
        QCOMPARE(f.etat.graph.bar(0).length, 3519);
        QCOMPARE(f.etat.graph.bar(1).length, 1173);
        QCOMPARE(f.etat.graph.bar(2).length, BalancesGraph::ShortestBar); // no sheet: 0

        SheetBuilder c, d;
        c.add("01/12/2026", "0", "500");
        d.add("01/12/2026", "100", "0");
        f.sheet(CCP, c.lines);
        f.sheet(Livret, d.lines);
        // The sheets have changed under the open window, so running the command again must read
        // them afresh and not reuse the first bars.
        f.runEtat(QStringLiteral("MnuGraph"));
        QCOMPARE(f.etat.graph.bar(0).length, 5865);
        const BalancesGraph::Bar &red = f.etat.graph.bar(1);
        QCOMPARE(red.length, 1173);
        // A negative balance keeps a positive length and is drawn leftwards: its left edge moves
        // back by that length, so that its right end touches the axis.
        QCOMPARE(red.left, BalancesGraph::AxisX - 1173);
        QCOMPARE(red.colour, BalancesGraph::Colour::Red);

        // Any toolbar action first resets the graph: hidden, bars at rest, names kept.
        f.etat.commands().runButton(FrmEtat::TotalsTool);
        QVERIFY(!f.etat.graphVisible);
        QCOMPARE(f.etat.graph.total(), QStringLiteral("0"));
        QCOMPARE(f.etat.graph.bar(0).length, BalancesGraph::RestingBar);
        QCOMPARE(f.etat.graph.bar(1).left, BalancesGraph::AxisX);
        QCOMPARE(f.etat.graph.bar(1).name, Livret);
    }

    // The cut-off is today moved back by the number of months. That day itself is left out and the
    // next one counts. From 31 March one month back would be 31 February, which becomes
    // 28/02/2026.
    void budgetCutOff_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("inside");
        QTest::newRow("12 months on 15 March") << QDate(2026, 3, 15) << "12"
                                               << "15/03/2025"
                                               << "16/03/2025";
        QTest::newRow("1 month on 31 March") << QDate(2026, 3, 31) << "1"
                                             << "28/02/2026"
                                             << "01/03/2026";
    }
    void budgetCutOff()
    {
        QFETCH(QDate, today);
        QFETCH(QString, months);
        QFETCH(QString, outside);
        QFETCH(QString, inside);
        EtatFixture f;
        // The clock is moved before the budget is opened, so that the window works with this date
        // from the start.
        f.fakes.clock.date = today;
        SheetBuilder a;
        // The amounts differ so that the result names the culprit: 30.00 would mean the cut-off
        // day was counted, 10.00 that the two sides were swapped.
        a.add(outside, "10.00", "0", "Salaire").add(inside, "20.00", "0", "Salaire");
        f.sheet(Livret, a.lines);
        f.run(QStringLiteral("MnuBudget"));
        QVERIFY(f.etat.visible && f.etat.budgetVisible);
        QCOMPARE(f.etat.selection, (QStringList{"Loyer", "Salaire", "EDF"}));
        // Must come before pick(), which adds up the lines with the period in force at that
        // moment. The index given to pick() is a row of the selection list, here Salaire.
        f.etat.monthsEdited(months);
        f.etat.pick(1);
        QCOMPARE(f.etat.forecast.pickTotal(), QStringLiteral("20.00"));
    }

    void budgetPicksSaveAndReviewThroughTheBook()
    {
        EtatFixture f;
        f.run(QStringLiteral("MnuEtat"));
        f.etat.commands().runButton(FrmEtat::BudgetTool);
        QSignalSpy bookChanges(&f.book, &Book::changed);
        // The amounts come from CCP and Livret: 100.00 + 50.50 = 150.50. As with the totals, the
        // book ends on the last account with a single notice.
        f.etat.pick(0); // Loyer: 100.00 and 50.50 in two accounts
        QCOMPARE(f.book.account(), Epargne);
        QCOMPARE(bookChanges.count(), 1);
        f.etat.pick(2); // EDF: 30.00 within the period, the credit not counted
        f.etat.pick(0); // listed already: nothing added, to the list or the figures
        const QString loyer = QStringLiteral("Loyer                   150.50");
        const QString edf = QStringLiteral("EDF                      30.00");
        const QStringList retained{" Prévisions mensuelles : Dépenses",
                                   " Calculs sur les 12 derniers Mois", QString(30, u'_'), loyer,
                                   edf};
        QCOMPARE(f.etat.forecast.retained(), retained);
        QCOMPARE(f.etat.forecast.total(), QStringLiteral("180.50"));
        // 180.50 spread over 12 months is 15.0416..., shown as 15.04.
        QCOMPARE(f.etat.forecast.monthly(), QStringLiteral("15.04"));

        f.etat.saveBudget();
        // The file holds more than the list on screen: a date line before it, then a rule and the
        // two figures after it.
        const QStringList saved = QStringList{"20/12/2026"} + retained +
                                  QStringList{QString(30, u'_'), "       Total Retenu  180.50",
                                              "Prévision mensuelle  15.04"};
        QCOMPARE(f.folder.readLines(BudgetFile::expenses()), saved);
        QVERIFY(!QFile::exists(f.folder.dir.path(BudgetFile::incomes())));
        // A gesture of its own, undone like any other.
        QCOMPARE(f.book.history().undoCaption(), QStringLiteral("budget des dépenses enregistré"));

        // Removing Loyer takes its amount off the total; the monthly figure follows.
        f.etat.removeRetained(3);
        QCOMPARE(f.etat.forecast.total(), QStringLiteral("30.00"));
        QCOMPARE(f.etat.forecast.monthly(), QStringLiteral("2.50"));

        // Shows the file as it was saved, Loyer included, and not the shortened list: five lines
        // plus the date, the rule and two figures make nine. These are lines of text to read, so
        // the total goes back to "0".
        f.etat.reviewExpenses();
        QCOMPARE(f.etat.forecast.retained().first(), QStringLiteral("20/12/2026"));
        QCOMPARE(f.etat.forecast.retained().size(), retained.size() + 4);
        QCOMPARE(f.etat.forecast.total(), QStringLiteral("0"));

        // The file did not exist before the save, so undoing takes it away altogether instead of
        // leaving it empty.
        QVERIFY(f.book.undo());
        QVERIFY(!QFile::exists(f.folder.dir.path(BudgetFile::expenses())));
        f.etat.reviewExpenses(); // a missing file: an empty list, nothing said
        QCOMPARE(f.etat.forecast.retained(), QStringList{});
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void budgetModes()
    {
        EtatFixture f;
        f.run(QStringLiteral("MnuBudget"));
        // Incomes: the credits of a label; the file written has no date line.
        f.etat.setMode(Budget::Mode::Incomes);
        f.etat.pick(1); // Salaire
        QCOMPARE(f.etat.forecast.retained().last(),
                 QStringLiteral("Salaire                 400.00"));
        f.etat.saveBudget();
        QCOMPARE(f.folder.readLines(BudgetFile::incomes()).first(),
                 QStringLiteral(" Prévisions mensuelles : Revenus"));

        // By category: the categories listed; a debit and a credit both count.
        f.etat.setMode(Budget::Mode::ByCategory);
        QCOMPARE(f.etat.selection, (QStringList{"Logement", "Divers"}));
        QCOMPARE(f.etat.forecast.retained(), QStringList{});
        f.etat.pick(0);
        // Debits and credits are added without regard to sign: 100.00 + 20.00 + 30.00 + 50.50 =
        // 200.50. Taking the credit off instead would give 160.50.
        QCOMPARE(f.etat.forecast.retained().last(),
                 QStringLiteral("Logement                200.50"));
        // The toolbar's budget keeps the list of the mode it stands in.
        f.etat.commands().runButton(FrmEtat::BudgetTool);
        QCOMPARE(f.etat.selection, (QStringList{"Logement", "Divers"}));
        // Nothing is saved by category.
        const QStringList before = f.folder.readLines(BudgetFile::incomes());
        // Something is picked first, so that the save has a line it could write; both budget files
        // must still stay as they were.
        f.etat.pick(1);
        f.etat.saveBudget();
        QCOMPARE(f.folder.readLines(BudgetFile::incomes()), before);
        QVERIFY(!QFile::exists(f.folder.dir.path(BudgetFile::expenses())));
    }

    void printWhatThePanelShows()
    {
        EtatFixture f;
        f.run(QStringLiteral("MnuEtat"));
        // No panel, or only the graph (closed first): nothing to print.
        f.etat.commands().runButton(FrmEtat::PrintTool);
        f.etat.commands().runButton(FrmEtat::GraphTool);
        f.runEtat(QStringLiteral("MnuPrint"));
        QCOMPARE(f.fakes.dialogs.texts(), (QStringList{"Imprimer quoi ? ", "Imprimer quoi ? "}));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Absence de sélection"));
        QVERIFY(!f.etat.graphVisible);

        // No: nothing printed, nothing changed.
        f.etat.commands().runButton(FrmEtat::TotalsTool);
        f.no();
        f.etat.commands().runButton(FrmEtat::PrintTool);
        QVERIFY(f.fakes.printer.documents.isEmpty());
        QVERIFY(f.etat.totalsVisible);

        f.yes();
        f.etat.commands().runButton(FrmEtat::PrintTool);
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Impression"));
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(
            QStringLiteral("Vous allez imprimer les résultats des calculs")));
        // Once the printing is accepted the panel is put away, whereas a refusal leaves it in
        // view.
        QVERIFY(!f.etat.totalsVisible);
        QCOMPARE(f.fakes.printer.documents.size(), 1);
        // The printer must be left with its default font, whatever the page used, so that the next
        // document does not inherit it.
        QCOMPARE(f.fakes.printer.font(), PrintFont{});
        const QStringList lines = f.printed();
        // Matching a list against an expression takes whole strings, hence the trailing ".*". The
        // check that follows prints the page when the line is not found, and guards the at()
        // below.
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("^  CCP .*")));
        QVERIFY2(at >= 0, qPrintable(lines.join(u'\n')));
        const QString ccp = lines.at(at);
        // 1190.00 ends in column 47, its equivalent 181.87 in column 67.
        QCOMPARE(ccp.indexOf(QStringLiteral("1190.00")) + 7, 47);
        QCOMPARE(ccp.indexOf(QStringLiteral("181.87")) + 6, 67);
        QCOMPARE(ccp.size(), 67);
    }

    void printTheForecasts()
    {
        EtatFixture f;
        // Nothing is picked in this test: the page is made from the two saved files, so they have
        // to be there before the command runs.
        f.folder.writeLines(BudgetFile::expenses(), {"01/12/2026", "Loyer    depenses"});
        f.folder.writeLines(BudgetFile::incomes(), {"Salaire  revenus"});
        f.run(QStringLiteral("MnuBudget"));
        f.yes();
        QVERIFY(f.runEtat(QStringLiteral("MnuPrint")));
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(
            QStringLiteral("Vous allez imprimer les  Prévisions ' Dépenses et Revenus '")));
        // The retained list shows the income forecast; the page the expenses, then it.
        QCOMPARE(f.etat.forecast.retained(), QStringList{"Salaire  revenus"});
        const QStringList lines = f.printed();
        // On the page the lines of the files are set in by four blanks. The order is checked by
        // position, because lines of both files would be found whichever came first.
        const qsizetype expenses = lines.indexOf(QStringLiteral("    Loyer    depenses"));
        const qsizetype incomes = lines.indexOf(QStringLiteral("    Salaire  revenus"));
        QVERIFY(expenses > 0 && incomes > expenses);
        QVERIFY(lines.contains(QStringLiteral("  Prévisions basées sur les (12) derniers mois ")));
    }

    void toolbarAndMenuEntries()
    {
        EtatFixture f;
        QStringList menu;
        // Each entry is folded into one string, with "- " in front where a separator comes before
        // it, so a single comparison covers order, captions, shortcuts and separators.
        for (const Command *c : f.etat.commands().items(QStringLiteral("MnuFichier")))
            menu.append((c->separatorBefore ? "- " : "") + c->caption + ' ' + c->shortcut);
        QCOMPARE(menu, (QStringList{"&Budget Ctrl+B", "&Grahique Ctrl+G", "&Notes Ctrl+N",
                                    "&Totaux Ctrl+T", "- &Imprimer Ctrl+I", "&Fermer Ctrl+F"}));
        QStringList tips;
        for (const Command *c : f.etat.commands().toolbar())
            tips.append(c->tip);
        QCOMPARE(tips, (QStringList{"Fermer", "Prévisions de budgets", "Total de tous comptes",
                                    "Imprimer ", "Graphique Avoir", "Notes",
                                    "Retour Feuille de comptes"}));
        // Notes: the main window's service.
        f.run(QStringLiteral("MnuEtat"));
        // The request passes through to the tools service, which records one launch ending in the
        // name of the notes file.
        f.runEtat(QStringLiteral("mnuNot"));
        QCOMPARE(f.fakes.tools.log.size(), 1);
        QVERIFY(f.fakes.tools.log.first().endsWith(QStringLiteral("notes.txt")));
        // The budget's help.
        f.etat.budgetHelp();
        QCOMPARE(f.fakes.help.topics, QList<int>{140});
    }
};

// The windows are examined through their fields and signals, without a display, so an application
// object with no graphical part is enough to run them.
QTEST_GUILESS_MAIN(TestFrmEtat)
#include "tst_frmetat.moc"
