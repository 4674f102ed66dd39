// The import of a bank statement into the open account: the preview and its marks, the lines
// written as the entry writes them, all or nothing, undone whole; then the export and the
// search bar of the main window.
#include "core/DataFiles.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"
#include "support/EntryFixture.h"
#include "ui/bankimport/FrmImport.h"

#include <QDirIterator>
#include <QTest>

using Answer = Dialogs::Answer;

namespace {

// An operation of a statement, kept as the text the files carry; an empty cheque means the bank
// gives none.
struct Op
{
    QDate date;
    QString amount; // signed, as the bank writes it
    QString name;
    QString fitid;
    QString cheque;
};

// Gives operations on consecutive days from 1 November 2026. Indexes 3, 7, 11 and so on are
// credits of 100 + i with .25, the others debits of 10 + i with .10: index 0 is -10.10 and index 3
// is 103.25. For the counts used here no two amounts are equal, which matters where an operation
// is recognised by amount and date. Indexes divisible by 5 have a cheque number, 1000 + i.
QList<Op> operations(int count)
{
    QList<Op> ops;
    for (int i = 0; i < count; ++i)
        ops.append({QDate(2026, 11, 1).addDays(i),
                    i % 4 == 3 ? QStringLiteral("%1.25").arg(100 + i)
                               : QStringLiteral("-%1.10").arg(10 + i),
                    QStringLiteral("Opération n° %1 été").arg(i + 1), QStringLiteral("F%1").arg(i),
                    i % 5 == 0 ? QString::number(1000 + i) : QString()});
    return ops;
}

// Builds an OFX statement in its SGML form, where single values have no closing tag. The part
// before the first operation takes 14 lines and an operation takes two; the line number expected
// in badFile_data() rests on this layout.
QByteArray ofx(const QList<Op> &ops)
{
    QString t = QStringLiteral(
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
        "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n"
        "<BANKMSGSRSV1><STMTTRNRS><TRNUID>0<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
        "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>1<BRANCHID>2<ACCTID>3<ACCTTYPE>CHECKING"
        "</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20261101<DTEND>20261231\r\n");
    for (const Op &o : ops) {
        t += QStringLiteral("<STMTTRN><TRNTYPE>OTHER<DTPOSTED>%1<TRNAMT>%2<FITID>%3")
                 .arg(o.date.toString(QStringLiteral("yyyyMMdd")), o.amount, o.fitid);
        if (!o.cheque.isEmpty())
            t += QStringLiteral("<CHECKNUM>") + o.cheque;
        t += QStringLiteral("<NAME>%1<MEMO>Carte %2\r\n</STMTTRN>\r\n").arg(o.name, o.fitid);
    }
    t += QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n");
    return TextFile::encode(t);
}

// A French bank's CSV: ";", decimal comma, debit and credit columns, Windows-1252.
QByteArray frenchCsv(const QList<Op> &ops)
{
    QString t = QStringLiteral("Date;Libellé;Débit euros;Crédit euros\r\n");
    for (const Op &o : ops) {
        QString a = o.amount;
        a.replace(u'.', u',');
        // A debit keeps its minus sign although it has a column of its own: -10.10 becomes -10,10
        // and the credit cell stays empty. Cheque numbers and ids are not written, so the import
        // has only dates, labels and amounts to go by.
        const bool debit = a.startsWith(u'-');
        t += QStringLiteral("%1;\"%2\";%3;%4\r\n")
                 .arg(o.date.toString(QStringLiteral("dd/MM/yyyy")), o.name, debit ? a : QString(),
                      debit ? QString() : a);
    }
    return TextFile::encode(t);
}

// Every data file with its bytes, the program's lock and journal aside.
QMap<QString, QByteArray> files(const TestFolder &folder)
{
    // Names are relative to the folder and map to whole contents, so comparing two snapshots finds
    // added and removed files as well as changed ones.
    QMap<QString, QByteArray> all;
    // Hidden files are listed too, or a stray dot file left behind would go unseen.
    QDirIterator it(folder.temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(folder.temp.path().size() + 1);
        if (name != u".tirelyx.lock" && !name.startsWith(u".tirelyx-plan"))
            all.insert(name, folder.readBytes(name));
    }
    return all;
}

// Types an operation in the entry panel and saves it, as a user would.
void type(EntryPanel &entry, const Op &o)
{
    // A new label raises a question, so the caller queues the answer first. The fields must be
    // filled before commandSave(), which writes the line.
    entry.fieldEdited(EntryPanel::Date, o.date.toString(QStringLiteral("dd/MM/yyyy")));
    entry.fieldEdited(EntryPanel::Cheque, o.cheque);
    entry.comboEdited(EntryPanel::LabelCombo, o.name);
    entry.fieldEdited(EntryPanel::Info, QStringLiteral("Carte ") + o.fitid);
    // The sign chooses the field and the field takes the size: -12.10 is typed as 12.10 under
    // debit.
    QString size = o.amount;
    size.remove(u'-');
    entry.fieldEdited(o.amount.startsWith(u'-') ? EntryPanel::Debit : EntryPanel::Credit, size);
    entry.commandSave();
}

// The first line of the sheet in an ImportFixture. Later balances count from its 1000.00, and
// being consolidated it drops out of the view of outstanding operations.
QStringList opening()
{
    LedgerLine l;
    l.date = QStringLiteral("01/10/2026");
    l.cheque = QStringLiteral("Aucun");
    l.label = QStringLiteral("Report");
    l.debit = QStringLiteral("0.00");
    l.credit = QStringLiteral("1000.00");
    l.mark = QStringLiteral("E");
    l.balance = QStringLiteral("1000.00");
    l.info = QStringLiteral("Ouverture du compte");
    l.category = QStringLiteral("Divers");
    return {l.compose()};
}

const QStringList Opening = opening();

struct ImportFixture : EntryFixture
{
    ImportFixture() : EntryFixture(Opening) {}
    FrmImport &import() { return gene->import; }
    QString write(const QString &name, const QByteArray &bytes)
    {
        // Statements lie outside the data folder, so files() does not count them.
        const QString path = outsidePath(name);
        TestFolder::writeAt(path, bytes);
        return path;
    }
    // Through the menu and the chooser.
    bool choose(const QString &path)
    {
        // Queued first, because the chooser takes its answer from this list while the command
        // runs. The result is false when the file is refused.
        fakes.dialogs.files.append(path);
        return run(QStringLiteral("MnuImporter"));
    }
};

} // namespace

class TestFrmImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAsTypedByHand_data();
    void linesAsTypedByHand();
    void twiceAddsNothing();
    void overlappingStatements();
    void undoneWhole();
    void allOrNothing();
    void badFile_data();
    void badFile();
    void annulerWritesNothing();
    void csvColumnsRemembered();
    void exportCsvOfTheSortedView();
    void exportRefusesTheDataFolder();
    void search();
};

void TestFrmImport::linesAsTypedByHand_data()
{
    QTest::addColumn<bool>("csv");
    QTest::newRow("OFX") << false;
    QTest::newRow("French CSV") << true;
}

void TestFrmImport::linesAsTypedByHand()
{
    QFETCH(bool, csv);
    const QList<Op> ops = operations(20);
    // The sheet holds 5 of them, typed a day or two before the bank booked them.
    ImportFixture f;
    // The date moves back by i % 3 days: index 2 goes from 03/11 to 01/11, while index 9 stays on
    // its own day. The import has to recognise the operation across that gap, and from the CSV it
    // has no bank id to help.
    for (int i : {2, 5, 9, 14, 17}) {
        Op early = ops.at(i);
        early.date = early.date.addDays(-(i % 3));
        // Answering No keeps the label out of the lists; the account typed by hand below gets the
        // same answer, so the label files can be compared.
        f.fakes.dialogs.answer({Answer::No});
        type(f.entry(), early);
    }
    const QByteArray bytes = csv ? frenchCsv(ops) : ofx(ops);
    QVERIFY(f.choose(f.write(csv ? "releve.csv" : "releve.ofx", bytes)));
    FrmImport &im = f.import();
    QVERIFY(im.visible);
    QCOMPARE(im.rows.size(), 20);
    QCOMPARE(im.presentCount(), 5);
    QCOMPARE(im.tickedCount(), 15);
    for (int i : {2, 5, 9, 14, 17})
        QVERIFY(!im.rows.at(i).ticked);
    QCOMPARE(im.summary(), QStringLiteral("20 opération(s), 5 déjà présente(s), 15 à importer"));
    const QStringList before = f.file();
    // One question for the whole statement's new labels.
    f.fakes.dialogs.answer({Answer::Yes});
    QVERIFY(im.importer());
    QVERIFY(!im.visible);
    QCOMPARE(f.fakes.dialogs.last()->text,
             QStringLiteral(" Voulez-vous ajouter les 15 libellé(s) nouveaux de ce relevé à vos "
                            "listes ?"));

    // The same 15 typed by hand in another account give the same bytes.
    ImportFixture byHand;
    for (int i : {2, 5, 9, 14, 17}) {
        Op early = ops.at(i);
        early.date = early.date.addDays(-(i % 3));
        byHand.fakes.dialogs.answer({Answer::No});
        type(byHand.entry(), early);
    }
    // Statement order, after the five early lines, because the order decides the balances. New
    // labels are accepted one at a time here and with a single answer in the import, yet the label
    // files must be equal.
    for (int i = 0; i < 20; ++i)
        if (!QList<int>{2, 5, 9, 14, 17}.contains(i)) {
            Op o = ops.at(i);
            // The CSV carries neither cheque nor id, so the typed line must have none either.
            // type() is not used, as it would leave "Carte " in the information.
            if (csv) {
                o.cheque.clear();
                o.fitid.clear();
            }
            byHand.fakes.dialogs.answer({Answer::Yes});
            QString info = csv ? QString() : QStringLiteral("Carte ") + o.fitid;
            byHand.entry().fieldEdited(EntryPanel::Date,
                                       o.date.toString(QStringLiteral("dd/MM/yyyy")));
            byHand.entry().fieldEdited(EntryPanel::Cheque, o.cheque);
            byHand.entry().comboEdited(EntryPanel::LabelCombo, o.name);
            byHand.entry().fieldEdited(EntryPanel::Info, info);
            QString size = o.amount;
            size.remove(u'-');
            byHand.entry().fieldEdited(
                o.amount.startsWith(u'-') ? EntryPanel::Debit : EntryPanel::Credit, size);
            byHand.entry().commandSave();
        }
    QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/A.dth")),
             byHand.folder.readBytes(QStringLiteral("Dth/A.dth")));
    QCOMPARE(f.folder.readBytes(QStringLiteral("Cfdat/Libell.dat")),
             byHand.folder.readBytes(QStringLiteral("Cfdat/Libell.dat")));
    QCOMPARE(f.file().size(), before.size() + 15);
    QCOMPARE(f.gene->selectedLine, f.book.sheet().size() - 1);
    QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
}

