// The three statement readers: what they take from the files banks write, and where they
// stop on a file that is not one.
#include "bankimport/CsvReader.h"
#include "bankimport/OfxReader.h"
#include "bankimport/QifReader.h"
#include "bankimport/StatementText.h"
#include "core/TextFile.h"
#include "support/ProcessMaps.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray cp1252(const QString &text)
{
    return TextFile::encode(text);
}

// An OFX 1.x file of the SGML kind a French bank sends, in Windows-1252.
QByteArray ofxSgml(const QString &transactions, bool closed = true)
{
    QString t = QStringLiteral(
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
        "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
        "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
        "<DTSERVER>20261220<LANGUAGE>FRA</SONRS></SIGNONMSGSRSV1>\r\n"
        "<BANKMSGSRSV1><STMTTRNRS><TRNUID>0<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
        "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>30003<BRANCHID>01234<ACCTID>0001234"
        "<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20261201<DTEND>20261220\r\n");
    t += transactions;
    t += QStringLiteral("</BANKTRANLIST><LEDGERBAL><BALAMT>0<DTASOF>20261220</LEDGERBAL>"
                        "</STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n");
    if (closed)
        t += QStringLiteral("</OFX>\r\n");
    return cp1252(t);
}

QString trn(const QString &posted, const QString &amount, const QString &fitid,
            const QString &rest = {})
{
    return QStringLiteral(
               "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>%1<TRNAMT>%2<FITID>%3%4\r\n</STMTTRN>\r\n")
        .arg(posted, amount, fitid, rest);
}

} // namespace

// The Fields tests read a well-formed file and check what lands in each StatementLine. The Refused
// tables give a bad file together with the line and the words its error must hold, so that the
// user can find the spot in the file.
class TestStatementReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: it needs a process that has read no OFX file yet.
    void ofxModuleAtFirstOfx();
    void amounts_data();
    void amounts();
    void fittedTexts();
    void ofxSgmlFields();
    void ofxXml();
    void ofxRefused_data();
    void ofxRefused();
    void qifFields();
    void qifDateOrder_data();
    void qifDateOrder();
    void qifRefused_data();
    void qifRefused();
    void csvDebitCreditColumns();
    void csvSignedAmountUtf8();
    void csvLayoutText();
    void csvRefused_data();
    void csvRefused();
};

// The steps go from what must leave the module unloaded to what must load it. They cannot be
// swapped: once a statement has been read through the module it is still mapped after the call,
// and the checks for its absence would fail.
void TestStatementReaders::ofxModuleAtFirstOfx()
{
    // libofx weighs on no run that reads no OFX file: QIF and CSV do without it.
    const QByteArray qif = cp1252(QStringLiteral("!Type:Bank\r\nD03/12/2026\r\nT-4.50\r\n^\r\n"));
    QVERIFY(QifReader::read(qif).ok());
    const QByteArray csv("Date;Montant\r\n03/12/2026;-4,50\r\n");
    QVERIFY(CsvReader::read(csv, CsvReader::guess(csv)).ok());
    QVERIFY(!mappedInThisProcess("/tirelyx_ofx.so"));
    // A statement that has no operation needs none of it either.
    QVERIFY(OfxReader::read(ofxSgml({})).ok());
    QVERIFY(!mappedInThisProcess("/tirelyx_ofx.so"));

    // Without the module an OFX statement is refused with why, and nothing else is read.
    const QByteArray ofx = ofxSgml(trn("20261203", "-45.10", "A001", "<NAME>CARREFOUR"));
    // The null second argument stands for a module that is not there. The same bytes are read with
    // success further down, so the refusal comes from the missing module and not from the
    // statement.
    const Statement refused = OfxReader::read(ofx, nullptr);
    QVERIFY(!refused.ok());
    QVERIFY(refused.lines.isEmpty());
    QVERIFY2(refused.error.contains(QStringLiteral("module de lecture OFX")) &&
                 refused.error.contains(QStringLiteral("tirelyx_ofx")),
             qPrintable(refused.error));
    QVERIFY(!mappedInThisProcess("/tirelyx_ofx.so"));

    // Without the second argument the reader finds the module by itself, and this is the first
    // read that needs it.
    const Statement st = OfxReader::read(ofx);
    QVERIFY2(st.ok(), qPrintable(st.error));
    QCOMPARE(st.lines.at(0).payee, QStringLiteral("CARREFOUR"));
    QVERIFY(mappedInThisProcess("/tirelyx_ofx.so"));
}

