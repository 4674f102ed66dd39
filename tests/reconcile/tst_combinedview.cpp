/*
 * Checks the view that merges several account sheets into one list for reconciliation, against
 * real sheet files in a temporary folder. CombinedView::build() reads the sheets through a Book,
 * and each row remembers its account and its position in that sheet. Ticks and consolidation go
 * back through the Book, which compares the lines on disk with those the view read before writing.
 * The tests therefore look at both sides, the rows in memory and the bytes in the files.
 * AccountSelection, which decides the order of the accounts, is tried at the end without files.
 */
#include "app/Settings.h"
#include "ledger/LedgerLine.h"
#include "reconcile/AccountSelection.h"
#include "reconcile/CombinedView.h"
#include "support/SheetBuilder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

using Status = Book::RewriteResult::Status;

// Relative to the data folder, so the same text serves to write a sheet, read it back or replace
// it.
QString sheetPath(const QString &account)
{
    return QStringLiteral("Dth/") + account + QStringLiteral(".dth");
}

// Three accounts: A and B with ticked, outstanding and consolidated lines, C consolidated
// through and through.
struct ViewFixture
{
    // Members are initialised in the order declared: folder and settings must stay above book,
    // whose constructor takes both.
    TestFolder folder;
    Settings settings;
    Book book{folder.dir, settings};
    // The amounts are debit, then credit; the last argument is the mark: P ticked, E consolidated,
    // none outstanding. A ends at 100 - 10 - 20 = 70, B at 50 + 5 - 7 = 48 and C at 30. These
    // balances are the source of the totals expected in the tests.
    QStringList a = SheetBuilder()
                        .add("01/01/2024", "0", "100", "Report", "E")
                        .add("02/01/2024", "10", "0", "A dehors")
                        .add("03/01/2024", "20", "0", "A pointee", "P")
                        .lines;
    QStringList b = SheetBuilder()
                        .add("01/01/2024", "0", "50", "Report", "E")
                        .add("04/01/2024", "0", "5", "B dehors")
                        .add("05/01/2024", "7", "0", "B pointee", "P")
                        .lines;
    QStringList c = SheetBuilder().add("01/01/2024", "0", "30", "Report", "E").lines;

    // The sheets are written after book is constructed, which works because the view reads them
    // later, in build().
    ViewFixture()
    {
        folder.writeLines(sheetPath("A"), a);
        folder.writeLines(sheetPath("B"), b);
        folder.writeLines(sheetPath("C"), c);
    }
    QByteArray bytes(const QString &account) const { return folder.readBytes(sheetPath(account)); }
    // With the three accounts the rows are 0: a[2], 1: b[2], 2: a[1], 3: b[1]. The row numbers in
    // the tests below rely on this. A failed build is only logged here, and the view is returned
    // as it stands.
    CombinedView built(const QStringList &accounts = {"A", "B", "C"}) const
    {
        CombinedView view;
        const Result r = view.build(book, accounts);
        if (!r)
            qWarning("%s", qPrintable(r.error()));
        return view;
    }
};

QStringList linesOf(const CombinedView &view)
{
    QStringList out;
    for (qsizetype row = 0; row < view.size(); ++row)
        out.append(view.line(row));
    return out;
}

// Where two buffers differ, byte by byte.
QList<qsizetype> differences(const QByteArray &x, const QByteArray &y)
{
    // Offsets past the end of the shorter buffer count as differences, so a file that grew or
    // shrank cannot pass for unchanged.
    QList<qsizetype> at;
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i)
        if (i >= x.size() || i >= y.size() || x.at(i) != y.at(i))
            at.append(i);
    return at;
}

} // namespace

