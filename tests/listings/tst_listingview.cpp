#include "listings/ListingView.h"
#include "support/SheetBuilder.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

// A total line as the views lay it out: caption ending in column 45, value in column 55.
QString total(const QString &caption, const QString &value)
{
    return QString(45 - caption.size(), u' ') + caption + QString(10 - value.size(), u' ') + value;
}

QString suffixed(const QString &line, int position)
{
    return line + QStringLiteral("      ") + QString::number(position);
}

// December, then January out of order with two operations on the 5th, then February.
SheetBuilder winter()
{
    SheetBuilder b;
    b.add("15/12/2025", "0", "100")
        .add("10/01/2026", "30", "0")
        .add("05/01/2026", "0", "20", "Essai")
        .add("05/01/2026", "5", "0", "Alpha")
        .add("02/02/2026", "10", "0");
    return b;
}

ListingSource sourceOf(const QStringList &lines)
{
    return ListingSource::of(Sheet::fromLines(lines));
}

// The rows of open lines as the outstanding view lists them: in the stable order of their
// texts, each with its position.
QStringList inStableTextOrder(const QStringList &lines)
{
    QList<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lines[a] < lines[b]; });
    QStringList rows;
    for (int i : order)
        rows << suffixed(lines[i], i);
    return rows;
}

} // namespace