void TestStatementReaders::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // empty: refused
    QTest::newRow("decimal comma") << "-45,10"
                                   << "-45.10";
    QTest::newRow("decimal point") << "1500.00"
                                   << "1500.00";
    QTest::newRow("blank groups") << "1 234,56"
                                  << "1234.56";
    QTest::newRow("no-break space groups") << QString::fromUtf8("1\u00a0234,5") << "1234.50";
    // With two different marks, the last one holds the decimals and the other one groups: 1.234,56
    // and 1,234.56 are the same amount.
    QTest::newRow("point groups, comma decimals") << "1.234,56"
                                                  << "1234.56";
    QTest::newRow("comma groups, point decimals") << "-1,234.56"
                                                  << "-1234.56";
    // A single mark followed by exactly three digits is read as a group, so 1.234 is over a
    // thousand and not 1.23.
    QTest::newRow("thousands alone") << "1.234"
                                     << "1234.00";
    QTest::newRow("plus sign") << "+12"
                               << "12.00";
    QTest::newRow("euro sign") << QString::fromUtf8("12,50 €") << "12.50";
    // Parentheses are the accounting way to write a negative amount.
    QTest::newRow("parentheses") << "(7.25)"
                                 << "-7.25";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("sign alone") << "-"
                                << "";
    QTest::newRow("letters") << "douze"
                             << "";
    // Four digits after the mark fit neither decimals nor a group of three, so the text is refused
    // and not rounded.
    QTest::newRow("three decimals then more") << "1,2345"
                                              << "";
    // The same mark twice can only mean groups, and 2 and 3 are not groups of three digits.
    QTest::newRow("two points") << "1.2.3"
                                << "";
}

void TestStatementReaders::amounts()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    const std::optional<Amount> read = StatementText::readAmount(text);
    // A refusal becomes an empty string, so one column can hold both outcomes. An amount that was
    // read is compared in its formatted shape, with a point and two decimals.
    QCOMPARE(read ? read->format() : QString(), value);
}

void TestStatementReaders::fittedTexts()
{
    // What Windows-1252 holds stays; other letters lose their mark; the rest goes.
    QCOMPARE(StatementText::fitted(QString::fromUtf8("Œuvre été")), QString::fromUtf8("Œuvre été"));
    // ő and ź split into a plain letter and a mark, and the mark is dropped. Ł has no such split
    // in Unicode, so the whole letter goes, while ó exists in Windows-1252 and stays.
    QCOMPARE(StatementText::fitted(QString::fromUtf8("Erdős Łódź")),
             QString::fromUtf8("Erdos ódz"));
    // Once the cup is gone, the space and the tab around it shrink to one space, and the line end
    // is trimmed.
    QCOMPARE(StatementText::fitted(QString::fromUtf8("Café ☕\tbar\r\n")),
             QString::fromUtf8("Café bar"));
}

void TestStatementReaders::ofxSgmlFields()
{
    // The three transactions differ on purpose: a plain date with a decimal point, a time with a
    // zone and a decimal comma, and a credit.
    const Statement st = OfxReader::read(
        ofxSgml(trn("20261203", "-45.10", "A001", "<NAME>CARREFOUR MARKET<MEMO>CB 02/12") +
                trn("20261205120000[+1:CET]", "-120,00", "A002",
                    QString::fromUtf8("<CHECKNUM>1234567<NAME>Chèque été")) +
                trn("20261231", "1500.00", "A003", "<NAME>SALAIRE")));
    QVERIFY2(st.ok(), qPrintable(st.error));
    QCOMPARE(st.lines.size(), 3);
    const StatementLine &first = st.lines.at(0);
    QCOMPARE(first.date, QDate(2026, 12, 3));
    QCOMPARE(first.amount.format(), QStringLiteral("-45.10"));
    QCOMPARE(first.fitid, QStringLiteral("A001"));
    QCOMPARE(first.payee, QStringLiteral("CARREFOUR MARKET"));
    QCOMPARE(first.memo, QStringLiteral("CB 02/12"));
    // The line of the opening STMTTRN tag, counted from 1 with the OFX header included.
    QCOMPARE(first.fileLine, 16);
    const StatementLine &cheque = st.lines.at(1);
    QCOMPARE(cheque.date, QDate(2026, 12, 5)); // the day as the bank wrote it, whatever the zone
    QCOMPARE(cheque.amount.format(), QStringLiteral("-120.00"));
    QCOMPARE(cheque.cheque, QStringLiteral("1234567"));
    QCOMPARE(cheque.payee, QString::fromUtf8("Chèque été")); // the file's Windows-1252
    // This date lies after the DTEND of 20 December that the file announces: the operation is kept
    // all the same, with its own date.
    QCOMPARE(st.lines.at(2).date, QDate(2026, 12, 31));
}

