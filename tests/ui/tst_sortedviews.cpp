/*
 * Drives the sorted-view panel through menu commands and direct calls, with dialogs and printer
 * replaced by fakes that record what reaches them. Each test builds its own fixture on the same
 * four-line sheet, brings up a monthly, label or outstanding view, then checks rows, menu ticks,
 * messages and printed documents. Answers have to be queued in the fakes before the command that
 * asks for them. What links a view to the entry panel is the position a row keeps, which is the
 * line's index in the sheet and not in the listing.
 */
#include "listings/PrintedListings.h"
#include "support/EntryFixture.h"

#include <QTest>

namespace {

using Answer = Dialogs::Answer;

// Several tests lean on the order and marks here. Positions 1 and 2 are out of date order (10/01
// before 05/01), so sorting shows, and they carry no mark, while 0 has P and 3 has E. The final
// balance is 100 - 30 + 20 - 10 = 80.00.
QStringList winter()
{
    SheetBuilder b;
    b.add("15/12/2025", "0", "100", "Essai", "P")
        .add("10/01/2026", "30", "0", "Loyer")
        .add("05/01/2026", "0", "20", "Essai")
        .add("02/02/2026", "10", "0", "Courses", "E");
    return b.lines;
}

struct ViewFixture : EntryFixture
{
    ViewFixture() : EntryFixture(winter()) {}
    SortedViewPanel &panel() { return gene->frame12; }
    void month(const QString &answer)
    {
        fakes.dialogs.inputs.append(answer);
        run("MnuParMois");
    }
    // MnuParLibelles only offers the labels and leaves a message in fakes.dialogs; the click on
    // one fills the list. A test that counts dialogs afterwards has to clear them first.
    void label(const QString &label)
    {
        run("MnuParLibelles");
        panel().labelClicked(label);
    }
    // The multi-account panel laid over the sheet with another account's lines: 01/03
    // ticked, 02/03 outstanding, 58.00 in all.
    void multi()
    {
        SheetBuilder other;
        other.add("28/02/2026", "0", "50", "Report", "E")
            .add("01/03/2026", "0", "1", "Essai", "P")
            .add("02/03/2026", "0", "7", "Essai");
        // Both accounts have to be on file and loaded before the menu offers them; toggle(1) then
        // takes Autre, the second of the list.
        accounts({QStringLiteral("A"), QStringLiteral("Autre")}, QStringLiteral("A"));
        sheet(QStringLiteral("Autre"), other.lines);
        book.loadAccounts();
        run("MnuSelMultiple");
        gene->frame9.toggle(1);
        gene->frame9.ok();
    }
    qsizetype rowOf(qsizetype position) const { return gene->frame12.list6.rowOf(position); }
    // Ticks in the fixed order month, label, outstanding. Comparing all three also catches a tick
    // that failed to go out.
    QList<bool> marks() const
    {
        const SortedViewPanel &p = gene->frame12;
        return {p.mnuParMoisChecked, p.mnuParLibellesChecked, p.mnuEnCoursChecked};
    }
    qsizetype printed() const { return fakes.printer.documents.size(); }
};

} // namespace