// Each slot makes its own ViewFixture, so files changed by one test are not seen by the next.
class TestCombinedView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickedLinesComeFirstConsolidatedAreLeftOut()
    {
        ViewFixture f;
        // "Missing" has no sheet file. It adds no row and does not stop C, named after it, from
        // being counted.
        const CombinedView view = f.built({"A", "B", "Missing", "C"});
        QCOMPARE(linesOf(view), (QStringList{f.a[2], f.b[2], f.a[1], f.b[1]}));
        QCOMPARE(view.account(1), QStringLiteral("B"));
        // Positions count from 0 within the account's own sheet, not within the view: row 1 is the
        // third line of B.
        QCOMPARE(view.position(1), 2);
        QCOMPARE(view.position(2), 1);
        // Every last balance counts, C's too, whose lines are all consolidated.
        QCOMPARE(view.combinedBalance(), Amount::read(u"148"));
        // The outstanding lines are A's debit of 10 and B's credit of 5, hence -10 + 5 = -5.
        QCOMPARE(view.outstanding(), Amount::read(u"-5"));
    }

    // The file's empty lines are not lines of the sheet: positions count the others, so the
    // tick lands on the line that was shown.
    void positionsCountTheLinesThatAreThere()
    {
        ViewFixture f;
        // The extra line ends, a CRLF and a bare LF, put empty space between the first and second
        // lines. If it were counted, a[1] would no longer be at position 1 and the tick would miss
        // it.
        QByteArray withGap =
            TextFile::encodeLines({f.a[0]}) + "\r\n\n" + TextFile::encodeLines({f.a[1], f.a[2]});
        f.folder.writeBytes(sheetPath("A"), withGap);
        CombinedView view = f.built({"A"});
        QCOMPARE(view.line(1), f.a[1]);
        QCOMPARE(view.position(1), 1);
        QVERIFY(view.toggleTick(f.book, 1).ok());
        QCOMPARE(f.folder.readLines(sheetPath("A")),
                 (QStringList{f.a[0], Ledger::withMarkLetter(f.a[1], u'P'), f.a[2]}));
    }

    void unreadableSheetEndsTheBuilding()
    {
        ViewFixture f;
        // The view is first built with A alone, so that there is something to lose when the second
        // build fails.
        CombinedView view = f.built({"A"});
        // A folder in its place: there, but no sheet to read.
        QFile::remove(f.folder.path(sheetPath("B")));
        QDir().mkpath(f.folder.path(sheetPath("B")));
        const Result r = view.build(f.book, {"A", "B"});
        QVERIFY(!r);
        QVERIFY(r.error().startsWith(QStringLiteral("Le compte B n'a pas pu être lu")));
        // A failed build leaves the earlier content whole: A had been readable again, yet the view
        // still holds its former account and its two rows.
        QCOMPARE(view.accounts(), QStringList{"A"});
        QCOMPARE(view.size(), 2);
    }

    // A tick changes one byte of its file, the one in column 76; twice, none.
    void tickTouchesColumn76Alone()
    {
        ViewFixture f;
        CombinedView view = f.built();
        const QByteArray before = f.bytes("A");
        QVERIFY(view.toggleTick(f.book, 2).ok()); // A's outstanding line
        const QList<qsizetype> changed = differences(before, f.bytes("A"));
        // The line is searched in its encoded form because the offset needed is one in the file's
        // bytes.
        const qsizetype lineStart = before.indexOf(TextFile::encode(f.a[1]));
        // Column 76 counts from 1, so it is 75 bytes after the start of the line.
        QCOMPARE(changed, QList<qsizetype>{lineStart + 75});
        // The row stays at 2 although it is now ticked: ticked lines are put first when the view
        // is built, not at each tick. A row number held by the caller therefore stays valid.
        QCOMPARE(view.markLetter(2), QChar(u'P'));
        QCOMPARE(view.line(2), f.folder.readLines(sheetPath("A")).at(1));
        QVERIFY(view.toggleTick(f.book, 2).ok());
        QCOMPARE(f.bytes("A"), before);
        QCOMPARE(view.markLetter(0), QChar(u'P'));
        QVERIFY(view.toggleTick(f.book, 0).ok()); // a tick taken away leaves a blank
        QCOMPARE(f.folder.readLines(sheetPath("A")).at(2), Ledger::withMarkLetter(f.a[2], u' '));
    }

    // The file changed since the view read it: nothing of it is written over.
    void changedFileIsNeverWrittenOver_data()
    {
        QTest::addColumn<QStringList>("nowInA");
        // Needed here only for its lines; the test builds another fixture, whose sheets hold the
        // same texts.
        ViewFixture f;
        const QString edited =
            QString(f.a[1]).replace(QStringLiteral("A dehors"), QStringLiteral("Autre    "));
        QTest::newRow("line edited") << QStringList{f.a[0], edited, f.a[2]};
        // a[1] is still in the file, but one place lower. Position 1 now holds a[2], so the tick
        // must be refused rather than land on the wrong line.
        QTest::newRow("line inserted before") << QStringList{f.a[0], f.a[2], f.a[1], f.a[2]};
        // Position 1 no longer exists, which must also be reported as a change.
        QTest::newRow("lines removed") << QStringList{f.a[0]};
    }
    void changedFileIsNeverWrittenOver()
    {
        QFETCH(QStringList, nowInA);
        ViewFixture f;
        CombinedView view = f.built();
        // Written straight to the disk, without the Book, after the view has read the sheet.
        f.folder.writeLines(sheetPath("A"), nowInA);
        const QByteArray now = f.bytes("A");
        const Book::RewriteResult r = view.toggleTick(f.book, 2);
        QCOMPARE(r.status, Status::Changed);
        QVERIFY(r.error.startsWith(QStringLiteral("Le compte A a changé sur le disque")));
        QCOMPARE(f.bytes("A"), now);
        // The refused tick leaves the row as it was read, without a P that the file does not have.
        QCOMPARE(view.line(2), f.a[1]);
    }

    void consolidationMarksTheTickedLinesOnly()
    {
        ViewFixture f;
        CombinedView view = f.built();
        // The new tick must be consolidated along with the one already in the file, so both of B's
        // lines end up with E.
        QVERIFY(view.toggleTick(f.book, 3).ok()); // B's outstanding line, ticked now
        const Book::RewriteResult r = view.consolidate(f.book);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(f.folder.readLines(sheetPath("A")),
                 (QStringList{f.a[0], f.a[1], Ledger::withMarkLetter(f.a[2], u'E')}));
        QCOMPARE(f.folder.readLines(sheetPath("B")),
                 (QStringList{f.b[0], Ledger::withMarkLetter(f.b[1], u'E'),
                              Ledger::withMarkLetter(f.b[2], u'E')}));
        // Consolidated lines are left out of a new view, so only A's line that was never ticked
        // remains.
        QCOMPARE(linesOf(f.built()), QStringList{f.a[1]});
    }

    // One file changed, or one that cannot be written: none is changed.
    void consolidationIsAllOrNothing()
    {
        ViewFixture f;
        CombinedView view = f.built();
        const QByteArray a = f.bytes("A");
        // Drops b[2], the ticked line that the view would consolidate, while A is still as it was
        // read.
        f.folder.writeLines(sheetPath("B"), {f.b[0], f.b[1]});
        QCOMPARE(view.consolidate(f.book).status, Status::Changed);
        QCOMPARE(f.bytes("A"), a);
        // With B's lines back, the same view can be used again: the refusal above did not alter
        // it.
        f.folder.writeLines(sheetPath("B"), f.b);
        const QByteArray b = f.bytes("B");
        // B is written after A, and refused: A is put back.
        QFile::setPermissions(f.folder.path(sheetPath("B")), QFileDevice::ReadOwner);
        const Book::RewriteResult r = view.consolidate(f.book);
        QCOMPARE(r.status, Status::Failed);
        // The file that failed is named, and why; A is not said to have failed.
        QVERIFY2(r.error.startsWith(QStringLiteral("Le compte B n'a pas pu être enregistré : le "
                                                   "fichier ") +
                                    f.folder.path(sheetPath("B")) +
                                    QStringLiteral(" est protégé en écriture.")),
                 qPrintable(r.error));
        QCOMPARE(f.bytes("A"), a);
        QCOMPARE(f.bytes("B"), b);
        // The rows still show P, not E, since the files were put back.
        QCOMPARE(view.markLetter(0), QChar(u'P'));
    }

    // The book's own writes reach the view through its notice: lines changed in place keep
    // their rows (a tick of another view), another number of lines builds the view again.
    void viewFollowsTheBooksNotices()
    {
        ViewFixture f;
        CombinedView view = f.built({"A", "B"});
        // The view is not connected to the signal. The spy keeps each notice, and the test hands
        // the latest one to follow(), as the view's owner has to do.
        QSignalSpy changed(&f.book, &Book::changed);
        const QString ticked = Ledger::withMarkLetter(f.b[1], u'P');
        // The old text goes with the new one, so that the Book can check that the line at position
        // 1 is still the expected one.
        QVERIFY(f.book.rewriteLines({{QStringLiteral("B"), 1, f.b[1], ticked}}).ok());
        CombinedView::Followed followed =
            view.follow(f.book, changed.last().at(0).value<Book::Changes>());
        QVERIFY(followed.touched && !followed.rebuilt);
        QCOMPARE(linesOf(view), (QStringList{f.a[2], f.b[2], f.a[1], ticked}));
        // B's credit of 5 is now ticked and leaves the outstanding total, from -5 to -10.
        QCOMPARE(view.outstanding(), Amount::read(u"-10"));

        Book::Changes others;
        // C is not among this view's accounts, and a change to the lists alone does not concern it
        // either.
        others.sheets = {QStringLiteral("C")};
        others.lists = true;
        QVERIFY(!view.follow(f.book, others).touched);

        LedgerLine added;
        added.date = QStringLiteral("06/01/2024");
        added.label = QStringLiteral("A ajoutee");
        added.debit = QStringLiteral("3");
        // The order matters: the account is chosen and its sheet opened before the line is
        // appended, and saving must come before the latest notice is read.
        f.book.setAccount(QStringLiteral("A"));
        f.book.openSheet();
        f.book.appendOperation(added);
        QVERIFY(f.book.saveSheet());
        followed = view.follow(f.book, changed.last().at(0).value<Book::Changes>());
        QVERIFY(followed.touched && followed.rebuilt && followed.result);
        QCOMPARE(view.size(), 5);
        // The sheet had three lines, so the added one is at position 3. It is outstanding and
        // follows the three ticked lines and a[1], which makes it row 4.
        QCOMPARE(view.line(4), f.book.sheet().line(3));
        // The new debit of 3 lowers A from 70 to 67; with B's 48 that makes 115.
        QCOMPARE(view.combinedBalance().format(), QStringLiteral("115.00"));
    }

    void selectionKeepsTheOrderOfFirstClicks_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QList<bool>>("selected");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("click order")
            << QStringList{"C", "A"} << QList<bool>{true, false, true} << QStringList{"C", "A"};
        QTest::newRow("deselected, then another")
            << QStringList{"A", "A", "B"} << QList<bool>{false, true, false} << QStringList{"B"};
        // B was clicked and comes first; A and C are selected without a click and follow in the
        // order of the account list.
        QTest::newRow("Tous after a click")
            << QStringList{"B"} << QList<bool>{true, true, true} << QStringList{"B", "A", "C"};
        QTest::newRow("nothing selected")
            << QStringList{"A"} << QList<bool>{false, false, false} << QStringList{};
    }
    void selectionKeepsTheOrderOfFirstClicks()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<bool>, selected);
        QFETCH(QStringList, chosen);
        AccountSelection s;
        for (const QString &c : clicks)
            s.click(c);
        // The flags, parallel to the account list, decide which accounts are chosen; the clicks
        // only decide their order. An account clicked but no longer selected is therefore left
        // out.
        QCOMPARE(s.chosen({"A", "B", "C"}, selected), chosen);
    }
};

// No window is needed: the view is exercised as plain data, under a QCoreApplication.
QTEST_GUILESS_MAIN(TestCombinedView)
#include "tst_combinedview.moc"