void TestStatementReaders::ofxXml()
{
    // The XML kind closes its value tags and says UTF-8 in its first line. Line ends are LF alone
    // here, against CR LF in the SGML sample.
    const QByteArray xml =
        QString::fromUtf8(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
            "NEWFILEUID=\"NONE\"?>\n<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>0</TRNUID>"
            "<STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n<STMTRS><CURDEF>EUR</CURDEF>"
            "<BANKACCTFROM><BANKID>1</BANKID><ACCTID>2</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE>"
            "</BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20261201</DTSTART><DTEND>20261220</DTEND>\n"
            "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20261203</DTPOSTED><TRNAMT>-4.50</TRNAMT>"
            "<FITID>X1</FITID><NAME>Café été</NAME><MEMO>Paris</MEMO></STMTTRN>\n"
            "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n")
            .toUtf8();
    const Statement st = OfxReader::read(xml);
    QVERIFY2(st.ok(), qPrintable(st.error));
    QCOMPARE(st.lines.size(), 1);
    // Read as Windows-1252, the two bytes of each é would come out as two characters, so this also
    // checks that the file's own encoding is used.
    QCOMPARE(st.lines.at(0).payee, QString::fromUtf8("Café été"));
    QCOMPARE(st.lines.at(0).memo, QStringLiteral("Paris"));
    QCOMPARE(st.lines.at(0).amount.format(), QStringLiteral("-4.50"));
}

// The lines follow from ofxSgml: 16 for a fault in the first transaction, 18 for one in the
// second.
void TestStatementReaders::ofxRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("why");
    const QString good = trn("20261203", "-45.10", "A1");
    QTest::newRow("a CSV named .ofx")
        << QByteArray("Date;Montant\r\n03/12/2026;-4,50\r\n") << 1 << "n'est pas un relevé OFX";
    QTest::newRow("binary garbage")
        << QByteArray("OFXHEADER:100\r\n\x01\x02\0\xff", 20) << 2 << "n'est pas un texte";
    QByteArray cut = ofxSgml(good + good);
    cut.truncate(cut.indexOf("</BANKTRANLIST>"));
    QTest::newRow("truncated") << cut << 19 << "tronqué";
    // Month 13 and day 45. The good transaction before it does not save the file, as one bad
    // operation refuses the statement.
    QTest::newRow("impossible date") << ofxSgml(good + trn("20261345", "-1.00", "A2")) << 18
                                     << QString::fromUtf8("date impossible « 20261345 »");
    QTest::newRow("empty amount") << ofxSgml(good + trn("20261204", "", "A2")) << 18
                                  << "montant vide";
    QTest::newRow("unreadable amount")
        << ofxSgml(trn("20261204", "abc", "A2")) << 16 << "montant illisible";
}

void TestStatementReaders::ofxRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, why);
    const Statement st = OfxReader::read(bytes);
    QVERIFY(!st.ok());
    QVERIFY(st.lines.isEmpty() || st.errorLine > 0);
    QCOMPARE(st.errorLine, line);
    // The number is checked twice, as the errorLine field and inside the message, so the two
    // cannot drift apart.
    QVERIFY2(st.error.contains(QStringLiteral("ligne %1").arg(line)), qPrintable(st.error));
    QVERIFY2(st.error.contains(why), qPrintable(st.error));
}

