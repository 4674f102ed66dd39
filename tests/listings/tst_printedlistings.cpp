/*
 * Checks the printed pages of four listings (account, monthly, outstanding and by label) without a
 * real printer. Each printing case passes a sheet or a ListingView to PrintedListings along with a
 * RecordingPrinter, which keeps documents, pages and lines with their font, colour and origin. The
 * helpers turn a page into strings of style and text, so that whole runs of rows can be compared
 * at once. Expected rows are picked by index, so adding or dropping a heading row shifts the
 * indexes that follow it. The last case checks the rule that decides whether a total line counts
 * as negative.
 */
#include "core/RecordingPrinter.h"
#include "listings/PrintedListings.h"
#include "support/SheetBuilder.h"

#include <QTest>

namespace {

// The day is passed to the listings rather than read from the clock, so the heading is the same on
// every run. DateText is this same day written out in French, weekday included: change both
// together.
const QDate Today(2026, 12, 20);
const QString DateText = QStringLiteral("dimanche 20 décembre 2026");

// One printed line as "<points><b: bold><i: italic><r: red>|<text at its columns>".
QString row(const PrintedLine &line)
{
    QString style = QString::number(line.font.size);
    if (line.font.bold)
        style += u'b';
    if (line.font.italic)
        style += u'i';
    // Only red is marked, so a row without "r" says no more than that its colour isn't red.
    if (line.colour == Printer::Red)
        style += u'r';
    return style + u'|' + line.text();
}

QStringList rows(const PrintedPage &page)
{
    QStringList out;
    for (const PrintedLine &line : page.lines)
        out.append(row(line));
    return out;
}

// The account listing prints the balance column and so has the "Solde" caption; the monthly and
// by-label listings stop at the mark.
QString captions(bool withBalance)
{
    QString c = QStringLiteral("Date        N° Chq    Libellés                   Débits       "
                               "Crédits   P");
    return withBalance ? c + QStringLiteral("       Solde") : c;
}

// The labels are numbered from 0, so no two lines are alike and a page that starts or ends on the
// wrong line is noticed. With the default credit of 10, the balances run 10.00, 20.00 and so on.
QStringList sheetOf(int lines, const QString &credit = QStringLiteral("10"))
{
    SheetBuilder b;
    for (int i = 0; i < lines; ++i)
        b.add(QStringLiteral("01/01/2024"), "0", credit, QStringLiteral("Ligne %1").arg(i));
    return b.lines;
}

} // namespace

