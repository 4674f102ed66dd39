/*
 * Checks the printed page of account totals and that of the forecasts, line by line. A
 * RecordingPrinter keeps documents, pages, lines and fonts in memory, and rows() flattens them
 * into strings that show font and columns together. Both printouts take the day as an argument and
 * report through a Result whether the printer accepted the document. The indexes used in the tests
 * count printed lines from the top of the page, headings and blank lines included.
 */
#include "core/RecordingPrinter.h"
#include "ledger/AccountList.h"
#include "statements/PrintedStatements.h"
#include "statements/Totals.h"

#include <QTest>

namespace {

// Fixed so that the printed date is known; the text below is that same day written out in French.
const QDate Today(2026, 12, 20);
const QString DateText = QStringLiteral("dimanche 20 décembre 2026");

// One printed line as "<font> <points><b: bold><i: italic>|<text at its columns>".
QString row(const PrintedLine &line)
{
    // Courier new is left out as the usual font, so its lines start with the size alone. The tests
    // subtract 3 from positions for the prefix "10|".
    QString style =
        line.font.name == QStringLiteral("Courier new") ? QString() : line.font.name + u' ';
    style += QString::number(line.font.size);
    if (line.font.bold)
        style += u'b';
    if (line.font.italic)
        style += u'i';
    return style + u'|' + line.text();
}

QStringList rows(const RecordingPrinter &printer)
{
    QStringList out;
    // value(0) gives an empty document when nothing was printed, so the list is then empty and no
    // index is out of range. Only the first document is read. The temporary survives the loop
    // because pages is a data member; a reference returned by a getter would not keep it alive.
    for (const PrintedPage &page : printer.documents.value(0).pages)
        for (const PrintedLine &line : page.lines)
            out.append(row(line));
    return out;
}

// Three accounts that cover a positive balance, a negative one and none at all. The rate is passed
// as text, and an empty one means that there is no second currency.
TotalsColumns columns(const QString &rate)
{
    const QStringList names{"C.Agricole", "Réserve(CA)", "Vide"};
    return TotalsColumns::build(AccountList{names, names},
                                {Amount::read(u"1234.56"), Amount::read(u"-50"), std::nullopt},
                                rate, QStringLiteral("Euro"));
}

// A printer that cannot print: the document never reaches it.
class FailingPrinter : public RecordingPrinter
{
public:
    bool endDocument() override
    {
        // The document is still recorded, so only the returned value differs from a printer that
        // works.
        RecordingPrinter::endDocument();
        return false;
    }
};

} // namespace

class TestPrintedStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totalsPrintout()
    {
        const TotalsColumns c = columns(QStringLiteral("6.543"));
        RecordingPrinter printer;
        QVERIFY(PrintedStatements::totals(printer, c, Totals::all(c), Today));
        QCOMPARE(printer.documents.size(), 1);
        QCOMPARE(printer.documents[0].pages.size(), 1);
        const QString rule60(60, u'_');
        // Columns count from 1, so a text at column 48 has 47 blanks before it.
        auto at = [](int column, const QString &text) { return QString(column - 1, u' ') + text; };
        // Amounts are aligned on their last character. With a rate of 6.543, 1234.56 gives 188.68
        // and -50 gives -7.64; the total 1184.56 gives 181.04. "Vide" has no balance, so its first
        // column stays blank while the equivalent reads 0.00.
        const QStringList expected{
            "10i|", "10i|", "10i|" + DateText, "12b|",
            "12b|  Totaux de tous les comptes et dossiers ", "12b|", "12b|" + rule60, "12b|",
            "12b|  Comptes" + QString(21, u' ') + " Totaux" + QString(10, u' ') + "Valeurs en",
            "12b|" + at(48, "Euro"), "12b|" + rule60, "12b|", "10|",
            // 1234.56 ends in column 47, its equivalent 188.68 in column 67.
            "10|  C.Agricole" + QString(28, u' ') + "1234.56" + QString(14, u' ') + "188.68",
            "10|  Réserve(CA)" + QString(28, u' ') + "-50.00" + QString(15, u' ') + "-7.64",
            "10|  Vide" + QString(57, u' ') + "0.00", "10|", "10|" + at(38, QString(38, u'_')),
            "10|",
            "10b|" + at(18, "Totaux Avoir") + QString(11, u' ') + "1184.56" + QString(14, u' ') +
                "181.04"};
        QCOMPARE(rows(printer), expected);
        const QStringList r = rows(printer);
        // indexOf() counts from 0 and includes the 3 characters of "10|". Taking these off and
        // adding the 7 characters of the amount gives the column where it ends.
        QCOMPARE(r.at(13).indexOf(QStringLiteral("1234.56")) - 3 + 7, 47);
        QCOMPARE(r.at(13).size() - 3, 67);
        // The printout leaves the printer in this font, whatever fonts its lines used.
        QCOMPARE(printer.font(), (PrintFont{"MS Sans Serif", 8, false, false}));
    }

    void totalsPrintoutWithoutRate()
    {
        const TotalsColumns c = columns(QString());
        RecordingPrinter printer;
        QVERIFY(PrintedStatements::totals(printer, c, Totals::all(c), Today));
        const QStringList r = rows(printer);
        // No currency to name: the line holds nothing but blanks.
        QCOMPARE(r.at(9).trimmed(), QStringLiteral("12b|"));
        QCOMPARE(r.at(13), "10|  C.Agricole" + QString(28, u' ') + "1234.56");
        // Without a rate the accounts have no equivalent at all, not even a zero, but the totals
        // line still prints 0.00 in that column.
        QCOMPARE(r.at(15), QStringLiteral("10|  Vide"));
        QCOMPARE(r.last(), "10b|" + QString(17, u' ') + "Totaux Avoir" + QString(11, u' ') +
                               "1184.56" + QString(16, u' ') + "0.00");
    }

    void wideBalanceStillEndsInItsColumn()
    {
        const QStringList names{"A", "B"};
        const TotalsColumns c = TotalsColumns::build(
            AccountList{names, names}, {Amount::read(u"123456789012.5"), Amount::read(u"1")}, "1",
            "Euro");
        RecordingPrinter printer;
        PrintedStatements::totals(printer, c, Totals::all(c), Today);
        const QStringList r = rows(printer);
        // The 15 characters of the amount take up blanks on their left: 3 + 29 + 15 = 47 and 47 +
        // 5 + 15 = 67, the same end columns as for short amounts.
        QCOMPARE(r.at(13), "10|  A" + QString(29, u' ') + "123456789012.50" + QString(5, u' ') +
                               "123456789012.50");
        QCOMPARE(r.at(14).size() - 3, 67);
    }

    void forecastsPrintout()
    {
        RecordingPrinter printer;
        const QStringList expenses{"20/12/2026", " Prévisions mensuelles : Dépenses",
                                   "Loyer                   150.50"};
        // The empty second line must still take up a row on the paper, so it appears in the
        // expected list as four blanks.
        const QStringList incomes{" Prévisions mensuelles : Revenus", ""};
        QVERIFY(PrintedStatements::forecasts(printer, expenses, incomes, "12", Today));
        const QString rule60(60, u'_');
        const QString at5(4, u' ');
        const QStringList expected{"10i|",
                                   "10i|",
                                   "10i|" + DateText,
                                   "12b|",
                                   "12b|  Prévisions basées sur les (12) derniers mois ",
                                   "12b|",
                                   "12b|" + rule60,
                                   "10|",
                                   "10|" + at5 + expenses[0],
                                   "10|" + at5 + expenses[1],
                                   "10|" + at5 + expenses[2],
                                   "12b|" + rule60,
                                   "10|",
                                   "10|" + at5 + incomes[0],
                                   "10|" + at5};
        QCOMPARE(rows(printer), expected);
        QCOMPARE(printer.documents[0].pages[0].lines.at(8).items.at(0).column, 5);
        QCOMPARE(printer.font(), (PrintFont{"MS Sans Serif", 8, false, false}));
    }

    void failedPrinterIsReported()
    {
        FailingPrinter printer;
        const TotalsColumns c = columns(QStringLiteral("6.543"));
        const Result totals = PrintedStatements::totals(printer, c, Totals::all(c), Today);
        QVERIFY(!totals);
        QVERIFY(!totals.error().isEmpty());
        // Empty lists do not hide the failure: the document is still sent and its refusal
        // reported.
        QVERIFY(!PrintedStatements::forecasts(printer, {}, {}, "12", Today));
        // The font is set back even when printing fails.
        QCOMPARE(printer.font(), (PrintFont{"MS Sans Serif", 8, false, false}));
    }
};

QTEST_GUILESS_MAIN(TestPrintedStatements)
#include "tst_printedstatements.moc"