void TestStatementReaders::qifFields()
{
    const QByteArray qif = cp1252(QString::fromUtf8(
        "!Option:AutoSwitch\r\n!Account\r\nNCompte\r\nTBank\r\n^\r\n!Clear:AutoSwitch\r\n"
        "!Type:Invst\r\nD01/12/2026\r\nNBuy\r\nT100.00\r\n^\r\n"
        "!Type:Bank\r\nD03/12'26\r\nT-45,10\r\nPCarrefour été\r\nMCB 02/12\r\nN1234\r\n"
        "LCourses\r\nC*\r\n^\r\nD15/12/2026\r\nU1,500.00\r\nT1,500.00\r\nPSalaire\r\n^\r\n"
        "!Type:CCard\r\nD20/12/2026\r\nT-9.99\r\nPAbonnement\r\n^\r\n"));
    const Statement st = QifReader::read(qif);
    QVERIFY2(st.ok(), qPrintable(st.error));
    QCOMPARE(st.lines.size(), 3); // the investment section is passed over
    const StatementLine &first = st.lines.at(0);
    // The apostrophe stands before a two-digit year, so '26 is 2026. By itself 03/12 could be 12
    // March; the later dates of 15 and 20 December settle the order for the whole file.
    QCOMPARE(first.date, QDate(2026, 12, 3));
    QCOMPARE(first.amount.format(), QStringLiteral("-45.10"));
    QCOMPARE(first.payee, QString::fromUtf8("Carrefour été"));
    QCOMPARE(first.memo, QStringLiteral("CB 02/12"));
    QCOMPARE(first.cheque, QStringLiteral("1234"));
    QCOMPARE(first.category, QStringLiteral("Courses"));
    // The cleared sign C* of the file becomes the mark P.
    QCOMPARE(first.mark, QStringLiteral("P"));
    QCOMPARE(first.fileLine, 13);
    QCOMPARE(st.lines.at(1).amount.format(), QStringLiteral("1500.00"));
    QCOMPARE(st.lines.at(2).payee, QStringLiteral("Abonnement"));
    QVERIFY(!st.ambiguousDates); // 15 and 20 can only be days
}

void TestStatementReaders::qifDateOrder_data()
{
    QTest::addColumn<QString>("dates");
    // The value -1 lies outside the enum, so a plain int column can also say that no order was
    // given.
    QTest::addColumn<int>("order"); // -1: nothing chosen
    QTest::addColumn<QDate>("first");
    QTest::addColumn<bool>("ambiguous");
    // The 25 cannot be a month, so it settles the order of the first date too: 03/04 is 3 April.
    QTest::newRow("day first told by a day")
        << "03/04/2026 25/04/2026" << -1 << QDate(2026, 4, 3) << false;
    // The same 3 April, written the other way round: here 25 stands second, so the first number is
    // the month.
    QTest::newRow("month first told by a day")
        << "04/03/2026 04/25/2026" << -1 << QDate(2026, 4, 3) << false;
    QTest::newRow("ambiguous, day first by default")
        << "03/04/2026 05/06/2026" << -1 << QDate(2026, 4, 3) << true;
    // The choice turns 03/04 into 4 March. The flag stays true, because it tells what the file
    // leaves open and not whether an order was chosen.
    QTest::newRow("ambiguous, month first chosen")
        << "03/04/2026 05/06/2026" << int(StatementText::DateOrder::MonthFirst) << QDate(2026, 3, 4)
        << true;
}

void TestStatementReaders::qifDateOrder()
{
    QFETCH(QString, dates);
    QFETCH(int, order);
    QFETCH(QDate, first);
    QFETCH(bool, ambiguous);
    QString qif = QStringLiteral("!Type:Bank\n");
    // A date, an amount and the closing ^ are enough for an operation.
    for (const QString &d : dates.split(u' '))
        qif += QStringLiteral("D%1\nT-1.00\n^\n").arg(d);
    const Statement st = QifReader::read(
        qif.toLatin1(), order < 0 ? std::nullopt : std::optional(StatementText::DateOrder(order)));
    QVERIFY2(st.ok(), qPrintable(st.error));
    QCOMPARE(st.lines.at(0).date, first);
    QCOMPARE(st.ambiguousDates, ambiguous);
}

