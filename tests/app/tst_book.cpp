/*
 * Tests Book against real files in a temporary data folder: opening and saving sheets, creating
 * and deleting accounts, rewriting lines, and the signals that tell of changes. Each test builds
 * its own BookFixture, so none depends on another. The failure tests share one pattern: make a
 * file unwritable, copy the bytes with files(), try the operation, then check that disk and memory
 * are as before.
 */
#include "app/Book.h"
#include "app/Settings.h"
#include "ledger/LedgerLine.h"
#include "ledger/OpeningLine.h"
#include "support/SheetBuilder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names and Parents go line by line together: line n of the second file holds the parent of the
// account on line n of the first.
const QString Names = QStringLiteral("Cfdat/Compte.dat");
const QString Parents = QStringLiteral("Cfdat/Compte1.dat");
const QString Labels = QStringLiteral("Cfdat/Libell.dat");
const QString Categories = QStringLiteral("Cfdat/Categ.dat");

// A book over a folder holding account "A" (two lines) and its lists.
struct BookFixture
{
    // The order of these members matters: book is built from folder and settings, so both must be
    // declared before it.
    TestFolder folder;
    Settings settings;
    Book book{folder.dir, settings};
    // The second value is the debit and the third the credit, so the balance is 100 after the
    // first line and 70 after the second.
    QStringList aLines =
        SheetBuilder().add("01/01/2024", "0", "100").add("02/01/2024", "30", "0").lines;

    BookFixture()
    {
        // The files have to be on disk before loadAccounts and openSheet read them. Every test
        // therefore starts with account A already open.
        folder.writeLines(Names, {"A"});
        folder.writeLines(Parents, {"A"});
        folder.writeLines(Labels, {"Essai"});
        folder.writeLines(Categories, {"Auto"});
        folder.writeLines(QStringLiteral("Dth/A.dth"), aLines);
        book.loadAccounts();
        book.setAccount(QStringLiteral("A"));
        book.openSheet();
    }
    // Every file of the folder, by path, with its bytes.
    QMap<QString, QByteArray> files() const
    {
        // A file that is absent gets no entry, so comparing two maps also shows a file created or
        // removed. Only the paths named here are watched; a test using another sheet has to check
        // it itself.
        QMap<QString, QByteArray> all;
        for (const QString &f : {Names, Parents, Labels, Categories, QStringLiteral("Dth/A.dth"),
                                 QStringLiteral("Dth/New.dth")})
            if (folder.exists(f))
                all.insert(f, folder.readBytes(f));
        return all;
    }
    void protect(const QString &relative) const
    {
        // Leaves the owner the right to read and no right to write, which is how the tests make a
        // write fail.
        QFile::setPermissions(folder.path(relative), QFileDevice::ReadOwner);
    }
    Sheet opening() const { return Sheet::fromLines({OpeningLine::compose({2026, 12, 20}, "50")}); }
};

// Only the debit varies; the label is already in the fixture's list, so it brings no new one.
LedgerLine operation(const QString &debit)
{
    LedgerLine l;
    l.date = QStringLiteral("03/01/2024");
    l.label = QStringLiteral("Essai");
    l.debit = debit;
    l.credit = QStringLiteral("0");
    return l;
}

} // namespace

class TestBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openReadsTheSheetAndTheLists()
    {
        BookFixture f;
        f.book.setAccount(QStringLiteral("A"));
        QCOMPARE(f.book.openSheet(), SheetFile::ReadResult::Status::Read);
        QCOMPARE(f.book.sheet().lines(), f.aLines);
        QCOMPARE(f.book.labels().items(), QStringList{"Essai"});
        QCOMPARE(f.book.categories(), QStringList{"Auto"});
        // An account without a sheet file is Missing and gives an empty sheet, unlike the Failed
        // status of a sheet that exists but cannot be read.
        f.book.setAccount(QStringLiteral("Absent"));
        QCOMPARE(f.book.openSheet(), SheetFile::ReadResult::Status::Missing);
        QVERIFY(f.book.sheet().isEmpty());
    }

    void otherSheetsAreReadBesideTheOpenOne()
    {
        BookFixture f;
        f.folder.writeLines(QStringLiteral("Dth/B.dth"), {"b"});
        f.book.setAccount(QStringLiteral("A"));
        f.book.openSheet();
        // The spy is made after the setup, so it counts only what readSheet sends, which must be
        // nothing.
        QSignalSpy changed(&f.book, &Book::changed);
        QCOMPARE(f.book.readSheet(QStringLiteral("B")).sheet.lines(), QStringList{"b"});
        QCOMPARE(f.book.sheet().lines(), f.aLines);
        QCOMPARE(f.book.account(), QStringLiteral("A"));
        QCOMPARE(changed.size(), 0);
    }

    void editsAreWrittenBySaveOnly()
    {
        BookFixture f;
        f.book.setAccount(QStringLiteral("A"));
        f.book.openSheet();
        // The new line takes index 2 after the two of the fixture, and the balance there is 100 -
        // 30 - 20 = 50.
        QCOMPARE(f.book.appendOperation(operation("20")), 2);
        QCOMPARE(f.book.sheet().balance(2).format(), QStringLiteral("50.00"));
        // The file still holds the two old lines here: the edit is in memory until saveSheet.
        QCOMPARE(f.folder.readLines(QStringLiteral("Dth/A.dth")), f.aLines);
        QVERIFY(f.book.saveSheet());
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/A.dth")), f.book.sheet().bytes());
    }

    void saveWithoutAnAccountFails()
    {
        BookFixture f;
        f.book.setAccount(QString());
        const Result saved = f.book.saveSheet();
        QVERIFY(!saved);
        QCOMPARE(saved.error(),
                 QStringLiteral("Aucun compte n'est ouvert : choisissez d'abord un compte."));
        // With an empty account name the sheet's path would come out as "Dth/.dth"; no such file
        // may appear.
        QVERIFY(!f.folder.exists(QStringLiteral("Dth/.dth")));
    }

    // One gesture, one signal: what changed inside a batch is told together at its end.
    void changesAreBatched()
    {
        BookFixture f;
        f.book.setAccount(QString());
        QSignalSpy changed(&f.book, &Book::changed);
        {
            // The inner batch ends before the outer one and must send nothing by itself, which is
            // why the count is still 0 after the label is added. The single signal comes when the
            // outer scope closes.
            Book::Batch outer(f.book);
            f.book.setAccount(QStringLiteral("A"));
            f.book.openSheet();
            {
                Book::Batch inner(f.book);
                f.book.replaceTexts(1, operation("30"));
            }
            f.book.addLabel(QStringLiteral("Loyer"));
            QCOMPARE(changed.size(), 0);
        }
        QCOMPARE(changed.size(), 1);
        const auto c = changed.at(0).at(0).value<Book::Changes>();
        // The flags gather everything done in the batch. The account list and the currency were
        // not touched, so their flags stay false.
        QVERIFY(c.account && c.lists && c.sheetReplaced && !c.accounts && !c.currency);
        // A replaced sheet is told as such, never as lines changed in place.
        QCOMPARE(c.firstLine, -1);

        f.book.replaceOperation(0, operation("5"));
        QCOMPARE(changed.size(), 2);
        const auto inPlace = changed.at(1).at(0).value<Book::Changes>();
        QVERIFY(!inPlace.sheetReplaced);
        QCOMPARE(inPlace.firstLine, 0);
        QCOMPARE(inPlace.lastLine, 1);
    }

    void createAccountWritesItsFilesTogether()
    {
        BookFixture f;
        QSignalSpy changed(&f.book, &Book::changed);
        QVERIFY(f.book.createAccount(QStringLiteral("New"), QStringLiteral("A"), f.opening()));
        QCOMPARE(f.folder.readLines(Names), (QStringList{"A", "New"}));
        QCOMPARE(f.folder.readLines(Parents), (QStringList{"A", "A"}));
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/New.dth")), f.opening().bytes());
        // The opening line's label and category join their lists, in memory and on disk.
        QCOMPARE(f.folder.readLines(Labels), (QStringList{"Essai", "Report"}));
        QCOMPARE(f.folder.readLines(Categories), (QStringList{"Auto", "Divers"}));
        QVERIFY(f.book.labels().contains(QStringLiteral("Report")));
        QCOMPARE(f.book.accounts().parentOf(1), QStringLiteral("A"));
        // Five files are written and both lists grow, yet the whole creation is told by one
        // signal.
        QCOMPARE(changed.size(), 1);
    }

    // When one file cannot be written, those written before it are put back.
    void failedCreationChangesNothing_data()
    {
        // Each row makes a different file refuse the write, so the undoing is tried with different
        // files.
        QTest::addColumn<QString>("protectedFile");
        QTest::newRow("parents list") << Parents;
        QTest::newRow("label list") << Labels;
        QTest::newRow("category list") << Categories;
    }
    void failedCreationChangesNothing()
    {
        QFETCH(QString, protectedFile);
        BookFixture f;
        f.protect(protectedFile);
        const auto before = f.files();
        const Result created =
            f.book.createAccount(QStringLiteral("New"), QStringLiteral("New"), f.opening());
        QVERIFY(!created);
        QVERIFY(!created.error().isEmpty());
        // Disk first, then memory: neither the account list nor the label list may keep a trace of
        // the account that was not created.
        QCOMPARE(f.files(), before);
        QCOMPARE(f.book.accounts().names, QStringList{"A"});
        QVERIFY(!f.book.labels().contains(QStringLiteral("Report")));
    }

    void deleteAccountRemovesItsSheetAndEntry()
    {
        BookFixture f;
        // Accounts are deleted by their index in the list. This is the only one, so both the list
        // and the names file end up empty.
        QVERIFY(f.book.deleteAccount(0));
        QVERIFY(!f.folder.exists(QStringLiteral("Dth/A.dth")));
        QCOMPARE(f.folder.readBytes(Names), QByteArray());
        QVERIFY(f.book.accounts().names.isEmpty());
        // The folder can go because its only sheet was deleted just above.
        QVERIFY(f.book.removeSheetFolderIfEmpty());
        QVERIFY(!f.folder.exists(QStringLiteral("Dth")));
    }

    void failedDeletionKeepsTheAccount()
    {
        BookFixture f;
        // The parents list has to be rewritten for a deletion, so protecting it makes the
        // operation fail; the sheet and the names list must then be intact.
        f.protect(Parents);
        const auto before = f.files();
        QVERIFY(!f.book.deleteAccount(0));
        QCOMPARE(f.files(), before);
        QCOMPARE(f.book.accounts().names, QStringList{"A"});
        // An index past the end of the list is refused as well.
        QVERIFY(!f.book.deleteAccount(5));
    }

    // A name read from a file becomes a path only when it stays inside the data folder.
    void namesThatLeaveTheFolderArePassedOver()
    {
        BookFixture f;
        f.folder.writeLines(Names, {"A", "../../outside/victim", "B\tC", "Réserve(CA)"});
        f.folder.writeLines(Parents, {"A", "A", "A", "/etc"});
        f.book.loadAccounts();
        QCOMPARE(f.book.accounts().names, QStringList{"A"});
        QCOMPARE(f.book.loadWarnings().size(), 3);
        // The warning counts lines from 1, so the second entry is "ligne 2".
        QVERIFY(f.book.loadWarnings().at(0).startsWith(
            QStringLiteral("La ligne 2 du fichier Cfdat/Compte.dat a été passée : « "
                           "../../outside/victim »")));
        // The files keep the lines passed over, whatever else is written in them.
        QVERIFY(f.book.createAccount(QStringLiteral("New"), QStringLiteral("New"), f.opening()));
        // New goes after the accounts in use, and the lines passed over follow it in their old
        // order. Both files must be arranged the same way, or names and parents would no longer
        // match by line.
        QCOMPARE(f.folder.readLines(Names),
                 (QStringList{"A", "New", "../../outside/victim", "B\tC", "Réserve(CA)"}));
        QCOMPARE(f.folder.readLines(Parents), (QStringList{"A", "New", "A", "A", "/etc"}));
    }

    // A sheet that exists but cannot be read is not an empty sheet: the account is not open,
    // so nothing writes over what could not be read.
    void unreadableSheetIsNeverWritten_data()
    {
        // Three ways for a sheet to exist without being readable as one; the last links the whole
        // Dth folder, so any sheet path in it leads outside.
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("a link out of the data folder") << "link";
        QTest::newRow("the sheet folder linked out") << "folder link";
    }
    void unreadableSheetIsNeverWritten()
    {
        QFETCH(QString, kind);
        BookFixture f;
        QTemporaryDir outside;
        const QString victim = outside.path() + QStringLiteral("/B.dth");
        // Stands for a file outside the data folder that must come through the whole test byte for
        // byte.
        TestFolder::writeAt(victim, "keep\r\n");
        const QString sheet = f.folder.path(QStringLiteral("Dth/B.dth"));
        // For the folder link, Dth is removed first because a link cannot be made where a folder
        // already stands.
        if (kind == u"folder")
            QDir().mkpath(sheet);
        else if (kind == u"link")
            QFile::link(victim, sheet);
        else
            QVERIFY(QDir(f.folder.path(QStringLiteral("Dth"))).removeRecursively() &&
                    QFile::link(outside.path(), f.folder.path(QStringLiteral("Dth"))));
        f.book.setAccount(QStringLiteral("B"));
        // Failed and not Missing: an account seen as missing could be given a new sheet, which
        // would be written through the link.
        QCOMPARE(f.book.openSheet(), SheetFile::ReadResult::Status::Failed);
        QVERIFY(
            f.book.sheetError().startsWith(QStringLiteral("Le compte B n'a pas pu être ouvert")));
        QVERIFY(!f.book.isSheetOpen());
        // With no sheet open there is nothing to add to, and -1 takes the place of a line index.
        QCOMPARE(f.book.appendOperation(operation("5")), -1);
        QVERIFY(!f.book.saveSheet());
        // Creation is tried in all three cases but must fail only for the folder link, where the
        // new sheet would land outside. In the other two Dth is an ordinary folder, and either
        // result is accepted.
        QVERIFY(!f.book.createAccount(QStringLiteral("B2"), QStringLiteral("B2"), f.opening()) ||
                kind != u"folder link");
        QFile kept(victim);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep\r\n"));
    }

    // A line of a sheet file rewritten beside the open sheet: the open account's sheet in
    // memory follows its file, and a file that cannot be written changes neither.
    void rewrittenLinesReachTheOpenSheet()
    {
        BookFixture f;
        QSignalSpy spy(&f.book, &Book::changed);
        const QString ticked = Ledger::withMarkLetter(f.aLines[1], u'P');
        // Each entry gives the account, the index of the line, the text it holds now and the text
        // to put there.
        QVERIFY(f.book.rewriteLines({{QStringLiteral("A"), 1, f.aLines[1], ticked}}).ok());
        QCOMPARE(f.book.sheet().lines(), (QStringList{f.aLines[0], ticked}));
        QCOMPARE(f.folder.readLines(QStringLiteral("Dth/A.dth")), f.book.sheet().lines());
        // The sheet in memory and the file changed together, and this is told once.
        QCOMPARE(spy.count(), 1);
        f.protect(QStringLiteral("Dth/A.dth"));
        const auto before = f.files();
        // Tries to put the old text back, now with the file protected. The current text given is
        // the ticked one, since the first rewrite succeeded.
        const Book::RewriteResult r =
            f.book.rewriteLines({{QStringLiteral("A"), 1, ticked, f.aLines[1]}});
        QCOMPARE(r.status, Book::RewriteResult::Status::Failed);
        QVERIFY(r.error.startsWith(QStringLiteral("Le compte A n'a pas pu être enregistré")));
        QCOMPARE(f.files(), before);
        QCOMPARE(f.book.sheet().line(1), ticked);
    }

    // Lines of two accounts written as one: when one file cannot be written, that file and
    // why are named, and the other account is told to be as it was, not to have failed.
    void allOrNothingNamesTheFileThatFailed_data()
    {
        // The entries are given with A before B. Protecting B therefore means that A has already
        // been written and must be put back; protecting A stops the work at the first file.
        QTest::addColumn<QString>("protectedAccount");
        QTest::newRow("the second file fails, the first is put back") << "B";
        QTest::newRow("the first file fails") << "A";
    }
    void allOrNothingNamesTheFileThatFailed()
    {
        QFETCH(QString, protectedAccount);
        BookFixture f;
        // B gets the same lines as A, so the same old and new texts serve for both entries.
        f.folder.writeLines(QStringLiteral("Dth/B.dth"), f.aLines);
        f.protect(QStringLiteral("Dth/") + protectedAccount + QStringLiteral(".dth"));
        const QByteArray a = f.folder.readBytes(QStringLiteral("Dth/A.dth"));
        const QByteArray b = f.folder.readBytes(QStringLiteral("Dth/B.dth"));
        const QString ticked = Ledger::withMarkLetter(f.aLines[1], u'P');
        const Book::RewriteResult r =
            f.book.rewriteLines({{QStringLiteral("A"), 1, f.aLines[1], ticked},
                                 {QStringLiteral("B"), 1, f.aLines[1], ticked}});
        QCOMPARE(r.status, Book::RewriteResult::Status::Failed);
        // The account that did not fail; the message must name it as left as it was.
        const QString other = protectedAccount == u"A" ? QStringLiteral("B") : QStringLiteral("A");
        QCOMPARE(r.error, QStringLiteral("Le compte ") + protectedAccount +
                              QStringLiteral(" n'a pas pu être enregistré : le fichier ") +
                              f.folder.path(QStringLiteral("Dth/") + protectedAccount +
                                            QStringLiteral(".dth")) +
                              QStringLiteral(" est protégé en écriture. Rien n'a été écrit : le "
                                             "compte ") +
                              other + QStringLiteral(" reste tel qu'il était."));
        // Compared as bytes, so an account put back with other line ends would also be noticed.
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/A.dth")), a);
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/B.dth")), b);
    }

    void currencyIsTakenAtOnceAndToldWhenApplied()
    {
        BookFixture f;
        // The setting is changed behind the book's back, so it is loadCurrency that has to bring
        // the rate in and send the first signal.
        f.settings.setLine(Settings::ExchangeRate, QStringLiteral("2"));
        QSignalSpy changed(&f.book, &Book::changed);
        f.book.loadCurrency();
        QCOMPARE(f.book.currency().rate, QStringLiteral("2"));
        QCOMPARE(changed.size(), 1);
        CurrencySettings typed = f.book.currency();
        typed.rate = QStringLiteral("3");
        // The new rate can be read back at once, but no signal is sent: the count stays at the 1
        // that loadCurrency gave.
        f.book.setCurrency(typed);
        QCOMPARE(f.book.currency().rate, QStringLiteral("3"));
        QCOMPARE(changed.size(), 1);
    }

    // A journal of an earlier run that could not be played back: nothing at all is written,
    // so that what it would put back is not written over.
    void writesAreRefusedWhileAJournalIsLeft()
    {
        BookFixture f;
        const auto before = f.files();
        f.book.refuseWrites(QStringLiteral("journal illisible"));
        // The refusal concerns the disk: editing the sheet in memory still works, and only the
        // three calls that write must fail.
        QVERIFY(f.book.appendOperation(operation("5")) >= 0);
        QVERIFY(!f.book.saveSheet());
        QVERIFY(!f.book.createAccount(QStringLiteral("New"), QStringLiteral("New"), f.opening()));
        QVERIFY(!f.book.saveSettings());
        QCOMPARE(f.files(), before);
        // The history must not offer to undo anything after writes that were refused.
        QVERIFY(!f.book.history().canUndo());
    }

    // A failure halfway through a book operation puts back what it had written: the account
    // list is not left naming an account whose sheet was not written.
    void aCreationThatFailsPutsBackItsListsAndFolders()
    {
        BookFixture f;
        // With Dth gone the creation has to make the folder itself, so the failure must also take
        // it away again.
        QDir(f.folder.path(QStringLiteral("Dth"))).removeRecursively();
        // The opening line's label joins the label list, which refuses it: the account lists
        // and the Dth folder were made before.
        f.protect(Labels);
        // Copied after Dth was removed, so A's sheet is not in it.
        const auto before = f.files();
        QVERIFY(!f.book.createAccount(QStringLiteral("New"), QStringLiteral("New"), f.opening()));
        QCOMPARE(f.files(), before);
        // Checked apart because files() lists files only, and an empty folder left behind would
        // not show there.
        QVERIFY(!f.folder.exists(QStringLiteral("Dth")));
        QVERIFY(!f.book.accounts().names.contains(QStringLiteral("New")));
        QVERIFY(!f.book.history().canUndo());
    }
};

// The guiless main starts Qt without its graphical part, so these tests need no display. The moc
// file is included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBook)
#include "tst_book.moc"