class TestListingView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void monthlyViewListsTheMonthByDateThenText()
    {
        const QStringList sheet = winter().lines;
        const ListingView view =
            Listing::monthly(Sheet::fromLines(sheet), QDate(2026, 1, 1), "75.00");
        const QString colon = QStringLiteral(" :   ");
        const QStringList expected{
            "Opérations de : janvier-2026", QString(75, u'_'),
            suffixed(sheet[3], 3), // same day: "Alpha" comes before "Essai"
            suffixed(sheet[2], 2), suffixed(sheet[1], 1), QString(75, u'_'), "",
            // The start balance is the one before the month's first line in the sheet (the
            // line listed first, "Alpha", comes after a January line there).
            total("SOLDE DU MOIS de décembre" + colon, "100.00"),
            total("TOTAL DEBIT de janvier" + colon, "35.00"),
            total("TOTAL CREDIT de janvier" + colon, "20.00"),
            QString(43, u' ') + QString(13, u'-'),
            total("BALANCE DU MOIS de janvier" + colon, "-15.00"),
            QString(22, u' ') + QString(34, u'_'),
            total("SODE ECRITURES Fin janvier" + colon, "85.00"),
            total("SOLDE TOUTES ECRITURES" + colon, "75.00"), ""};
        QCOMPARE(view.lines(), expected);
        QCOMPARE((QList<qsizetype>{view.position(2), view.position(3), view.position(4)}),
                 (QList<qsizetype>{3, 2, 1}));
        QCOMPARE(view.position(0), ListingView::NoPosition);
        QCOMPARE(view.rowOf(2), 3);
        QCOMPARE(view.selected, 14);
    }

    void monthlyTotalsAtTheEdges_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QStringList>("values"); // start, debit, credit, balance, end
        QTest::newRow("no operation in the month")
            << QDate(2026, 3, 1) << QStringList{"0", "0", "0", "0.00", "0.00"};
        QTest::newRow("first line of the sheet")
            << QDate(2025, 12, 1) << QStringList{"0", "0.00", "100.00", "100.00", "100.00"};
        QTest::newRow("amounts of zero are added")
            << QDate(2026, 2, 1) << QStringList{"85.00", "10.00", "0.00", "-10.00", "75.00"};
    }
    void monthlyTotalsAtTheEdges()
    {
        QFETCH(QDate, month);
        QFETCH(QStringList, values);
        const ListingView view = Listing::monthly(Sheet::fromLines(winter().lines), month, "75.00");
        const QStringList totals = view.lines().mid(view.size() - 9);
        const QStringList found{totals[0].mid(45).trimmed(), totals[1].mid(45).trimmed(),
                                totals[2].mid(45).trimmed(), totals[4].mid(45).trimmed(),
                                totals[6].mid(45).trimmed()};
        QCOMPARE(found, values);
        QCOMPARE(totals[7].mid(45).trimmed(), QStringLiteral("75.00"));
    }

    void readMonth_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QDate>("month");
        QTest::newRow("mm/yyyy") << "05/1998" << QDate(1998, 5, 1);
        QTest::newRow("m/yy") << " 5/98 " << QDate(1998, 5, 1);
        QTest::newRow("a whole date") << "15/11/2026" << QDate(2026, 11, 1);
        QTest::newRow("month 13") << "13/1998" << QDate();
        QTest::newRow("words") << "mai" << QDate();
        QTest::newRow("a bare number") << "5" << QDate();
    }
    void readMonth()
    {
        QFETCH(QString, answer);
        QFETCH(QDate, month);
        QCOMPARE(Listing::readMonth(answer).value_or(QDate()), month);
    }

    void outstandingListsOpenLinesByTheirText()
    {
        SheetBuilder b;
        b.add("10/01/2024", "30", "0", "Essai")
            .add("05/01/2024", "0", "100", "Essai", "P")
            .add("01/03/2024", "0", "50", "Essai")
            .add("02/01/2024", "20", "0", "Essai", "E");
        const ListingView view =
            Listing::outstanding(sourceOf(b.lines), "C.Agricole", "100.00", true);
        const QString lead(10, u' ');
        const QStringList expected{
            " Opérations en cours non pointées :C.Agricole",
            QString(74, u'_'),
            suffixed(b.lines[2], 2), // the 1st of March before the 10th of January
            suffixed(b.lines[0], 0),
            QString(74, u'_'),
            "",
            lead + "TOTAL DES OPERATIONS EN COURS :    20.00",
            lead + "                 TOTAL POINTE :    80.00",
            QString(40, u' ') + QString(15, u'_'),
            lead + "       SOLDE TOUTES ECRITURES :    100.00",
            ""};
        QCOMPARE(view.lines(), expected);
        QCOMPARE(view.position(2), 2);
        QCOMPARE(view.position(3), 0);
        QCOMPARE(view.selected, view.size() - 1);

        // Lines of several accounts carry no position; a view with none totals "0".
        SheetBuilder ticked;
        ticked.add("01/01/2024", "0", "10", "Essai", "P");
        const ListingView none = Listing::outstanding(sourceOf(ticked.lines), "X", "10.00", false);
        QCOMPARE(none.line(4), lead + "TOTAL DES OPERATIONS EN COURS :    0");
        QCOMPARE(none.line(5), lead + "                 TOTAL POINTE :    10.00");
        QCOMPARE(none.rowOf(0), -1);
    }

    void byLabelListsExactLabelsInSheetOrder()
    {
        SheetBuilder b;
        b.add("10/01/2024", "30", "0", "EDF")
            .add("05/01/2024", "0", "100", "EDF2")
            .add("01/03/2024", "0", "12.5", "EDF", "E");
        const ListingView view = Listing::byLabel(sourceOf(b.lines), "EDF", "Frs.");
        const QStringList expected{"SELECTION par Libellé",
                                   QString(74, u'_'),
                                   b.lines[0],
                                   b.lines[2],
                                   QString(74, u'_'),
                                   "",
                                   "        TOTAL DES ECRITURES sélectionnées  :   -17.50 Frs.",
                                   ""};
        QCOMPARE(view.lines(), expected);
        QCOMPARE(view.rowOf(0), -1);
        QVERIFY(Listing::byLabel(sourceOf(b.lines), "  ", "Frs.").isEmpty());
    }

    // The views pick and order their lines on the sheet's bytes, and must pick and order them
    // as the decoded texts would: the code page's C1 letters ("€" is byte 0x80, decoded
    // U+20AC) sort after "é" (0xE9), and a label's no-break space is trimmed as a blank.
    void bytesPickAndOrderAsTheirTexts()
    {
        SheetBuilder b;
        b.add("05/01/2024", "1", "0", "\u20acuro")
            .add("05/01/2024", "2", "0", "\u00e9t\u00e9")
            .add("05/01/2024", "3", "0", "EDF\u00a0")
            .add("05/01/2024", "4", "0", "edf");
        const ListingSource source = sourceOf(b.lines);
        const ListingView open = Listing::outstanding(source, "A", "0.00", false);
        QStringList expected = b.lines;
        std::stable_sort(expected.begin(), expected.end());
        QCOMPARE(open.lines().mid(2, 4), expected);
        QCOMPARE(Listing::byLabel(source, "EDF", "Frs.").lines().mid(2, 1),
                 QStringList{b.lines[2]});
        const ListingView month =
            Listing::monthly(Sheet::fromLines(b.lines), QDate(2024, 1, 1), "0.00");
        QCOMPARE(month.line(2), suffixed(expected[0], int(b.lines.indexOf(expected[0]))));
        QCOMPARE(month.line(5), suffixed(expected[3], int(b.lines.indexOf(expected[3]))));

        // The same within a line's first characters (its date field here), where the order
        // is read from a key of them.
        QStringList heads = b.lines;
        heads[0][1] = QChar(0x20ac);
        heads[1][1] = QChar(0xe9);
        heads[2][1] = u'z';
        QStringList byText = heads;
        std::stable_sort(byText.begin(), byText.end());
        QCOMPARE(Listing::outstanding(sourceOf(heads), "A", "0.00", false).lines().mid(2, 4),
                 byText);
    }

    // The outstanding view orders its lines from a key of their first thirty-two characters,
    // then by their whole text where keys are equal (a few lines, or a long run of them): the
    // order must be the stable order of the decoded texts in every case.
    void outstandingOrderIsTheTextsStableOrder_data()
    {
        QTest::addColumn<QStringList>("lines");
        const QString head = QStringLiteral("05/01/2024  1000003   Assurance ");
        QCOMPARE(head.size(), 32);
        QTest::newRow("differences in the key, some not ASCII") << QStringList{
            "05/01/2024  z", "05/01/2024  \u00e9", "05/01/2024  \u20ac",       "05/01/2024  A",
            "05/01/2024   ", "05/01/2024  \u0081", "05/01/2024  \u00e9t\u00e9"};
        QTest::newRow("after the key, past the first word that differs")
            << QStringList{head + "auto    12.00",
                           head + "auto    11.00",
                           head + "auto \u20ac 1.00",
                           head + "auto \u00e9 1.00",
                           head + "auto",
                           head,
                           head.left(20),
                           head.left(20) + "\u0178",
                           head + "auto    12.00"};
        QStringList run;
        for (int i = 0; i < 40; ++i)
            run << head + QStringLiteral("auto ") + QString::number((i * 7) % 13) +
                       (i % 3 == 0 ? QStringLiteral("\u20ac") : QStringLiteral("e"));
        QTest::newRow("a long run of equal keys, with equal lines") << run;
    }

    void outstandingOrderIsTheTextsStableOrder()
    {
        QFETCH(QStringList, lines);
        const ListingView view = Listing::outstanding(sourceOf(lines), "A", "0.00", true);
        QCOMPARE(view.lines().mid(2, lines.size()), inStableTextOrder(lines));
    }

    // Hundreds of lines go through the packed heads and their radix sort: heads that vary in
    // more characters than one word holds, long runs of one head, lines shorter than the head,
    // bytes above 0x7F, lines that differ only past the head. Their order must be the stable
    // order of the decoded texts.
    void manyLinesInTheTextsStableOrder_data()
    {
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<int>("sharedHead"); // characters every line starts with
        QTest::addColumn<int>("longest");
        QTest::newRow("every character varies")
            << QStringLiteral("azAZ09 ~\u00e9\u20ac\u0081\u0178") << 0 << 40;
        QTest::newRow("two letters, long runs") << QStringLiteral("ab") << 0 << 34;
        QTest::newRow("short lines") << QStringLiteral("a\u00e9 ") << 0 << 6;
        QTest::newRow("differ past the head") << QStringLiteral("x\u20acy") << 31 << 36;
        QTest::newRow("differ only past the head") << QStringLiteral("x\u00ffy") << 32 << 35;
    }
    void manyLinesInTheTextsStableOrder()
    {
        QFETCH(QString, alphabet);
        QFETCH(int, sharedHead);
        QFETCH(int, longest);
        QRandomGenerator rng(42);
        const QString head =
            QStringLiteral("05/01/2024  1000003   Assurance auto").left(sharedHead);
        QStringList lines;
        for (int i = 0; i < 700; ++i) {
            QString line = head;
            const int length = rng.bounded(longest - sharedHead + 1);
            for (int k = 0; k < length; ++k)
                line += alphabet.at(rng.bounded(int(alphabet.size())));
            lines << (i % 9 == 0 && !lines.isEmpty() ? lines.at(rng.bounded(int(lines.size())))
                                                     : line);
        }
        const ListingView view = Listing::outstanding(sourceOf(lines), "A", "0.00", true);
        QCOMPARE(view.lines().mid(2, lines.size()), inStableTextOrder(lines));
    }

    // Lines dated as the program writes them are ordered by their dates' keys and compared only
    // within a date: in date order (a sheet as kept, the lines of a date together), shuffled
    // (a date coming back after others), with lines dated otherwise among them (merged in),
    // and with a date's lines too many to be moved one by one. Their order must be the stable
    // order of the decoded texts.
    void datedLinesInTheTextsStableOrder_data()
    {
        QTest::addColumn<bool>("inDateOrder");
        QTest::addColumn<bool>("otherDates");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("count");
        QTest::newRow("in date order") << true << false << 120 << 800;
        QTest::newRow("shuffled") << false << false << 120 << 800;
        QTest::newRow("in date order, other dates among them") << true << true << 120 << 800;
        QTest::newRow("shuffled, other dates among them") << false << true << 120 << 800;
        QTest::newRow("long runs of one date") << true << false << 3 << 800;
        // Enough lines to be read in parts, each part's last date meeting the next one's.
        QTest::newRow("read in parts, in date order") << true << false << 2000 << 90000;
        QTest::newRow("read in parts, shuffled") << false << true << 2000 << 90000;
    }
    void datedLinesInTheTextsStableOrder()
    {
        QFETCH(bool, inDateOrder);
        QFETCH(bool, otherDates);
        QFETCH(int, days);
        QFETCH(int, count);
        QRandomGenerator rng(7);
        const QStringList others = {"5/01/2024   x", "",           "31/12/99    Loyer",
                                    " 05/01/2024 a", "05/01/2024", "05-01-2024  b",
                                    "\u00e9t\u00e9", "05/01/202"};
        const QStringList tails = {"  1000003   Loyer",
                                   "            Loyer",
                                   "            Lo\u20acyer",
                                   "            Lo\u00e9",
                                   "",
                                   "            Loyer  12.00",
                                   " "};
        std::vector<int> dayOffsets;
        for (int i = 0; i < count; ++i)
            dayOffsets.push_back(rng.bounded(days));
        std::sort(dayOffsets.begin(), dayOffsets.end());
        QStringList lines;
        for (int d : dayOffsets) {
            // Days over several years, months and days of month, so that the text order
            // (day, month, year) is far from the date order.
            const QDate day = QDate(2019, 1, 1).addDays(d * 37);
            lines << day.toString(QStringLiteral("dd/MM/yyyy")) +
                         tails.at(rng.bounded(int(tails.size())));
        }
        if (!inDateOrder)
            std::shuffle(lines.begin(), lines.end(), std::mt19937(3));
        if (otherDates) {
            for (int i = 0; i < 60; ++i)
                lines.insert(rng.bounded(int(lines.size()) + 1), others.at(i % others.size()));
        }
        const ListingView view = Listing::outstanding(sourceOf(lines), "A", "0.00", true);
        QCOMPARE(view.lines().mid(2, lines.size()), inStableTextOrder(lines));
    }

    // The list sizes its rows from the view's longest one: a long line early in the sheet
    // against shorter ones whose positions have more digits, in one part and in several.
    void longestRowIsTheLongestOfTheRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("longAt");
        QTest::newRow("long line first") << 150 << 3;
        QTest::newRow("long line past 99") << 150 << 120;
        QTest::newRow("read in parts") << 45000 << 9;
    }
    void longestRowIsTheLongestOfTheRows()
    {
        QFETCH(int, count);
        QFETCH(int, longAt);
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("05/01/2024  ") + QString(i == longAt ? 60 : 40, u'x');
        const ListingView view = Listing::outstanding(sourceOf(lines), "A", "0.00", true);
        qsizetype longest = 0;
        for (const QString &row : view.lines())
            longest = std::max(longest, row.size());
        QCOMPARE(view.longestLineLength(), longest);
    }

    // The lines of several sheets (the combined view) in one order, a date's lines spread
    // over them.
    void linesOfSeveralSheetsInTheTextsStableOrder()
    {
        const QStringList first = {"02/01/2024  b", "03/01/2024  a", "03/01/2024  c",
                                   "01/02/2024  a"};
        const QStringList second = {"02/01/2024  a", "03/01/2024  b", "03/01/2024  a",
                                    "03/01/2023  z"};
        ListingSource source = ListingSource::of(Sheet::fromLines(first));
        const ListingSource other = ListingSource::of(Sheet::fromLines(second));
        source.sheets.push_back(other.sheets.front());
        for (const ListingSource::Line &line : other.lines)
            source.lines.push_back({1, line.position});
        const ListingView view = Listing::outstanding(source, "A", "0.00", false);
        QCOMPARE(view.lines().mid(2, 8),
                 (QStringList{"01/02/2024  a", "02/01/2024  a", "02/01/2024  b", "03/01/2023  z",
                              "03/01/2024  a", "03/01/2024  a", "03/01/2024  b", "03/01/2024  c"}));
    }

    // A view is a snapshot: the sheet changed after it was built leaves its rows as they were.
    void aViewKeepsTheLinesItWasBuiltFrom()
    {
        const QStringList lines = winter().lines;
        Sheet sheet = Sheet::fromLines(lines);
        const ListingView view = Listing::monthly(sheet, QDate(2026, 1, 1), "75.00");
        const QStringList before = view.lines();
        sheet.replace(3, lines[0]);
        sheet.remove(1);
        QCOMPARE(view.lines(), before);
        QCOMPARE(view.line(2), suffixed(lines[3], 3));
    }
};

QTEST_GUILESS_MAIN(TestListingView)
#include "tst_listingview.moc"