// The sorted-view panel: the three views from the menu "Sélection", opening an operation
// from them, closing, and the printed listings with their refusals and confirmations.
class TestSortedViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void monthlyViewAsksForTheMonth()
    {
        ViewFixture f;
        // Without this tick in place, the check of marks() would pass even if the monthly view
        // left another view's tick on.
        f.panel().mnuEnCoursChecked = true;
        f.month("01/2026");
        QCOMPARE(f.fakes.dialogs.asked.size(), 1);
        QCOMPARE(f.fakes.dialogs.asked[0].title,
                 QStringLiteral("Sélection des opérations par mois"));
        QCOMPARE(f.fakes.dialogs.asked[0].prompt, SortedViewPanel::monthPrompt());
        QCOMPARE(f.fakes.dialogs.asked[0].initial, QStringLiteral("12/2026"));
        QVERIFY(f.panel().visible && !f.panel().combo4Visible);
        QCOMPARE(f.marks(), (QList<bool>{true, false, false}));
        const ListingView &view = f.panel().list6;
        QCOMPARE(view.line(0), QStringLiteral("Opérations de : janvier-2026"));
        // Rows 2 and 3 hold the January lines sorted by date: 05/01 is position 2 in the sheet,
        // 10/01 is position 1. The balance checked below covers the whole sheet, 80.00, and not
        // January's 20 - 30 = -10.00.
        QCOMPARE(view.position(2), 2);
        QCOMPARE(view.position(3), 1);
        QVERIFY(view.line(view.selected).contains(QStringLiteral("SOLDE TOUTES ECRITURES")));
        QVERIFY(view.line(view.selected).endsWith(QStringLiteral("80.00")));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    // Qt Test ties this table to the slot of the same name without _data and runs that slot once
    // per row. The unset optional is a cancelled dialog, the empty string one confirmed without
    // text; both must stay silent, while 13/2026 gets a message.
    void monthlyViewShowsNothing_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("cancelled") << std::optional<QString>() << QString();
        QTest::newRow("empty answer") << std::optional<QString>(QString()) << QString();
        QTest::newRow("no month") << std::optional<QString>("13/2026") << "erreur n° 13";
    }
    void monthlyViewShowsNothing()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, told);
        ViewFixture f;
        // Queued directly, since month() takes a QString and could not pass on a cancelled answer.
        f.fakes.dialogs.inputs.append(answer);
        f.run("MnuParMois");
        QVERIFY(!f.panel().visible);
        QCOMPARE(f.fakes.dialogs.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        if (!told.isEmpty()) {
            QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::None);
            QCOMPARE(f.fakes.dialogs.last()->title, QString());
        }
    }

    void monthlyViewRefusesTheMultiAccountPanel()
    {
        ViewFixture f;
        f.multi();
        f.run("MnuParMois");
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{SortedViewPanel::multiAccountRefusal()});
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::None);
        QVERIFY(f.fakes.dialogs.asked.isEmpty());
        QVERIFY(!f.panel().visible);
        QCOMPARE(f.marks(), (QList<bool>{false, false, false}));

        // Without the multi-account panel, a hidden sheet has no month to list either.
        f.gene->frame11.fermer();
        f.run("MnuParMois");
        // Still the one message of the first refusal: the second attempt ends without a word.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QVERIFY(!f.panel().visible);
    }

    void byLabelOffersTheLabelListThenListsOne()
    {
        ViewFixture f;
        f.run("MnuParLibelles");
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Exclamation);
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(QStringLiteral("SVP. Sélectionnez")));
        QCOMPARE(f.panel().combo4, f.book.labels().items());
        QVERIFY(f.panel().visible && f.panel().combo4Visible && f.panel().list6.isEmpty());
        QCOMPARE(f.marks(), (QList<bool>{false, true, false}));

        f.panel().labelClicked(QStringLiteral("Essai"));
        const QStringList lines = f.panel().list6.lines();
        // Essai stands at positions 0 and 2, and the rows repeat those sheet lines unchanged.
        // Their credits of 100 and 20 make the 120.00 at row 6.
        QCOMPARE(lines.mid(2, 2), (QStringList{f.lines()[0], f.lines()[2]}));
        QVERIFY(lines.at(6).endsWith(QStringLiteral("120.00 ") + f.book.currency().baseCurrency));

        // With the multi-account panel laid over the sheet, its lines are listed.
        f.multi();
        // The click alone lists again, with no new menu command. Autre also has two Essai lines,
        // 01/03 and 02/03; a first row dated 15/12/2025 would mean that account A had been read
        // instead.
        f.panel().labelClicked(QStringLiteral("Essai"));
        QCOMPARE(f.panel().list6.size(), 8);
        QVERIFY(f.panel().list6.line(2).startsWith(QStringLiteral("01/03/2026")));
    }

    void outstandingOfTheMultiAccountPanel()
    {
        ViewFixture f;
        f.multi();
        f.run("MnuEnCours");
        const ListingView &view = f.panel().list6;
        QCOMPARE(view.line(0),
                 QStringLiteral(" Opérations en cours non pointées :Compte multiple"));
        QCOMPARE(view.size(), 10); // one line is ticked
        // Only the 7.00 line has no mark. The 50.00 marked E and the 1.00 marked P make 51.00, and
        // both parts add up to the 58.00 of row 8.
        QVERIFY(view.line(5).endsWith(QStringLiteral(":    7.00")));
        QVERIFY(view.line(6).endsWith(QStringLiteral(":    51.00")));
        QVERIFY(view.line(8).endsWith(QStringLiteral(":    58.00")));
        // Its lines are no lines of an open sheet: none opens.
        f.panel().lineDoubleClicked(2);
        QCOMPARE(f.entry().positionCode(), int(EntryPanel::NewOperation));
        QVERIFY(!f.panel().visible);
    }

    void doubleClickOpensTheOperation()
    {
        ViewFixture f;
        f.gene->mnuChronoChecked = true;
        f.run("MnuEnCours");
        QCOMPARE(f.marks(), (QList<bool>{false, false, true}));
        // rowOf() turns the sheet position into a listing row, so the test does not depend on how
        // many heading rows come first. The panel has to translate back to position 1, the Loyer
        // line with its debit of 30.
        f.panel().lineDoubleClicked(f.rowOf(1));
        QCOMPARE(f.entry().pickedRow(), 1);
        QCOMPARE(f.gene->selectedLine, 1);
        QCOMPARE(f.entry().label(), QStringLiteral("Loyer"));
        QCOMPARE(f.entry().text(EntryPanel::Debit), QStringLiteral("30.00"));
        QVERIFY(!f.panel().visible);
        QCOMPARE(f.marks(), (QList<bool>{false, false, false}));
        QVERIFY(!f.gene->mnuChronoChecked);
    }

    // Negative rows count from the end of the listing, -2 being the last but one. Row 2 of the
    // label view does show an operation, yet that view opens none.
    void doubleClickOpensNothing_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("sheetChanged");
        QTest::newRow("title") << "MnuEnCours" << 0 << false;
        QTest::newRow("total line") << "MnuEnCours" << -2 << false;
        QTest::newRow("start balance of 0") << "12/2025" << -9 << false;
        QTest::newRow("line of the label view") << "Loyer" << 2 << false;
        QTest::newRow("line gone from the sheet since") << "MnuEnCours" << 2 << true;
    }
    void doubleClickOpensNothing()
    {
        QFETCH(QString, view);
        QFETCH(int, row);
        QFETCH(bool, sheetChanged);
        ViewFixture f;
        // The shape of the text picks the route: menu commands start with M, months contain a
        // slash, the rest are labels. A label starting with M would be run as a command.
        if (view.startsWith(u'M'))
            f.run(view);
        else if (view.contains(u'/'))
            f.month(view);
        else
            f.label(view);
        const qsizetype at = row < 0 ? f.panel().list6.size() + row : row;
        // Dropping the first line moves the others up: position 1 then holds the 05/01 line
        // instead of the 10/01 one. A position kept from before would lead to another operation,
        // so nothing may open.
        if (sheetChanged)
            f.setLines(f.lines().mid(1));
        f.panel().lineDoubleClicked(at);
        QCOMPARE(f.entry().positionCode(), int(EntryPanel::NewOperation));
        // The panel closes even when the double click finds nothing to open.
        QVERIFY(!f.panel().visible);
        QCOMPARE(f.marks(), (QList<bool>{false, false, false}));
    }

    void closingTurnsTheChronologicalOrderOff()
    {
        ViewFixture f;
        f.gene->mnuChronoChecked = true;
        f.run("MnuEnCours");
        // mnuChronoChecked belongs to the main window, yet closing the panel has to reset it along
        // with the panel's own ticks.
        f.panel().fermer();
        QVERIFY(!f.panel().visible && f.panel().list6.isEmpty());
        QCOMPARE(f.marks(), (QList<bool>{false, false, false}));
        QVERIFY(!f.gene->mnuChronoChecked);
    }

    void toolbarButtonsAndPicksPutThePanelAway()
    {
        ViewFixture f;
        f.run("MnuEnCours");
        QVERIFY(f.button(9));
        QVERIFY(!f.panel().visible && f.panel().list6.isEmpty());
        QVERIFY(f.gene->currency.visible);

        f.run("MnuEnCours");
        f.pick(2);
        QVERIFY(!f.panel().visible);
        QCOMPARE(f.entry().pickedRow(), 2);
    }

    // Each row pairs what is on screen with a print command that needs something else there. The
    // plain sheet listing is refused too while a view or the multi-account panel covers the sheet.
    void printingRefusedWhenItsSourceIsNotShown_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("sheet while a view is shown") << "MnuEnCours"
                                                     << "MnuImpListing"
                                                     << "Print List";
        QTest::newRow("sheet under the multi-account panel") << "multi"
                                                             << "MnuImpListing"
                                                             << "Print List";
        QTest::newRow("monthly without a view") << ""
                                                << "MnuImpMensuel"
                                                << "Print Date";
        QTest::newRow("monthly while outstanding is shown") << "MnuEnCours"
                                                            << "MnuImpMensuel"
                                                            << "Print Date";
        QTest::newRow("label list without a label") << "MnuParLibelles"
                                                    << "MnuImpLibelle"
                                                    << "Print Libellé";
        QTest::newRow("outstanding while monthly is shown") << "01/2026"
                                                            << "MnuImpEnCours"
                                                            << "Print En_Cours";
    }
    void printingRefusedWhenItsSourceIsNotShown()
    {
        QFETCH(QString, shown);
        QFETCH(QString, command);
        QFETCH(QString, title);
        ViewFixture f;
        // This comparison has to come first: multi contains no slash and would otherwise be run as
        // a menu command.
        if (shown == u"multi")
            f.multi();
        else if (shown.contains(u'/'))
            f.month(shown);
        else if (!shown.isEmpty())
            f.run(shown);
        // The setup may leave messages of its own, as MnuParLibelles does; only the refusal is to
        // be counted.
        f.fakes.dialogs.shown.clear();
        QVERIFY(!f.run(command));
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QCOMPARE(f.fakes.dialogs.last()->title, title);
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
        QCOMPARE(f.printed(), 0);
    }

    void printingAsksFirst_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("titleLine");
        QTest::newRow("sheet") << ""
                               << "MnuImpListing"
                               << "Cette fonction va Imprimer toutes les  opérations du compte à "
                                  "l'écran. Continuer ? "
                               << "  Opérations bancaires de : A";
        QTest::newRow("monthly") << "01/2026"
                                 << "MnuImpMensuel"
                                 << "Imprimer le listing Mensuel du compte à l'écran. Continuer ?"
                                 << "  Opérations bancaires Mensuelles de :  A";
        QTest::newRow("by label") << "Essai"
                                  << "MnuImpLibelle"
                                  << "Imprimer la liste présente à l'écran. Continuer ?"
                                  << " Sélection des Opérations bancaires de : A (Essai ) ";
        QTest::newRow("outstanding") << "MnuEnCours"
                                     << "MnuImpEnCours"
                                     << "Imprimer la liste présente à l'écran. Continuer ?"
                                     << "  Opérations bancaires En_Cours de : A";
    }
    void printingAsksFirst()
    {
        QFETCH(QString, shown);
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(QString, titleLine);
        // A fresh fixture per answer keeps the printed count at 0 or 1 and stops the view of the
        // first pass from reaching the second.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            ViewFixture f;
            if (shown.startsWith(u'M'))
                f.run(shown);
            else if (shown.contains(u'/'))
                f.month(shown);
            else if (!shown.isEmpty())
                f.label(shown);
            f.fakes.dialogs.shown.clear();
            f.fakes.dialogs.answer({answer});
            f.run(command);
            QCOMPARE(f.fakes.dialogs.texts(), QStringList{question});
            QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Imprimer"));
            QCOMPARE(f.printed(), answer == Answer::Yes ? 1 : 0);
            if (answer == Answer::Yes) {
                const QList<PrintedLine> &lines = f.fakes.printer.documents[0].pages[0].lines;
                // The title may stand anywhere on the first page, but it has to match to the last
                // blank and be bold.
                QVERIFY(std::any_of(lines.begin(), lines.end(), [&](const PrintedLine &l) {
                    return l.text() == titleLine && l.font.bold;
                }));
            }
        }
    }

    // The panel's own button differs from the menu: with the label list still empty, MnuImpLibelle
    // shows a critical refusal while imprimer() stays silent. With a view on screen it asks, then
    // prints that view's listing.
    void panelPrintButtonPrintsTheViewShown()
    {
        ViewFixture f;
        f.run("MnuParLibelles");
        f.fakes.dialogs.shown.clear();
        f.panel().imprimer(); // no line yet: nothing, not even a message
        QVERIFY(f.fakes.dialogs.shown.isEmpty());

        f.run("MnuEnCours");
        f.fakes.dialogs.answer({Answer::Yes});
        f.panel().imprimer();
        QCOMPARE(f.printed(), 1);
        QCOMPARE(f.fakes.printer.documents[0].pages[0].lines.at(5).text(),
                 QStringLiteral("  Opérations bancaires En_Cours de : A"));
    }
};

QTEST_GUILESS_MAIN(TestSortedViews)
#include "tst_sortedviews.moc"
