#include "app/Book.h"
#include "app/Settings.h"
#include "ledger/LedgerLine.h"
#include "ledger/OpeningLine.h"
#include "support/LocalDisk.h"
#include "support/SheetBuilder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Status = SheetFile::ReadResult::Status;

QString sheetPath(const QString &account)
{
    return QStringLiteral("Dth/") + account + QStringLiteral(".dth");
}

// Accounts A (open, 70.00), B (12.50) and C (no sheet file yet).
struct SheetsFixture
{
    TestFolder folder;
    Settings settings;
    Book book{folder.dir, settings};
    QStringList a = SheetBuilder().add("01/01/2024", "0", "100").add("02/01/2024", "30", "0").lines;
    QStringList b = SheetBuilder()
                        .add("01/01/2024", "0", "20", "Report", "E")
                        .add("03/01/2024", "7.50", "0", "Cinema")
                        .lines;

    SheetsFixture()
    {
        folder.writeLines(QStringLiteral("Cfdat/Compte.dat"), {"A", "B", "C"});
        folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), {"A", "B", "C"});
        folder.writeLines(sheetPath("A"), a);
        folder.writeLines(sheetPath("B"), b);
        book.loadAccounts();
        book.setAccount(QStringLiteral("A"));
        book.openSheet();
    }
    // Sheet A of `lines` lines of 1.00 each, open: long enough for an edit of its first
    // lines to be made in a copy in a file.
    void openLongSheet(int lines)
    {
        SheetBuilder many;
        for (int i = 0; i < lines; ++i)
            many.add("01/01/2024", "1", "0", QStringLiteral("Ligne %1").arg(i));
        folder.writeLines(sheetPath("A"), many.lines);
        book.openSheet();
    }
    QStringList linesOf(const QString &account) const
    {
        return book.sheetOf(account)->sheet.lines();
    }
    // The balance as the whole file, read line by line, gives it to the main window: none
    // when the last line cannot be read.
    std::optional<Amount> wholeFileBalance(const QString &account) const
    {
        const Sheet sheet = SheetFile::read(folder.dir, account).sheet;
        if (sheet.isEmpty() || sheet.damage(sheet.size() - 1) != Sheet::Damage::None)
            return std::nullopt;
        return sheet.lastBalance();
    }
};

LedgerLine operation(const QString &debit)
{
    LedgerLine l;
    l.date = QStringLiteral("04/01/2024");
    l.label = QStringLiteral("Essai");
    l.debit = debit;
    l.credit = QStringLiteral("0");
    return l;
}

Book::Changes changesAt(const QSignalSpy &spy, qsizetype i)
{
    return spy.at(i).at(0).value<Book::Changes>();
}

QString formatted(const std::optional<Amount> &amount)
{
    return amount ? amount->format() : QStringLiteral("none");
}

} // namespace