void TestStatementReaders::qifRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("why");
    QTest::newRow("an OFX named .qif")
        << QByteArray("OFXHEADER:100\r\nDATA:OFXSGML\r\n") << 1 << "n'est pas un relevé QIF";
    QTest::newRow("no bank section")
        << QByteArray("!Type:Invst\nD01/12/2026\nT1\n^\n") << 1 << "aucune section bancaire";
    QTest::newRow("truncated") << QByteArray("!Type:Bank\nD01/12/2026\nT-1\n^\nD02/12/2026\n") << 5
                               << "tronqué";
    QTest::newRow("impossible date")
        << QByteArray("!Type:Bank\nD01/12/2026\nT-1\n^\nD32/12/2026\nT-2\n^\n") << 5
        << QString::fromUtf8("date impossible « 32/12/2026 »");
    QTest::newRow("empty amount") << QByteArray("!Type:Bank\nD01/12/2026\nT\nPx\n^\n") << 3
                                  << "montant vide";
    QTest::newRow("no amount") << QByteArray("!Type:Bank\nD01/12/2026\nPx\n^\n") << 2
                               << "montant vide";
    QTest::newRow("orders mixed") << QByteArray(
                                         "!Type:Bank\nD25/12/2026\nT-1\n^\nD12/25/2026\nT-1\n^\n")
                                  << 5 << QString::fromUtf8("mêlent");
    QTest::newRow("binary garbage")
        << QByteArray("!Type:Bank\nD\0\x01", 15) << 2 << "n'est pas un texte";
}

void TestStatementReaders::qifRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, why);
    const Statement st = QifReader::read(bytes);
    QVERIFY(!st.ok());
    QCOMPARE(st.errorLine, line);
    QVERIFY2(st.error.contains(QStringLiteral("ligne %1").arg(line)), qPrintable(st.error));
    QVERIFY2(st.error.contains(why), qPrintable(st.error));
}

void TestStatementReaders::csvDebitCreditColumns()
{
    // As a French bank writes it: Windows-1252, ";", decimal comma, quotes around a field
    // holding the separator, a debit written with its sign.
    const QByteArray csv =
        cp1252(QString::fromUtf8("Date opération;Date valeur;Libellé;Débit;Crédit\r\n"
                                 "03/12/2026;04/12/2026;\"PRLV; EDF été\";-45,10;\r\n"
                                 "\r\n"
                                 "05/12/2026;05/12/2026;VIR SALAIRE;;1 500,00\r\n"
                                 "06/12/2026;06/12/2026;\"CHQ \"\"1234\"\"\";120,00;\r\n"));
    // The layout is guessed from the file and then handed to read, as two separate steps, so the
    // columns can be checked before a line is read.
    const CsvLayout layout = CsvReader::guess(csv);
    QCOMPARE(layout.separator, QChar(u';'));
    // Two headings start with "Date"; the first of them, the day of the operation, is the one
    // taken.
    QCOMPARE(layout.date, 0);
    QCOMPARE(layout.label, 2);
    QCOMPARE(layout.debit, 3);
    QCOMPARE(layout.credit, 4);
    // -1 says the file has no such column: the amounts come from the debit and credit columns.
    QCOMPARE(layout.amount, -1);
    const Statement st = CsvReader::read(csv, layout);
    QVERIFY2(st.ok(), qPrintable(st.error));
    QCOMPARE(st.lines.size(), 3);
    // The semicolon inside the quotes belongs to the text. Split there, the amount would be looked
    // for in the wrong column.
    QCOMPARE(st.lines.at(0).payee, QString::fromUtf8("PRLV; EDF été"));
    // The debit column already holds a minus sign here, which must not be turned round: -45,10
    // stays negative, just as the unsigned 120,00 below becomes negative.
    QCOMPARE(st.lines.at(0).amount.format(), QStringLiteral("-45.10"));
    QCOMPARE(st.lines.at(1).amount.format(), QStringLiteral("1500.00"));
    QCOMPARE(st.lines.at(1).fileLine, 4);
    // Inside a quoted field, two quotes stand for one.
    QCOMPARE(st.lines.at(2).payee, QStringLiteral("CHQ \"1234\""));
    QCOMPARE(st.lines.at(2).amount.format(), QStringLiteral("-120.00")); // a debit, unsigned
}

