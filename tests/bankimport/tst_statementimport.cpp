// What an import makes of a statement: the lines the entry would write, the operations the
// sheet already holds, and the sheet written for other programs and read back.
#include "bankimport/CsvReader.h"
#include "bankimport/QifReader.h"
#include "bankimport/SheetExport.h"
#include "bankimport/StatementImport.h"
#include "ledger/Sheet.h"
#include "ledger/SheetEdit.h"

#include <QTest>

using StatementImport::Presence;

namespace {

// The sign of the amount gives the direction: "-4.50" is a debit, "4.50" a credit. Cheque, memo
// and fitid stay empty unless a test sets them afterwards.
StatementLine op(const QDate &date, const char *amount, const QString &payee = {})
{
    StatementLine l;
    l.date = date;
    l.amount = Amount::read(QString::fromLatin1(amount));
    l.payee = payee;
    return l;
}

// A sheet of lines typed through the entry's writer.
Sheet typed(const QList<StatementLine> &ops)
{
    Sheet sheet;
    for (const StatementLine &o : ops)
        SheetEdit::append(sheet, StatementImport::entryFields(o));
    return sheet;
}

// Runs the lines through entryFields first, because findPresent takes the fields and the statement
// lines as two lists that go together by index. The answer holds one Presence for each line, in
// the order of the statement. Without ids, no operation counts as imported before.
QList<Presence> present(const Sheet &sheet, const QList<StatementLine> &lines,
                        const QSet<QString> &ids = {})
{
    QList<LedgerLine> fields;
    for (const StatementLine &l : lines)
        fields.append(StatementImport::entryFields(l));
    return StatementImport::findPresent(sheet, fields, lines, ids);
}

// The bank's date in the matching tests; sheet dates are given as offsets from it.
const QDate Day(2026, 12, 10);

} // namespace

// Sheets are filled here through SheetEdit::append, the writer the entry uses, so what is compared
// is what a sheet really holds and not a list made up by the test.
class TestStatementImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryFieldsAsTyped();
    void window_data();
    void window();
    void oneToOne();
    void knownIds();
    void csvExportBytes();
    void roundTrip_data();
    void roundTrip();
};

void TestStatementImport::entryFieldsAsTyped()
{
    StatementLine l = op(Day, "-12.5", QString::fromUtf8("PRÉLÈVEMENT Łódź ÉNERGIE DE FRANCE SA"));
    // Ten digits, of which the written line keeps the first eight.
    l.cheque = QStringLiteral("1234567890");
    l.memo = QStringLiteral("Contrat 44556677 échéance décembre");
    const LedgerLine f = StatementImport::entryFields(l);
    // The line the entry panel writes for the same fields typed.
    Sheet byHand;
    LedgerLine typedFields;
    typedFields.date = QStringLiteral("10/12/2026");
    typedFields.cheque = QStringLiteral("12345678");
    typedFields.label = QString::fromUtf8("PRÉLÈVEMENT ódz ÉNERGI");
    // A debit is written without its sign, and the other side holds 0.00, not an empty text.
    typedFields.debit = QStringLiteral("12.50");
    typedFields.credit = QStringLiteral("0.00");
    typedFields.info = QString::fromUtf8("Contrat 44556677 échéa");
    SheetEdit::append(byHand, typedFields);
    Sheet imported;
    SheetEdit::append(imported, f);
    // Comparing bytes covers the whole written line, including what no field of LedgerLine shows.
    QCOMPARE(imported.bytes(), byHand.bytes());
    // An amount of more than ten characters loses its decimals, as typed.
    QCOMPARE(StatementImport::entryFields(op(Day, "123456789.99")).credit,
             QStringLiteral("123456789.00"));
}

void TestStatementImport::window_data()
{
    // A sheet line matches from 4 days before the bank's date to 2 days after it, both ends
    // included. For an operation of 10 December that is 6 to 12 December; 5 and 13 December are
    // the first days outside.
    QTest::addColumn<int>("sheetOffset"); // the sheet line's day, from the bank's
    QTest::addColumn<QString>("sheetAmount");
    QTest::addColumn<bool>("present");
    QTest::newRow("same day") << 0 << "-4.50" << true;
    QTest::newRow("typed 4 days before") << -4 << "-4.50" << true;
    QTest::newRow("typed 5 days before") << -5 << "-4.50" << false;
    QTest::newRow("typed 2 days after") << 2 << "-4.50" << true;
    QTest::newRow("typed 3 days after") << 3 << "-4.50" << false;
    QTest::newRow("other amount") << 0 << "-4.51" << false;
    QTest::newRow("other direction") << 0 << "4.50" << false;
}

void TestStatementImport::window()
{
    QFETCH(int, sheetOffset);
    QFETCH(QString, sheetAmount);
    QFETCH(bool, present);
    // The payees differ on purpose, "Café" here and "CB CAFE" in the statement: amount and date
    // decide the match. The temporary from toLatin1 lives until the end of this declaration, so op
    // reads a valid pointer.
    const Sheet sheet =
        typed({op(Day.addDays(sheetOffset), sheetAmount.toLatin1().constData(), "Café")});
    // The leading :: is needed because the bool fetched above hides the helper of the same name.
    QCOMPARE(::present(sheet, {op(Day, "-4.50", "CB CAFE")}),
             QList<Presence>{present ? Presence::SameOperation : Presence::New});
}