void TestFrmImport::twiceAddsNothing()
{
    ImportFixture f;
    const QString path = f.write("twice.ofx", ofx(operations(20)));
    // The answer waits until importer() asks about the new labels; choosing the file only opens
    // the preview.
    f.fakes.dialogs.answer({Answer::No});
    QVERIFY(f.choose(path));
    QVERIFY(f.import().importer());
    const QMap<QString, QByteArray> after = files(f.folder);
    QVERIFY(f.choose(path));
    QCOMPARE(f.import().presentCount(), 20);
    QCOMPARE(f.import().tickedCount(), 0);
    QVERIFY(!f.import().canImport());
    // With nothing ticked, importer() returns false and no data file changes.
    QVERIFY(!f.import().importer());
    QCOMPARE(files(f.folder), after);
    // A line marked stays offered: ticked, it is written.
    f.import().setTicked(0, true);
    f.fakes.dialogs.answer({Answer::No});
    QVERIFY(f.import().importer());
    // The opening line, the 20 of the first import and the one written again: the mark warns but
    // does not forbid.
    QCOMPARE(f.file().size(), 1 + 20 + 1);
}

void TestFrmImport::overlappingStatements()
{
    // Without bank ids (CSV), the second statement's first five operations are recognised in
    // the sheet by their amounts and dates.
    ImportFixture f;
    const QList<Op> ops = operations(15);
    f.fakes.dialogs.answer({Answer::No});
    // Indexes 0 to 9 here and 5 to 14 below share 5 to 9, hence five already present and five more
    // to write.
    QVERIFY(f.choose(f.write("novembre.csv", frenchCsv(ops.mid(0, 10)))));
    QVERIFY(f.import().importer());
    QVERIFY(f.choose(f.write("decembre.csv", frenchCsv(ops.mid(5, 10)))));
    QCOMPARE(f.import().presentCount(), 5);
    f.fakes.dialogs.answer({Answer::No});
    QVERIFY(f.import().importer());
    QCOMPARE(f.file().size(), 1 + 15);
    for (int i = 0; i < 15; ++i)
        QCOMPARE(f.book.sheet().fields(i + 1).label, ops.at(i).name.left(22));
}