class TestPrintedListings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the layout row by row: thirteen rows of head (0 to 12), the sheet's lines from row 13,
    // then three rows of foot. The lines are cut at 91 characters, which is the 76 before the
    // balance plus its 15. The last row comes to 59 + 12 + 7 + 5 = 83 characters.
    void accountPageHeadAndBody()
    {
        RecordingPrinter printer;
        const QStringList sheet = sheetOf(2);
        PrintedListings::account(printer, Sheet::fromLines(sheet), "C.Agricole", "20.00", Today);
        QCOMPARE(printer.documents.size(), 1);
        const PrintedPage &page = printer.documents[0].pages.at(0);
        const QString rule(90, u'_');
        const QStringList expected{"8|",
                                   "10i|",
                                   "10i|",
                                   "10i|",
                                   "10i|" + DateText,
                                   "8b|",
                                   "8b|  Opérations bancaires de : C.Agricole",
                                   "8b|",
                                   "8b|" + rule,
                                   "8b|" + captions(true),
                                   "8b|" + rule,
                                   "8|",
                                   "8|",
                                   "8|" + sheet[0].left(91),
                                   "8|" + sheet[1].left(91),
                                   "8|" + QString(79, u' ') + QString(10, u'_'),
                                   "8|",
                                   "10b|" + QString(59, u' ') + "SOLDE BANQUE" + QString(7, u' ') +
                                       "20.00"};
        QCOMPARE(rows(page), expected);
        QCOMPARE(page.lines.at(4).font.name, QStringLiteral("Courier new"));
        QCOMPARE(page.originLeft, 0);
        // The balance column prints whole, the text after it never.
        QVERIFY(sheet[0].size() > 91);
        QCOMPARE(page.lines.at(13).text().mid(76).trimmed(), QStringLiteral("10.00"));
        // The printer must be left with a plain font, not the bold ten-point one of the last row.
        QCOMPARE(printer.font(), (PrintFont{"Courier new", 8, false, false}));
    }

    // The limits matter here: 73 lines must not open a second page, 74 must put a single line on
    // it, and an empty sheet still prints one page with its head and foot.
    void accountPagesOf73Lines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("perPage");
        QTest::newRow("empty sheet") << 0 << QList<int>{0};
        QTest::newRow("73 lines") << 73 << QList<int>{73};
        QTest::newRow("74 lines") << 74 << QList<int>{73, 1};
        QTest::newRow("147 lines") << 147 << QList<int>{73, 73, 1};
    }
    void accountPagesOf73Lines()
    {
        QFETCH(int, lines);
        QFETCH(QList<int>, perPage);
        RecordingPrinter printer;
        const QStringList sheet = sheetOf(lines);
        PrintedListings::account(printer, Sheet::fromLines(sheet), "A", "1.00", Today);
        const QList<PrintedPage> &pages = printer.documents.at(0).pages;
        QCOMPARE(pages.size(), perPage.size());
        // Index in the sheet of the current page's first line: 0, 73 and 146 for the 147-line row.
        int first = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QStringList r = rows(pages[p]);
            QCOMPARE(r.mid(0, 7).last(), QStringLiteral("8b|  Opérations bancaires de : A"));
            // Only the last page has the three-row foot. With 74 lines, the first page has 13 + 73
            // + 2 = 88 rows and the second 13 + 1 + 3 = 17.
            const bool last = p + 1 == pages.size();
            // Head of 13 lines; the foot is ".../..." or the bank balance (3 lines).
            QCOMPARE(r.size(), 13 + perPage[p] + (last ? 3 : 2));
            // The empty sheet has no line to look up, so its page is checked by its head, size and
            // foot alone.
            if (perPage[p] > 0) {
                QCOMPARE(r.at(13), "8|" + sheet.at(first).left(91));
                QCOMPARE(r.at(12 + perPage[p]), "8|" + sheet.at(first + perPage[p] - 1).left(91));
            }
            QCOMPARE(r.last().contains(QStringLiteral("SOLDE BANQUE")), last);
            if (!last)
                QCOMPARE(r.last(), "8|" + QString(59, u' ') + ".../...");
            first += perPage[p];
        }
    }

    // The caption and its blank take 72 characters. "1234.56" is padded to start at 76 and ends in
    // 83; "-12345678.90" would have to start at 71, inside the caption, so it starts at 72 and
    // ends in 84.
    void bankBalanceEndsInColumn83AndIsRedBelowZero_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("red");
        QTest::newRow("positive") << "1234.56" << false;
        QTest::newRow("negative, twelve characters") << "-12345678.90" << true;
        QTest::newRow("negative") << "-12.90" << true;
        // A minus sign in the text isn't enough for red: less than a cent below zero still prints
        // in black.
        QTest::newRow("minus zero") << "-0.001" << false;
    }
    void bankBalanceEndsInColumn83AndIsRedBelowZero()
    {
        QFETCH(QString, balance);
        QFETCH(bool, red);
        RecordingPrinter printer;
        // The sheet's own balance is 10.00, so the foot must print the text it is given, not a
        // figure taken from the lines.
        PrintedListings::account(printer, Sheet::fromLines(sheetOf(1)), "A", balance, Today);
        const PrintedLine &foot = printer.documents[0].pages[0].lines.last();
        // Ending in column 83, or further when it would cover the caption.
        const QString caption = QString(59, u' ') + QStringLiteral("SOLDE BANQUE ");
        // leftJustified pads but doesn't cut by default, so a long balance follows the whole
        // caption.
        QCOMPARE(foot.text(), caption.leftJustified(83 - balance.size()) + balance);
        QCOMPARE(foot.text().size(), qMax<qsizetype>(83, 72 + balance.size()));
        QCOMPARE(foot.colour == Printer::Red, red);
        QVERIFY(foot.font.bold);
        // The colour must be back to black after a red foot, or whatever is printed next would
        // come out red.
        QCOMPARE(printer.colour(), Printer::Black);
    }

    // The view has 15 lines: the title, a rule, two operations, a rule, a blank and nine lines of
    // totals. Below thirteen rows of head they fill rows 13 to 27, with the totals from row 19,
    // and one more blank row closes the page.
    void monthlyPrintsTheViewWithBoldTotals()
    {
        SheetBuilder b;
        b.add("05/01/2026", "0", "20").add("10/01/2026", "50", "0", "Loyer", "P");
        const ListingView view =
            Listing::monthly(Sheet::fromLines(b.lines), QDate(2026, 1, 1), "-30.00");
        RecordingPrinter printer;
        PrintedListings::monthly(printer, view, "C.Agricole", Today);
        QCOMPARE(printer.documents.at(0).pages.size(), 1);
        const PrintedPage &page = printer.documents[0].pages[0];
        QCOMPARE(page.originLeft, -500);
        QCOMPARE(page.originTop, -500);
        const QStringList r = rows(page);
        const QString rule(74, u'_');
        QCOMPARE(r.mid(0, 14),
                 (QStringList{"8|", "10i|", "10i|", "10i|", "10i|" + DateText, "10b|",
                              "10b|  Opérations bancaires Mensuelles de :  C.Agricole", "10b|",
                              "10b|" + rule, "10b|" + captions(false), "10b|" + rule, "10b|",
                              "10b|", "10b|Opérations de : janvier-2026"}));
        // The operations cut through the mark: their positions in the sheet never print.
        QCOMPARE(r.mid(14, 5),
                 (QStringList{"10|" + QString(75, u'_'), "10|" + b.lines[0].left(76),
                              "10|" + b.lines[1].left(76), "10|" + QString(75, u'_'), "10|"}));
        // Row 16 is the ticked operation. Its mark is the 76th character, the last one the cut
        // keeps, so a shorter cut would lose it.
        QVERIFY(r.at(16).endsWith(u'P'));
        const QStringList totals = view.lines().mid(view.size() - 9);
        QStringList expectedTotals;
        for (const QString &t : totals) {
            const bool negative = t.endsWith(QStringLiteral("-30.00"));
            expectedTotals.append((negative ? "10br|" : "10b|") + t);
        }
        QCOMPARE(r.mid(19, 9), expectedTotals);
        // The month starts from 0 and has a credit of 20 and a debit of 50, so its balance and its
        // end are both -30.00; the total of all entries is the "-30.00" passed to the view.
        QCOMPARE(r.mid(19).filter(QStringLiteral("br|")).size(), 3); // balance, end, all lines
        QCOMPARE(r.mid(28), QStringList{"10b|"});
        QCOMPARE(printer.font(), (PrintFont{"MS Sans Serif", 8, false, false}));
    }

    // Neither line is ticked, so the open total is 20 - 50 = -30.00 and equals the overall
    // balance. That leaves 0.00 for the ticked total, which must stay black between two red ones.
    // The head here is one row shorter than the monthly one, so the date is at row 3.
    void outstandingPrintsTheViewWithBoldTotals()
    {
        SheetBuilder b;
        b.add("05/01/2026", "0", "20").add("10/01/2026", "50", "0");
        const ListingView view = Listing::outstanding(ListingSource::of(Sheet::fromLines(b.lines)),
                                                      "C.Agricole", "-30.00", true);
        RecordingPrinter printer;
        PrintedListings::outstanding(printer, view, "C.Agricole", Today);
        const PrintedPage &page = printer.documents.at(0).pages.at(0);
        QCOMPARE(page.originLeft, -500);
        const QStringList r = rows(page);
        QCOMPARE(r.at(3), "10i|" + DateText);
        QCOMPARE(r.at(5), QStringLiteral("10b|  Opérations bancaires En_Cours de : C.Agricole"));
        QCOMPARE(r.mid(10, 8),
                 (QStringList{"10b|", "10b|" + view.line(0), "10|", "10|" + QString(74, u'_'),
                              "10|" + b.lines[0].left(76), "10|" + b.lines[1].left(76),
                              "10|" + QString(74, u'_'), "10b|"}));
        QCOMPARE(r.mid(18), (QStringList{"10b|", "10br|" + view.line(6), "10b|" + view.line(7),
                                         "10b|" + view.line(8), "10br|" + view.line(9), "10b|"}));
    }

    // Here the 73 counts the view's own lines, its title, rules and total included, not just the
    // operations. The 68 operations and six other lines make 74, one too many for a page.
    void byLabelPagesOf73Lines()
    {
        SheetBuilder b;
        for (int i = 0; i < 68; ++i)
            b.add("01/01/2024", "1", "0", "EDF");
        const ListingView view =
            Listing::byLabel(ListingSource::of(Sheet::fromLines(b.lines)), "EDF", "Frs.");
        QCOMPARE(view.size(), 74);
        RecordingPrinter printer;
        PrintedListings::byLabel(printer, view, "C.Agricole", "EDF", Today);
        const QList<PrintedPage> &pages = printer.documents.at(0).pages;
        QCOMPARE(pages.size(), 2);
        for (const PrintedPage &page : pages) {
            const QStringList r = rows(page);
            QCOMPARE(page.originLeft, -500);
            QCOMPARE(r.mid(0, 12),
                     (QStringList{"10i|", "10i|", "10i|", "10i|" + DateText, "10b|",
                                  "10b| Sélection des Opérations bancaires de : C.Agricole (EDF ) ",
                                  "10b|", "10b|" + QString(74, u'_'), "10b|" + captions(false),
                                  "10b|" + QString(74, u'_'), "10b|", "10|"}));
        }
        const QStringList first = rows(pages[0]);
        QCOMPARE(first.size(), 12 + 73 + 2);
        QCOMPARE(first.mid(first.size() - 2),
                 (QStringList{"10|", "10|" + QString(59, u' ') + ".../..."}));
        const QStringList second = rows(pages[1]);
        QCOMPARE(second.mid(12), (QStringList{"10|", "10|", "10|"}));
        QCOMPARE(printer.font(), (PrintFont{"MS Sans Serif", 8, false, false}));
    }

    // A line is negative when it ends in an amount below zero, so neither a minus sign elsewhere
    // nor a run of hyphens is enough.
    void negativeTotalsAreReadFromTheirAmount_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("red");
        QTest::newRow("negative") << "SOLDE TOUTES ECRITURES :       -12.50" << true;
        // This amount has eleven characters: reading just the last nine would drop its minus sign.
        QTest::newRow("wider than nine") << "SOLDE :   -1234567.89" << true;
        QTest::newRow("positive") << "TOTAL :   12.50" << false;
        QTest::newRow("hyphen rule") << "        -------------" << false;
        // Text after the amount means the line no longer ends in one, so a by-label total with its
        // currency isn't reported as negative.
        QTest::newRow("currency after") << "TOTAL :   -3.00 Frs." << false;
        QTest::newRow("empty") << "" << false;
    }
    void negativeTotalsAreReadFromTheirAmount()
    {
        QFETCH(QString, line);
        QFETCH(bool, red);
        QCOMPARE(PrintedListings::endsNegative(line), red);
    }
};

// The guiless main creates no GUI application, so these listings have to print to the recording
// printer without one.
QTEST_GUILESS_MAIN(TestPrintedListings)
#include "tst_printedlistings.moc"