void TestStatementImport::oneToOne()
{
    // Two coffees of one day in the statement, one in the sheet: one of them is new. The
    // nearest date takes the sheet line, so the later coffee finds its own.
    const QList<StatementLine> coffees = {op(Day, "-4.50"), op(Day, "-4.50"),
                                          op(Day.addDays(3), "-4.50")};
    // The third coffee could reach the sheet line, 3 days before it and so inside the window, but
    // the first one lies at distance 0 and takes it.
    QCOMPARE(present(typed({op(Day, "-4.50")}), coffees),
             (QList<Presence>{Presence::SameOperation, Presence::New, Presence::New}));
    // The sheet lines stand in reverse order of date, so a match by position would fail. The
    // second coffee stays new: the line left over is 3 days after it, one more than the window
    // allows.
    QCOMPARE(present(typed({op(Day.addDays(3), "-4.50"), op(Day, "-4.50")}), coffees),
             (QList<Presence>{Presence::SameOperation, Presence::New, Presence::SameOperation}));
    // Two equal operations need two sheet lines, and here both find one.
    QCOMPARE(present(typed({op(Day, "-4.50"), op(Day, "-4.50")}), coffees.mid(0, 2)),
             (QList<Presence>{Presence::SameOperation, Presence::SameOperation}));
}

void TestStatementImport::knownIds()
{
    StatementLine known = op(Day, "-4.50");
    known.fitid = QStringLiteral("A1");
    StatementLine other = op(Day, "-4.50");
    other.fitid = QStringLiteral("A2");
    // The operation imported before takes its own line: the other coffee is new, though a
    // line of its amount and day stands in the sheet.
    const QSet<QString> ids = {StatementImport::idKey(QStringLiteral("A1"))};
    // The unknown operation comes first in the list, so matching in plain list order would hand it
    // the sheet line and leave the known one without.
    QCOMPARE(present(typed({op(Day, "-4.50")}), {other, known}, ids),
             (QList<Presence>{Presence::New, Presence::KnownId}));
    // A known id counts even when its line was deleted from the sheet since.
    QCOMPARE(present(Sheet(), {known}, ids), QList<Presence>{Presence::KnownId});
}

void TestStatementImport::csvExportBytes()
{
    LedgerLine a;
    a.date = QStringLiteral("03/12/2026");
    a.cheque = QStringLiteral("1234");
    a.label = QString::fromUtf8("Café; \"Le Zinc\"");
    a.debit = QStringLiteral("4.50");
    a.credit = QStringLiteral("0.00");
    a.mark = QStringLiteral("P");
    a.info = QStringLiteral("comptoir");
    a.category = QStringLiteral("Sorties");
    Sheet sheet;
    SheetEdit::append(sheet, a);
    // The file opens with the UTF-8 byte order mark. Amounts take a decimal comma, a zero credit
    // leaves its cell empty, and a text holding the separator or a quote is quoted with its inner
    // quotes doubled. The balance, which no field above sets, comes out as 0.00 - 4.50 = -4,50.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                QString::fromUtf8("Date;N° chèque;Libellé;Débit;Crédit;Pointage;"
                                                  "Solde;Infos;Catégorie\r\n"
                                                  "03/12/2026;1234;\"Café; \"\"Le Zinc\"\"\";4,50;;"
                                                  "P;-4,50;comptoir;Sorties\r\n")
                                    .toUtf8();
    QCOMPARE(SheetExport::csv(sheet.lines()), expected);
}

void TestStatementImport::roundTrip_data()
{
    QTest::addColumn<bool>("csv");
    QTest::newRow("CSV") << true;
    QTest::newRow("QIF") << false;
}

void TestStatementImport::roundTrip()
{
    QFETCH(bool, csv);
    QList<LedgerLine> typedLines;
    LedgerLine l;
    l.date = QStringLiteral("01/12/2026");
    l.cheque = QStringLiteral("Aucun");
    l.label = QStringLiteral("Report");
    l.debit = QStringLiteral("0.00");
    l.credit = QStringLiteral("1250.50");
    l.mark = QStringLiteral("E");
    l.info = QStringLiteral("Ouverture du compte");
    l.category = QStringLiteral("Divers");
    typedLines.append(l);
    // Starting again from an empty line keeps the mark, info and category of the one before from
    // leaking into this one.
    l = LedgerLine();
    l.date = QStringLiteral("03/12/2026");
    l.cheque = QStringLiteral("88");
    // The separator, the quotes and a letter outside Latin-1 must come through both formats
    // unchanged.
    l.label = QString::fromUtf8("Boulangerie; Œufs \"bio\"");
    // Ten characters, the longest amount that still keeps its decimals. The sign a debit has in
    // the statement must not count towards that length, or .89 would be lost on the way back.
    l.debit = QStringLiteral("1234567.89");
    l.credit = QStringLiteral("0.00");
    l.mark = QStringLiteral("P");
    typedLines.append(l);
    l = LedgerLine();
    l.date = QStringLiteral("04/12/2026");
    l.label = QStringLiteral("Salaire");
    l.debit = QStringLiteral("0.00");
    l.credit = QStringLiteral("0.05");
    l.info = QString::fromUtf8("décembre");
    typedLines.append(l);
    Sheet sheet;
    for (const LedgerLine &t : typedLines)
        SheetEdit::append(sheet, t);

    const QByteArray exported =
        csv ? SheetExport::csv(sheet.lines()) : SheetExport::qif(sheet.lines());
    // No day here is above 12, so nothing in the dates tells day from month: the writer and the
    // reader have to agree on the order for the dates to come back right.
    const Statement st =
        csv ? CsvReader::read(exported, CsvReader::guess(exported)) : QifReader::read(exported);
    QVERIFY2(st.ok(), qPrintable(st.error));
    Sheet again;
    for (const StatementLine &s : st.lines)
        SheetEdit::append(again, StatementImport::entryFields(s));
    // Both sheets went through SheetEdit::append, so whatever it does to a field left unset falls
    // on both sides alike.
    QCOMPARE(again.lines(), sheet.lines());
}

QTEST_GUILESS_MAIN(TestStatementImport)
#include "tst_statementimport.moc"