void TestFrmImport::undoneWhole()
{
    ImportFixture f;
    const QMap<QString, QByteArray> before = files(f.folder);
    f.fakes.dialogs.answer({Answer::Yes});
    QVERIFY(f.choose(f.write("undo.ofx", ofx(operations(20)))));
    QVERIFY(f.import().importer());
    const QMap<QString, QByteArray> after = files(f.folder);
    QVERIFY(after.contains(DataFiles::options())); // the ids remembered
    QCOMPARE(f.gene->commands().find(QStringLiteral("MnuAnnuler"))->captionNow(),
             QStringLiteral("Annuler : import du relevé undo.ofx"));
    // One undo brings back the sheet, the lists and the options file together; the window is then
    // checked against the disk, and the label list in memory.
    QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
    QCOMPARE(files(f.folder), before);
    QCOMPARE(f.lines(), f.file());
    QVERIFY(!f.book.labels().contains(QStringLiteral("Opération n° 1 été")));
    // The ids went with it: the statement is new again.
    QVERIFY(f.choose(f.outsidePath(QStringLiteral("undo.ofx"))));
    QCOMPARE(f.import().presentCount(), 0);
    // Closes the preview without writing, so redo starts from the undone state.
    f.import().annuler();
    QVERIFY(f.run(QStringLiteral("MnuRetablir")));
    QCOMPARE(files(f.folder), after);
}

void TestFrmImport::allOrNothing()
{
    // The options file, written last, cannot be written: the sheet and the lists written
    // before it are put back.
    ImportFixture f;
    // The file must exist before the import for its read-only state to refuse the write.
    f.folder.writeLines(DataFiles::options(), {QStringLiteral("FenetrePrincipale=")});
    const QMap<QString, QByteArray> before = files(f.folder);
    QVERIFY(f.choose(f.write("refused.ofx", ofx(operations(3)))));
    const QString options = f.folder.path(DataFiles::options());
    QFile::setPermissions(options, QFileDevice::ReadOwner);
    // Yes makes the new labels part of what is written, and so of what has to be put back.
    f.fakes.dialogs.answer({Answer::Yes});
    QVERIFY(!f.import().importer());
    QFile::setPermissions(options, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(files(f.folder), before);
    // Memory is checked as well as the disk: lines, labels and history must be as if the import
    // had not begun.
    QCOMPARE(f.lines(), Opening);
    QVERIFY(!f.book.labels().contains(QStringLiteral("Opération n° 1 été")));
    QVERIFY(f.fakes.dialogs.last()->text.contains(QStringLiteral("n'a pas été importé")));
    QVERIFY(!f.book.history().canUndo());
}

void TestFrmImport::badFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    QByteArray cut = ofx(operations(4));
    cut.truncate(cut.indexOf("</BANKTRANLIST>") - 20);
    QTest::newRow("truncated OFX") << "cut.ofx" << cut << "ligne 21";
    QTest::newRow("a picture named .qif") << "image.qif" << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                                          << "ligne 3 : ce fichier n'est pas un texte";
    QTest::newRow("impossible QIF date")
        << "date.qif" << QByteArray("!Type:Bank\nD30/02/2026\nT-1\n^\n")
        << QString::fromUtf8("ligne 2 : date impossible");
}