// Every account's sheet beside the open one: read when first asked, kept current by the
// book's own writes, read again when its file changed outside; the balances from the last
// lines of the files.
class TestBookSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The open account's sheet as its file holds it: an edit counts once it is saved.
    void everySheetIsAtHand()
    {
        SheetsFixture f;
        QSignalSpy changed(&f.book, &Book::changed);
        const QList<Book::AccountSheet> all = f.book.allSheets();
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].account, QStringLiteral("A"));
        QCOMPARE(all[0].sheet->sheet.lines(), f.a);
        QCOMPARE(all[1].sheet->sheet.lines(), f.b);
        QCOMPARE(all[2].account, QStringLiteral("C"));
        QCOMPARE(all[2].sheet->status, Status::Missing);
        QVERIFY(all[2].sheet->sheet.isEmpty());
        QVERIFY(changed.isEmpty());

        f.book.appendOperation(operation("5"));
        QCOMPARE(f.linesOf("A"), f.a);
        QCOMPARE(f.book.balanceOf(QStringLiteral("A")).amount, Amount::read(u"70"));
        QVERIFY(f.book.saveSheet());
        QCOMPARE(f.linesOf("A"), f.book.sheet().lines());
        QCOMPARE(f.book.balanceOf(QStringLiteral("A")).amount, Amount::read(u"65"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changesAt(changed, 1).sheets, QSet<QString>{"A"});
        // What was handed out stays as it was read.
        QCOMPARE(all[0].sheet->sheet.lines(), f.a);
    }

    void sheetIsReadAgainWhenItsFileChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("untouched") << "" << false;
        QTest::newRow("another size") << "size" << true;
        QTest::newRow("same size, another time") << "time" << true;
        QTest::newRow("removed") << "removed" << true;
    }
    void sheetIsReadAgainWhenItsFileChanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, readAgain);
        SheetsFixture f;
        const Book::SharedSheet before = f.book.sheetOf(QStringLiteral("B"));
        QStringList now = f.b;
        if (change == u"size") {
            now.append(SheetBuilder().add("05/01/2024", "1", "0").lines);
            f.folder.writeLines(sheetPath("B"), now);
        } else if (change == u"time") {
            now[1] = QString(now[1]).replace(QStringLiteral("Cinema"), QStringLiteral("Cirque"));
            f.folder.writeLines(sheetPath("B"), now);
            QFile file(f.folder.path(sheetPath("B")));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        } else if (change == u"removed") {
            QVERIFY(QFile::remove(f.folder.path(sheetPath("B"))));
            now.clear();
        }
        const Book::SharedSheet after = f.book.sheetOf(QStringLiteral("B"));
        QCOMPARE(after != before, readAgain);
        QCOMPARE(after->sheet.lines(), now);
        QCOMPARE(after->status, change == u"removed" ? Status::Missing : Status::Read);
        QCOMPARE(before->sheet.lines(), f.b);
        QCOMPARE(f.book.balanceOf(QStringLiteral("B")).amount, f.wholeFileBalance("B"));
    }

    // What the book writes is what it holds next, and its notice names the files written.
    void ownWritesKeepTheSheetsCurrent()
    {
        SheetsFixture f;
        f.book.allSheets();
        QSignalSpy changed(&f.book, &Book::changed);
        const QString ticked = Ledger::withMarkLetter(f.b[1], u'P');
        QVERIFY(f.book.rewriteLines({{QStringLiteral("B"), 1, f.b[1], ticked}}).ok());
        QCOMPARE(f.linesOf("B"), (QStringList{f.b[0], ticked}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changesAt(changed, 0).sheets, QSet<QString>{"B"});
        // Another account's lines leave the open sheet as it is.
        QVERIFY(!changesAt(changed, 0).sheetReplaced);

        const Sheet opening =
            Sheet::fromLines({OpeningLine::compose({2026, 12, 20}, QStringLiteral("50"))});
        QVERIFY(f.book.createAccount(QStringLiteral("New"), QStringLiteral("New"), opening));
        QCOMPARE(f.book.sheetOf(QStringLiteral("New"))->sheet, opening);
        QCOMPARE(f.book.balanceOf(QStringLiteral("New")).amount, Amount::read(u"50"));
        QCOMPARE(changesAt(changed, 1).sheets, QSet<QString>{"New"});
        QVERIFY(f.book.deleteAccount(3));
        QCOMPARE(f.book.sheetOf(QStringLiteral("New"))->status, Status::Missing);
        QCOMPARE(f.book.balanceOf(QStringLiteral("New")).status, Status::Missing);
        QCOMPARE(changesAt(changed, 2).sheets, QSet<QString>{"New"});

        // Lines of the open sheet and of another, in one write: one notice naming both.
        const QString aTicked = Ledger::withMarkLetter(f.a[1], u'P');
        QVERIFY(f.book
                    .rewriteLines({{QStringLiteral("A"), 1, f.a[1], aTicked},
                                   {QStringLiteral("B"), 1, ticked, f.b[1]}})
                    .ok());
        QCOMPARE(changed.size(), 4);
        QCOMPARE(changesAt(changed, 3).sheets, (QSet<QString>{"A", "B"}));
        QVERIFY(changesAt(changed, 3).sheetReplaced);
        QCOMPARE(f.linesOf("A"), (QStringList{f.a[0], aTicked}));
        QCOMPARE(f.linesOf("B"), f.b);
    }

    // An edit writes the open sheet's pages, never its file; a sheet the book has written
    // reads the file written, not a buffer of its own beside it.
    void writtenSheetsReadTheirFiles()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        SheetsFixture f;
        QVERIFY(f.book.sheet().readsFilePages());
        const QByteArray before = f.folder.readBytes(sheetPath("A"));
        f.book.appendOperation(operation("5"));
        QCOMPARE(f.book.sheet().size(), 3);
        QCOMPARE(f.folder.readBytes(sheetPath("A")), before);
        QVERIFY(f.book.saveSheet());
        QVERIFY(f.book.sheet().readsFilePages());
        QCOMPARE(f.book.sheet().bytes(), f.folder.readBytes(sheetPath("A")));
        const QString ticked = Ledger::withMarkLetter(f.b[1], u'P');
        QVERIFY(f.book.rewriteLines({{QStringLiteral("B"), 1, f.b[1], ticked}}).ok());
        QVERIFY(f.book.sheetOf(QStringLiteral("B"))->sheet.readsFilePages());
        QCOMPARE(f.linesOf("B"), (QStringList{f.b[0], ticked}));
    }

    // An edit in the middle of a long sheet is made in a copy kept in a file; its save puts
    // that copy in place, and the sheet then reads the file under a lease as it reads any
    // other: a program writing over the file afterwards changes nothing of what it shows.
    void aLongSheetEditedInItsMiddleReadsItsFileWritten()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        SheetsFixture f;
        f.openLongSheet(20000);
        QCOMPARE(f.book.sheet().size(), 20000);
        const QByteArray before = f.folder.readBytes(sheetPath("A"));
        QVERIFY(f.book.removeOperation(100));
        QCOMPARE(f.folder.readBytes(sheetPath("A")), before);
        QVERIFY(f.book.saveSheet());
        const QByteArray written = f.folder.readBytes(sheetPath("A"));
        QCOMPARE(f.book.sheet().bytes(), written);
        QCOMPARE(f.book.sheet().size(), 19999);
        QCOMPARE(f.book.sheet().lastBalance(), Amount::fromInt(-19999));
        f.folder.writeBytes(sheetPath("A"), "autre\r\n");
        QCOMPARE(f.book.sheet().bytes(), written);
        QCOMPARE(f.book.sheet().size(), 19999);
    }

    // The undo of such an edit puts the file as it was back, and the sheet with it.
    void aLongSheetsEditIsUndone()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        SheetsFixture f;
        f.openLongSheet(20000);
        const QByteArray before = f.folder.readBytes(sheetPath("A"));
        {
            Book::Batch gesture(f.book);
            QVERIFY(f.book.removeOperation(100));
            QVERIFY(f.book.saveSheet());
        }
        QVERIFY(f.folder.readBytes(sheetPath("A")) != before);
        QVERIFY(f.book.undo().ok());
        QCOMPARE(f.folder.readBytes(sheetPath("A")), before);
        QCOMPARE(f.book.sheet().bytes(), before);
        QCOMPARE(f.book.sheet().size(), 20000);
    }

    // The balance is read from the end of the file as the whole file, read line by line,
    // gives it, whatever its line ends.
    void balanceComesFromTheLastLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("balance");
        SheetBuilder many;
        for (int i = 0; i < 100; ++i)
            many.add("01/02/2024", "0", QString::number(i));
        const QByteArray crlf = TextFile::encodeLines(many.lines);
        QByteArray lf = crlf;
        lf.replace("\r\n", "\n");
        const QString last = many.balance.format();
        QTest::newRow("CR LF") << crlf << last;
        QTest::newRow("LF alone") << lf << last;
        QTest::newRow("no line end after the last line") << crlf.chopped(2) << last;
        QTest::newRow("empty lines after it") << crlf + "\r\n\n\r\n" << last;
        QTest::newRow("more empty lines than the tail holds")
            << crlf + QByteArray("\r\n").repeated(5000) << last;
        // Longer than any line the program writes: no balance is read from it.
        QTest::newRow("last line longer than the tail")
            << crlf.chopped(2) + QByteArray(10000, 'x') + "\r\n"
            << "none";
        QTest::newRow("last line cut before its balance") << crlf.chopped(50) << "none";
        QTest::newRow("one line") << TextFile::encodeLines(many.lines.mid(0, 1)) << "0.00";
        QTest::newRow("empty file") << QByteArray() << "none";
        QTest::newRow("empty lines alone") << QByteArray("\r\n\r\n") << "none";
    }
    void balanceComesFromTheLastLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, balance);
        SheetsFixture f;
        f.folder.writeBytes(sheetPath("B"), bytes);
        const Book::Balance read = f.book.balanceOf(QStringLiteral("B"));
        QCOMPARE(read.status, Status::Read);
        QCOMPARE(formatted(read.amount), balance);
        QCOMPARE(formatted(f.wholeFileBalance("B")), balance);
    }

    void balancesOfEveryAccount()
    {
        SheetsFixture f;
        const QList<Book::AccountBalance> all = f.book.balances();
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].account, QStringLiteral("A"));
        QCOMPARE(formatted(all[0].balance.amount), QStringLiteral("70.00"));
        QCOMPARE(formatted(all[1].balance.amount), QStringLiteral("12.50"));
        QCOMPARE(all[2].balance.status, Status::Missing);
        QVERIFY(!all[2].balance.amount);
        // A file written outside since is read again.
        f.folder.writeLines(sheetPath("B"), f.b.mid(0, 1));
        f.folder.writeLines(sheetPath("C"), f.b);
        QCOMPARE(formatted(f.book.balanceOf(QStringLiteral("B")).amount), QStringLiteral("20.00"));
        QCOMPARE(formatted(f.book.balanceOf(QStringLiteral("C")).amount), QStringLiteral("12.50"));
    }

    // A sheet that cannot be read says why, and is tried again next time.
    void unreadableSheetIsToldAndTriedAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder in its place") << "folder"
                                               << "c'est un dossier";
        QTest::newRow("a link out of the data folder") << "link"
                                                       << "son chemin mène hors du dossier";
    }
    void unreadableSheetIsToldAndTriedAgain()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        SheetsFixture f;
        QTemporaryDir outside;
        const QString victim = outside.path() + QStringLiteral("/C.dth");
        TestFolder::writeAt(victim, TextFile::encodeLines(f.b));
        const QString sheet = f.folder.path(sheetPath("C"));
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(sheet));
        else
            QVERIFY(QFile::link(victim, sheet));
        const Book::SharedSheet read = f.book.sheetOf(QStringLiteral("C"));
        QCOMPARE(read->status, Status::Failed);
        QVERIFY2(read->error.startsWith(why), qPrintable(read->error));
        QVERIFY(read->sheet.isEmpty());
        const Book::Balance balance = f.book.balanceOf(QStringLiteral("C"));
        QCOMPARE(balance.status, Status::Failed);
        QVERIFY(!balance.amount);
        QVERIFY(balance.error.startsWith(why));

        QVERIFY(kind == u"folder" ? QDir(sheet).removeRecursively() : QFile::remove(sheet));
        f.folder.writeLines(sheetPath("C"), f.b);
        QCOMPARE(f.linesOf("C"), f.b);
    }
};

QTEST_GUILESS_MAIN(TestBookSheets)
#include "tst_booksheets.moc"
