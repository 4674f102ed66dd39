// A bank statement of 10,000 operations, 2,000 of them already in the sheet, imported into an
// account of 100,000 lines: from the file chosen to the sheet written (read, matched, previewed,
// written in one gesture), against the same book writing the sheet alone, run in turn. Then a
// step of the search bar over that sheet. Prints each target with its verdict in the
// benchmarks' shared table (Median.h): the import within 1 s and within 3x the write alone, a
// search step within 20 ms (absolute limits stand in the baseline column).

#include "Median.h"
#include "SampleSheet.h"
#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"
#include "ledger/Sheet.h"
#include "ui/main/FrmGene.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

const QString Account = QStringLiteral("Courant");
constexpr qsizetype SheetLines = 100000;
constexpr int StatementLines = 10000;
constexpr int AlreadyThere = 2000;

struct Op
{
    QDate date;
    QString amount; // signed, "-12.34"
    QString name;
};

// The statement: operations after the sheet's last day, and among them some lines the sheet
// already holds (its last ones, as a statement overlapping the last one would).
QList<Op> statement(const QStringList &sheet)
{
    QList<Op> ops;
    for (int i = 0; i < AlreadyThere; ++i) {
        const LedgerLine l = LedgerLine::read(sheet.at(sheet.size() - AlreadyThere + i));
        const Amount signedAmount = l.creditValue() - l.debitValue();
        ops.append({*DateText::parse(l.date), signedAmount.format(), l.label});
    }
    const QDate start = ops.last().date.addDays(10);
    for (int i = ops.size(); i < StatementLines; ++i)
        ops.append({start.addDays(i / 30),
                    (i % 7 ? QStringLiteral("-%1.%2") : QStringLiteral("%1.%2"))
                        .arg(5 + i % 300)
                        .arg(i % 100, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Opération %1").arg(i % 400)});
    return ops;
}

QByteArray ofx(const QList<Op> &ops)
{
    QString t = QStringLiteral(
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
        "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n"
        "<BANKMSGSRSV1><STMTTRNRS><TRNUID>0<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
        "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>1<BRANCHID>2<ACCTID>3<ACCTTYPE>CHECKING"
        "</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20000101<DTEND>20991231\r\n");
    int k = 0;
    for (const Op &o : ops)
        t += QStringLiteral("<STMTTRN><TRNTYPE>OTHER<DTPOSTED>%1<TRNAMT>%2<FITID>B%3<NAME>%4"
                            "<MEMO>CB\r\n</STMTTRN>\r\n")
                 .arg(o.date.toString(QStringLiteral("yyyyMMdd")), o.amount)
                 .arg(k++)
                 .arg(o.name);
    t += QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n");
    return TextFile::encode(t);
}

QByteArray csv(const QList<Op> &ops)
{
    QString t = QStringLiteral("Date;Libellé;Débit;Crédit\r\n");
    for (const Op &o : ops) {
        QString a = o.amount;
        a.replace(u'.', u',');
        const bool debit = a.startsWith(u'-');
        t += QStringLiteral("%1;%2;%3;%4\r\n")
                 .arg(o.date.toString(QStringLiteral("dd/MM/yyyy")), o.name, debit ? a : QString(),
                      debit ? QString() : a);
    }
    return TextFile::encode(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const AppDir dir(temp.path() + QStringLiteral("/data"));
    QDir().mkpath(dir.root());
    const QStringList lines = SampleSheet::inDateOrder(SheetLines);
    if (!SampleSheet::layOut(dir, Account, lines))
        qFatal("cannot lay out the sample folder");
    const Sheet original = Sheet::fromLines(lines);
    const QList<Op> ops = statement(lines);
    const QString ofxPath = temp.path() + QStringLiteral("/releve.ofx");
    const QString csvPath = temp.path() + QStringLiteral("/releve.csv");
    {
        QFile f(ofxPath);
        f.open(QIODevice::WriteOnly);
        f.write(ofx(ops));
        QFile g(csvPath);
        g.open(QIODevice::WriteOnly);
        g.write(csv(ops));
    }

    FakeServices fakes;
    Settings settings;
    Book book(dir, settings);
    FrmGene gene(book, fakes.services());
    book.setAccount(Account);
    auto fresh = [&] {
        // Each run starts from the sample sheet, no ids remembered.
        if (!SheetFile::write(dir, Account, original))
            qFatal("cannot lay the sheet out again");
        QFile::remove(dir.path(DataFiles::options()));
        gene.cliqueConte();
        gene.mnuChronoChecked = false;
        fakes.dialogs.answer({Dialogs::Answer::No}); // the new labels, once
    };
    bool ok = true;
    reportHeading();
    for (const auto &[name, path] :
         {std::pair{"import_ofx", ofxPath}, std::pair{"import_csv", csvPath}}) {
        const PairedMedians m = pairedMedianMs(
            5, fresh,
            [&, path = path] {
                if (!gene.import.openFile(path) || !gene.import.importer())
                    qFatal("the import did not go through");
            },
            [&] {
                fresh();
                fakes.dialogs.answers.clear();
                gene.entry.fieldEdited(EntryPanel::Debit, QStringLiteral("1"));
                book.appendOperation(LedgerLine::read(lines.last()));
            },
            [&] {
                if (!book.saveSheet())
                    qFatal("the sheet could not be written");
            });
        if (book.sheet().size() != SheetLines + 1)
            qFatal("the baseline sheet is not the expected one");
        const std::string limit = std::string(name) + " (limit)";
        ok &= reportAgainst(limit.c_str(), StatementLines, m.first, 1000.0, 1.0);
        ok &= reportAgainst(name, StatementLines, m.first, m.second, 3.0);
    }
    // The import's own check: 8,000 lines written, the 2,000 already there left alone.
    fresh();
    gene.import.openFile(ofxPath);
    const qsizetype present = gene.import.presentCount();
    gene.import.importer();
    if (present != AlreadyThere ||
        book.sheet().size() != SheetLines + StatementLines - AlreadyThere)
        qFatal("the import found %lld lines present and left %lld lines", qlonglong(present),
               qlonglong(book.sheet().size()));

    // A search step over the 108,000 lines for a text no line holds: the whole sheet scanned
    // round the end, the slowest a step can be; and the bar opened, which makes its buffer.
    const double opening = medianMs(
        5,
        [&] {
            gene.search.close();
            book.appendOperation(LedgerLine::read(lines.last()));
        },
        [&] { gene.search.open(); });
    gene.search.setText(QStringLiteral("introuvable"));
    const double step = medianMs(
        21, [&] { gene.selectLine(book.sheet().size() / 2); }, [&] { gene.search.next(); });
    if (gene.search.status != SearchBar::notFound())
        qFatal("the search found a text no line holds");
    // The opening makes the bar's buffer once; beside the step's bound, with no target.
    reportBeside("search_open", qlonglong(book.sheet().size()), opening, 20.0);
    ok &= reportAgainst("search_step", qlonglong(book.sheet().size()), step, 20.0, 1.0);
    return ok ? 0 : 1;
}