void TestFrmImport::badFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    ImportFixture f;
    const QMap<QString, QByteArray> before = files(f.folder);
    QVERIFY(!f.choose(f.write(name, bytes)));
    QVERIFY(!f.import().visible);
    QVERIFY2(f.fakes.dialogs.last()->text.contains(said), qPrintable(f.fakes.dialogs.last()->text));
    QVERIFY(f.fakes.dialogs.last()->text.endsWith(QStringLiteral("Rien n'a été écrit.")));
    QCOMPARE(files(f.folder), before);
}

void TestFrmImport::annulerWritesNothing()
{
    ImportFixture f;
    const QMap<QString, QByteArray> before = files(f.folder);
    QVERIFY(f.choose(f.write("annule.ofx", ofx(operations(5)))));
    f.import().annuler();
    QVERIFY(!f.import().visible);
    QCOMPARE(files(f.folder), before);
    QVERIFY(!f.book.history().canUndo());
}

void TestFrmImport::csvColumnsRemembered()
{
    // A bank whose header names nothing the guess knows: the user says which column is what,
    // once for the account.
    QByteArray csv = "Jour;Tiers;Somme;Note\r\n03/12/2026;Boulangerie;-4,50;pain\r\n";
    ImportFixture f;
    const QString path = f.write("banque.csv", csv);
    QVERIFY(f.choose(path));
    QVERIFY(f.import().visible);
    // Without a date column no row can be made, so the preview opens empty and its summary names
    // the missing column; the file is not refused.
    QVERIFY(f.import().rows.isEmpty());
    QVERIFY(f.import().summary().contains(QStringLiteral("colonne des dates")));
    // Columns count from 0. Only the date and the memo are set by hand: the label and debit below
    // are filled without a setColumn() call, and the rows are remade at once.
    f.import().setColumn(FrmImport::Column::Date, 0);
    f.import().setColumn(FrmImport::Column::Memo, 3);
    QCOMPARE(f.import().rows.size(), 1);
    QCOMPARE(f.import().rows.at(0).fields.debit, QStringLiteral("4.50"));
    QCOMPARE(f.import().rows.at(0).fields.label, QStringLiteral("Boulangerie"));
    QCOMPARE(f.import().rows.at(0).fields.info, QStringLiteral("pain"));
    f.fakes.dialogs.answer({Answer::No});
    QVERIFY(f.import().importer());
    // The same header needs no setColumn() this time, as the columns chosen before are used again.
    // The first line is already in the sheet, so one of the two rows is present.
    QVERIFY(f.choose(f.write("banque2.csv", csv + "04/12/2026;Kiosque;-2,00;journal\r\n")));
    QCOMPARE(f.import().rows.size(), 2);
    QCOMPARE(f.import().rows.at(1).fields.info, QStringLiteral("journal"));
    QCOMPARE(f.import().presentCount(), 1);
}

void TestFrmImport::exportCsvOfTheSortedView()
{
    ImportFixture f;
    f.fakes.dialogs.answer({Answer::No});
    QVERIFY(f.choose(f.write("export.ofx", ofx(operations(3)))));
    QVERIFY(f.import().importer());
    // No extension is given, so .csv is added; further down, a name ending in .qif gives a QIF
    // file.
    const QString whole = f.outsidePath(QStringLiteral("tout"));
    f.fakes.dialogs.files.append(whole);
    QVERIFY(f.run(QStringLiteral("MnuExporter")));
    const QByteArray bytes = TestFolder::readAt(whole + QStringLiteral(".csv"));
    // The literal is split after the byte order mark, because the D and a of "Date" would be read
    // as more digits of the last hex escape.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "Date;N"));
    QCOMPARE(bytes.count("\r\n"), 1 + 4);
    // 1000.00 - 10.10 leaves 989.90, and the numbers are written with a decimal comma.
    QVERIFY(bytes.contains(QString::fromUtf8("01/11/2026;1000;Opération n° 1 été;10,10;;;989,90;"
                                             "Carte F0;\r\n")
                               .toUtf8()));
    // With the outstanding operations shown, those alone go: the opening line is consolidated.
    QVERIFY(f.run(QStringLiteral("MnuEnCours")));
    const QString shown = f.outsidePath(QStringLiteral("encours.qif"));
    f.fakes.dialogs.files.append(shown);
    QVERIFY(f.run(QStringLiteral("MnuExporter")));
    const QStringList qif =
        TextFile::decodeLines(TestFolder::readAt(shown), TextFile::EmptyLines::Skip);
    QCOMPARE(qif.first(), QStringLiteral("!Type:Bank"));
    // A ^ closes each operation, so 3 means the opening line was left out. The amount below is
    // signed, with a decimal point.
    QCOMPARE(qif.count(QStringLiteral("^")), 3);
    QVERIFY(qif.contains(QStringLiteral("T-10.10")));
}