void TestStatementReaders::csvSignedAmountUtf8()
{
    // The byte order mark stands right before "Date". Kept as part of the heading, it would stop
    // the date column from being recognised.
    const QByteArray csv =
        QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Date,Description,Montant,Information\n"
                                                       "2026-12-03,Café,\"-4,50\",comptoir\n"
                                                       "2026-12-04,Remboursement,12.00,\n")
                                         .toUtf8();
    const CsvLayout layout = CsvReader::guess(csv);
    // The comma is both separator and decimal mark in this file, and the quotes around -4,50 are
    // what keep that amount in one field.
    QCOMPARE(layout.separator, QChar(u','));
    QCOMPARE(layout.amount, 2);
    QCOMPARE(layout.memo, 3);
    const Statement st = CsvReader::read(csv, layout);
    QVERIFY2(st.ok(), qPrintable(st.error));
    QCOMPARE(st.lines.at(0).payee, QString::fromUtf8("Café"));
    // A date that starts with the year, read without a day or month order having to be told.
    QCOMPARE(st.lines.at(0).date, QDate(2026, 12, 3));
    QCOMPARE(st.lines.at(0).amount.format(), QStringLiteral("-4.50"));
    QCOMPARE(st.lines.at(0).memo, QStringLiteral("comptoir"));
    // A decimal point is accepted in the same column as the decimal comma above: amounts are read
    // one by one.
    QCOMPARE(st.lines.at(1).amount.format(), QStringLiteral("12.00"));
}

void TestStatementReaders::csvLayoutText()
{
    CsvLayout l;
    // A tab as separator and an order other than day first check that neither is lost in the text
    // form. The columns differ from one another, so two swapped in the text would show up.
    l.separator = u'\t';
    l.date = 1;
    l.amount = 4;
    l.memo = 7;
    l.order = StatementText::DateOrder::MonthFirst;
    QCOMPARE(CsvLayout::fromText(l.toText()), std::optional(l));
    // Text that does not hold a full layout gives an empty optional, not a layout filled in part:
    // one has too few fields, the other a letter among the column numbers.
    QVERIFY(!CsvLayout::fromText(QStringLiteral("x|1|2")));
    QVERIFY(!CsvLayout::fromText(QStringLiteral(";|a|2|3|4|5|6|7|8|9|jm")));
}

void TestStatementReaders::csvRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("why");
    const QByteArray head = "Date;Libelle;Montant\r\n";
    QTest::newRow("impossible date") << head + "03/12/2026;a;-1,00\r\n31/02/2026;b;-2,00\r\n"
                                     << 3 << "date impossible";
    QTest::newRow("empty amount") << head + "03/12/2026;a;\r\n" << 2 << "montant vide";
    QTest::newRow("unreadable amount") << head + "03/12/2026;a;12,5,0\r\n"
                                       << 2 << "montant illisible";
    // The row ends before the third column, where the heading puts the amount.
    QTest::newRow("missing columns") << head + "03/12/2026;a\r\n" << 2 << "colonnes";
    QTest::newRow("truncated in a quote") << head + "03/12/2026;\"a;-1,00\r\n" << 2 << "guillemet";
    QTest::newRow("binary garbage")
        << head + QByteArray("\x89PNG\0\0", 6) << 2 << "n'est pas un texte";
    QByteArray many = head;
    for (int i = 0; i < 60000; ++i)
        many += "03/12/2026;a;-1,00\r\n";
    QTest::newRow("60,000 lines") << many << 50002 << "plus de 50000";
    QTest::newRow("no date column") << QByteArray("A;B\r\nx;y\r\n") << 1 << "colonne des dates";
}

void TestStatementReaders::csvRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, why);
    // The guess runs on the bad bytes as well, so it must return a layout for garbage too; the
    // refusal and its line come from read.
    const Statement st = CsvReader::read(bytes, CsvReader::guess(bytes));
    QVERIFY(!st.ok());
    QCOMPARE(st.errorLine, line);
    QVERIFY2(st.error.contains(QStringLiteral("ligne %1").arg(line)), qPrintable(st.error));
    QVERIFY2(st.error.contains(why), qPrintable(st.error));
}

QTEST_GUILESS_MAIN(TestStatementReaders)
#include "tst_statementreaders.moc"
