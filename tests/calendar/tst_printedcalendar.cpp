#include "calendar/MonthGrid.h"
#include "calendar/PrintedCalendar.h"
#include "core/RecordingPrinter.h"

#include <QTest>

namespace {

// One printed line as "<points><b: bold><i: italic><B: blue>|<text at its columns>".
QString row(const PrintedLine &line)
{
    QString style = QString::number(line.font.size);
    if (line.font.bold)
        style += u'b';
    if (line.font.italic)
        style += u'i';
    if (line.colour == Printer::Blue)
        style += u'B';
    else if (line.colour != Printer::Black)
        style += u'?';
    return style + u'|' + line.text();
}

QStringList rows(const PrintedPage &page)
{
    QStringList out;
    for (const PrintedLine &line : page.lines)
        out.append(row(line));
    return out;
}

// The column an item was printed at on a line, or 0 when none reads `text`.
QList<int> columnsOf(const PrintedLine &line, const QString &text)
{
    QList<int> out;
    for (const Printer::Item &item : line.items)
        if (item.text == text)
            out.append(item.column);
    return out;
}

MonthGrid gridOf(int year)
{
    MonthGrid grid;
    grid.showYear(year);
    return grid;
}

// A printer that cannot print: the document never reaches it.
class FailingPrinter : public RecordingPrinter
{
public:
    bool endDocument() override
    {
        RecordingPrinter::endDocument();
        return false;
    }
};

constexpr int Head = 5;       // lines before the first band
constexpr int BandLines = 11; // rule, names, rule, letters, empty, six week lines
constexpr int WeekStart = 5;  // the first week line within a band

} // namespace

class TestPrintedCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The page of 1998 line by line, but for the week lines, read below.
    void page()
    {
        RecordingPrinter printer;
        const PrintFont before = printer.font();
        QVERIFY(PrintedCalendar::print(printer, gridOf(1998)));
        QCOMPARE(printer.documents.size(), 1);
        QCOMPARE(printer.documents[0].pages.size(), 1);
        const QStringList got = rows(printer.documents[0].pages[0]);

        const QString rule(88, u'_');
        QString letters;
        for (int k = 0; k < 4; ++k)
            letters += QStringLiteral("D  L  M  M  J  V  S") + (k < 3 ? QString(5, u' ') : "");
        const QStringList names{"JANVIER" + QString(17, u' ') + "FEVRIER" + QString(17, u' ') +
                                    "MARS" + QString(20, u' ') + "AVRIL",
                                "MAI" + QString(21, u' ') + "JUIN" + QString(20, u' ') + "JUILLET" +
                                    QString(17, u' ') + "AOUT",
                                "SEPTEMBRE" + QString(15, u' ') + "OCTOBRE" + QString(17, u' ') +
                                    "NOVEMBRE" + QString(16, u' ') + "DECEMBRE"};
        const QString size = QString::number(before.size);
        QStringList expected{size + "|", size + "|", "14b|", "14b|     1998", "14b|"};
        for (int band = 0; band < 3; ++band) {
            if (band > 0)
                expected << "10b|"
                         << "10b|";
            expected << "10bi|" + rule << "10biB|  " + names[band] << "10bB|" + rule
                     << "10b|  " + letters << "10b|";
            for (int r = 0; r < 6; ++r)
                expected << got.value(expected.size()); // the week lines, read below
        }
        expected << "10b|" + rule;
        QCOMPARE(got, expected);
        for (const PrintedLine &l : printer.documents[0].pages[0].lines.mid(2))
            QCOMPARE(l.font.name, QStringLiteral("Ms Sans Serif"));
        for (int band = 0; band < 3; ++band)
            for (int r = 0; r < 6; ++r)
                QVERIFY(got[Head + band * (BandLines + 2) + WeekStart + r].startsWith("10b|"));
    }

    // Every day of the year is printed once, on the week line of its cell's row, at the
    // column of its weekday in its month of the band; an empty cell prints nothing.
    void weekLines_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("1998") << 1998;
        QTest::newRow("2000, leap") << 2000;
        QTest::newRow("2009, February in four rows") << 2009;
    }
    void weekLines()
    {
        QFETCH(int, year);
        RecordingPrinter printer;
        QVERIFY(PrintedCalendar::print(printer, gridOf(year)));
        const QList<PrintedLine> &lines = printer.documents[0].pages[0].lines;
        for (int band = 0; band < 3; ++band) {
            QList<Printer::Item> expected[6];
            for (int k = 0; k < 4; ++k) {
                const int month = band * 4 + k + 1;
                const int first = QDate(year, month, 1).dayOfWeek() % 7;
                for (int d = 1; d <= QDate(year, month, 1).daysInMonth(); ++d) {
                    const int cell = first + d - 1;
                    expected[cell / 7].append({3 + 24 * k + 3 * (cell % 7), QString::number(d)});
                }
            }
            for (int r = 0; r < 6; ++r) {
                const PrintedLine &got = lines[Head + band * (BandLines + 2) + WeekStart + r];
                QCOMPARE(got.items.size(), expected[r].size());
                for (qsizetype i = 0; i < got.items.size(); ++i) {
                    QCOMPARE(got.items[i].column, expected[r][i].column);
                    QCOMPARE(got.items[i].text, expected[r][i].text);
                }
            }
        }
    }

    // The cases named for 1998: January's 1st under its Thursday, March's under its Sunday,
    // August's 31st on the sixth week line.
    void columns1998()
    {
        RecordingPrinter printer;
        QVERIFY(PrintedCalendar::print(printer, gridOf(1998)));
        const QList<PrintedLine> &lines = printer.documents[0].pages[0].lines;
        const PrintedLine &firstWeek = lines[Head + WeekStart];
        // January under its Thursday, February and March under their Sundays, April Wednesday.
        QCOMPARE(columnsOf(firstWeek, "1"), QList<int>({15, 27, 51, 84}));
        QCOMPARE(columnsOf(lines[Head + 3], "J"), QList<int>({15, 39, 63, 87}));
        const PrintedLine &sixthWeek = lines[Head + (BandLines + 2) + WeekStart + 5];
        // May's 31st in cell 35, August's 30th and 31st in cells 35 and 36.
        QCOMPARE(columnsOf(sixthWeek, "31"), QList<int>({3, 78}));
        QCOMPARE(columnsOf(sixthWeek, "30"), QList<int>({75}));
        QCOMPARE(sixthWeek.items.size(), 3);
        QCOMPARE(PrintedCalendar::column(3, 1), 78);
    }

    // The printer's font is put back as it was but for italic, which is left off, and the
    // colour is black.
    void printerStateAfterwards()
    {
        RecordingPrinter printer;
        printer.setFont({QStringLiteral("Courier new"), 12, false, true});
        printer.setColour(Printer::Red);
        QVERIFY(PrintedCalendar::print(printer, gridOf(2008)));
        QCOMPARE(printer.font(), PrintFont({QStringLiteral("Courier new"), 12, false, false}));
        QCOMPARE(printer.colour(), Printer::Black);
    }

    // The marks of the screen do not print: a grid with every cell green and red prints
    // the same page as a plain one.
    void coloursDoNotPrint()
    {
        MonthGrid marked = gridOf(2008);
        for (int m = 1; m <= 12; ++m)
            for (int n = 0; n < 37; ++n) {
                marked.setColour(m, n, MonthGrid::Colour::Red);
                marked.setBackground(m, n, MonthGrid::Background::Green);
            }
        MonthGrid plain = gridOf(2008);
        plain.effaceJJFerie();
        RecordingPrinter a;
        RecordingPrinter b;
        PrintedCalendar::print(a, marked);
        PrintedCalendar::print(b, plain);
        QCOMPARE(rows(a.documents[0].pages[0]), rows(b.documents[0].pages[0]));
    }

    void failure()
    {
        FailingPrinter printer;
        const Result r = PrintedCalendar::print(printer, gridOf(2008));
        QVERIFY(!r.ok());
        QCOMPARE(r.error(), QStringLiteral("Impossible d'imprimer la feuille. "));
        QCOMPARE(PrintedCalendar::failureCue(), QStringLiteral("voiture.wav"));
    }
};

QTEST_GUILESS_MAIN(TestPrintedCalendar)
#include "tst_printedcalendar.moc"