void TestFrmImport::exportRefusesTheDataFolder()
{
    ImportFixture f;
    const QMap<QString, QByteArray> before = files(f.folder);
    // This is the account's own sheet, which an export would overwrite, so the command has to fail
    // before it writes.
    f.fakes.dialogs.files.append(f.folder.path(QStringLiteral("Dth/A.dth")));
    QVERIFY(!f.run(QStringLiteral("MnuExporter")));
    QCOMPARE(files(f.folder), before);
    QVERIFY(f.fakes.dialogs.last()->text.startsWith(QStringLiteral("Choisissez un fichier hors")));
}

void TestFrmImport::search()
{
    ImportFixture f;
    f.fakes.dialogs.answer({Answer::No});
    QVERIFY(f.choose(f.write("search.ofx", ofx(operations(8)))));
    QVERIFY(f.import().importer());
    SearchBar &bar = f.gene->search;
    QVERIFY(f.run(QStringLiteral("MnuRechercher")));
    QVERIFY(bar.visible);
    f.gene->selectLine(0);
    bar.setText(QStringLiteral("ETE")); // in the label ("été"), whatever the case and accents
    QVERIFY(bar.next());
    QCOMPARE(f.gene->selectedLine, 1);
    QVERIFY(f.run(QStringLiteral("MnuSuivant")));
    QCOMPARE(f.gene->selectedLine, 2);
    QVERIFY(f.run(QStringLiteral("MnuPrecedent")));
    QCOMPARE(f.gene->selectedLine, 1);
    QVERIFY(bar.previous()); // round the start: the last line holding it
    QCOMPARE(f.gene->selectedLine, 8);
    bar.setText(QStringLiteral("103,25")); // an amount, typed the French way
    QVERIFY(bar.next());
    QCOMPARE(f.gene->selectedLine, 4);
    bar.setText(QStringLiteral("1005")); // a cheque number
    QVERIFY(bar.next());
    QCOMPARE(f.gene->selectedLine, 6);
    bar.setText(QStringLiteral("carte f7")); // the information
    QVERIFY(bar.next());
    QCOMPARE(f.gene->selectedLine, 8);
    bar.setText(QStringLiteral("01/11/2026")); // dates are not searched
    QVERIFY(!bar.next());
    QCOMPARE(bar.status, SearchBar::notFound());
    QCOMPARE(f.gene->selectedLine, 8);
    bar.setText(QStringLiteral("Divers")); // the category
    QVERIFY(bar.next());
    QCOMPARE(f.gene->selectedLine, 0);
    // A line written since is found too.
    f.fakes.dialogs.answer({Answer::No});
    // The bar is not reopened after this entry, so its search has to take in the sheet as it now
    // is.
    type(f.entry(), {QDate(2026, 12, 1), QStringLiteral("-1"), QStringLiteral("Zèbre"), {}, {}});
    bar.setText(QStringLiteral("zèbre"));
    QVERIFY(bar.next());
    QCOMPARE(f.gene->selectedLine, 9);
    bar.close();
    QVERIFY(!bar.visible);
}

QTEST_GUILESS_MAIN(TestFrmImport)
#include "tst_frmimport.moc"
