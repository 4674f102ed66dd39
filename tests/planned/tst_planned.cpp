/*
 * Checks planned operations from a single line of text up to the file that stores the list.
 * PlannedOperation::line() builds the lines, which then go as plain strings to PlannedList for
 * sorting and due checks, and to PlannedFile for storage, while Periodicity is tried on date texts
 * alone. The reference day is passed in by the tests, so a due check does not depend on the clock.
 * The tests that touch the disk each make their own TestFolder, and no slot relies on another
 * having run.
 */
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "planned/Periodicity.h"
#include "planned/PlannedFile.h"
#include "planned/PlannedList.h"
#include "planned/PlannedOperation.h"
#include "support/TestFolder.h"

#include <QTest>

namespace {

QString line(const QString &date, const QString &debit = QStringLiteral("10.00"),
             const QString &label = QStringLiteral("Loyer"))
{
    PlannedOperation op;
    op.date = date;
    op.periodicity = QStringLiteral("Mensuel");
    op.label = label;
    op.debit = debit;
    op.credit = QStringLiteral("0.00");
    op.debitAccount = QStringLiteral("CCP");
    return op.line();
}

// The parse result is dereferenced unchecked, so the text must be a real dd/MM/yyyy date.
QDate d(const char *text)
{
    return *DateText::parse(QString::fromLatin1(text));
}

} // namespace

// Qt Test calls each private slot in turn. A slot named with _data is not a test itself: it fills
// the table whose rows the slot of the same name fetches one at a time.
class TestPlanned : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineColumns()
    {
        PlannedOperation op;
        op.date = QStringLiteral("05/03/2027");
        op.periodicity = QStringLiteral("Trimestriel");
        op.label = QStringLiteral("Épargne logement");
        op.debit = QStringLiteral("150.00");
        op.credit = QStringLiteral("0.00");
        op.debitAccount = QStringLiteral("C.Agricole");
        op.creditAccount = QStringLiteral("Réserve(CA)");
        const QString text = op.line();
        QCOMPARE(text.size(), PlannedOperation::LineWidth);
        // Offsets count from 0: the date takes 0 to 9, the periodicity starts at 12 and the label
        // at 24. The debit is right-aligned in the 13 characters from 48, so "150.00" comes after
        // seven blanks. The credit account is right-aligned too, against the end of the line.
        QCOMPARE(text.left(24), QStringLiteral("05/03/2027  Trimestriel "));
        QCOMPARE(text.mid(48, 13), QStringLiteral("       150.00"));
        QCOMPARE(text.mid(74, 34).trimmed(), QStringLiteral("C.Agricole"));
        QVERIFY(text.endsWith(QStringLiteral("             Réserve(CA)")));
        const PlannedOperation back = PlannedOperation::read(text);
        // Comparing the rewritten line with the first one covers every column at once, including
        // those not checked above.
        QCOMPARE(back.line(), text);
        QCOMPARE(back.kind(), PlannedOperation::Kind::Transfer);
    }

    // A line cut short or typed by hand reads field by field, whatever is missing.
    void handEditedLines()
    {
        // "Salaire" starts at offset 24, the label's column, and the text stops there. The fields
        // beyond it must come back empty, and with neither account named the kind is None.
        const PlannedOperation shortLine =
            PlannedOperation::read(QStringLiteral("01/02/2027  Unique      Salaire"));
        QCOMPARE(shortLine.label, QStringLiteral("Salaire"));
        QVERIFY(shortLine.debit.isEmpty() && shortLine.creditAccount.isEmpty());
        QCOMPARE(shortLine.kind(), PlannedOperation::Kind::None);
        // The text has the shape of a date, but February has no 31st, so there is no due date.
        QVERIFY(!PlannedOperation::read(QStringLiteral("31/02/2027")).dueDate());
        QVERIFY(PlannedOperation::read(QString()).date.isEmpty());
    }

    void kinds()
    {
        // The amounts stay empty throughout: the kind follows from which accounts are named.
        // Credit account alone gives Credit, both give Transfer, debit account alone gives Debit.
        PlannedOperation op;
        op.creditAccount = QStringLiteral("CCP");
        QCOMPARE(op.kind(), PlannedOperation::Kind::Credit);
        op.debitAccount = QStringLiteral("Livret");
        QCOMPARE(op.kind(), PlannedOperation::Kind::Transfer);
        op.creditAccount.clear();
        QCOMPARE(op.kind(), PlannedOperation::Kind::Debit);
    }

    void sortByDateThenText()
    {
        const QString undated = line(QStringLiteral("bientôt"));
        // Date, periodicity and debit are the same in both lines, so the label is the first thing
        // to tell them apart. With case respected, "LOYER B" would come first, since capitals sort
        // before small letters.
        const QString b = line(QStringLiteral("10/01/2027"), "20.00", "loyer");
        const QString a = line(QStringLiteral("10/01/2027"), "20.00", "LOYER B");
        QStringList lines = {undated, line(QStringLiteral("15/03/2027")), b,
                             line(QStringLiteral("01/12/2026")), a};
        PlannedList::sort(lines);
        QCOMPARE(lines.at(0).left(10), QStringLiteral("01/12/2026"));
        // Same date: the texts decide, case ignored ("loyer" before "LOYER B").
        QCOMPARE(lines.at(1), b);
        QCOMPARE(lines.at(2), a);
        QCOMPARE(lines.at(3).left(10), QStringLiteral("15/03/2027"));
        // A line without a readable date goes after the dated ones instead of being dropped.
        QCOMPARE(lines.at(4), undated);
    }

    void due_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("due");
        QTest::newRow("yesterday") << "19/12/2026" << 0 << true;
        QTest::newRow("today") << "20/12/2026" << 0 << true;
        QTest::newRow("tomorrow, no anticipation") << "21/12/2026" << 0 << false;
        // The limit day itself counts: 20/12 plus 3 days is 23/12, which is due, while 24/12 in
        // the next row is not.
        QTest::newRow("in 3 days, 3 ahead") << "23/12/2026" << 3 << true;
        QTest::newRow("in 4 days, 3 ahead") << "24/12/2026" << 3 << false;
        // Even 99 days of anticipation do not make an undated line due.
        QTest::newRow("not a date") << "xx/12/2026" << 99 << false;
        QTest::newRow("empty date") << "" << 99 << false;
    }
    void due()
    {
        QFETCH(QString, date);
        QFETCH(int, days);
        QFETCH(bool, due);
        const qint64 limit = PlannedList::dueLimit(QDate(2026, 12, 20), days);
        QCOMPARE(PlannedList::isDue(line(date), limit), due);
    }

    // A line that cannot be dated is passed over: the operations after it are still found.
    void badLineHidesNothing()
    {
        const QStringList lines = {line(QStringLiteral("20/12/2026")), line(QStringLiteral("??")),
                                   line(QStringLiteral("01/12/2026"))};
        const qint64 limit = PlannedList::dueLimit(QDate(2026, 12, 20), 0);
        QCOMPARE(PlannedList::countDue(lines, limit), 2);
        QCOMPARE(PlannedList::firstDue(lines, limit), 0);
        QCOMPARE(PlannedList::firstDue(lines.mid(1), limit), 1);
        // Nothing due gives -1, so a caller must test for it before using the index.
        QCOMPARE(PlannedList::firstDue({line(QStringLiteral("01/01/2030"))}, limit), -1);
    }

    void anticipation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::newRow("digits") << "3" << 3;
        // Two digits are the most accepted, so 99 is the largest anticipation. Other text, such as
        // "120" or "3j", counts as 0 days rather than being cut down to its valid part.
        QTest::newRow("two digits") << "99" << 99;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "3j" << 0;
        QTest::newRow("three digits") << "120" << 0;
        QTest::newRow("negative") << "-1" << 0;
    }
    void anticipation()
    {
        QFETCH(QString, text);
        QFETCH(int, days);
        QCOMPARE(PlannedList::anticipationDays(text), days);
    }

    void periods_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("dates"); // each date followed by the next one
        // Each step starts from the previous result, not from the first date. Once 31/01 has been
        // shortened to 28/02, the day stays 28 in March and April.
        QTest::newRow("Mensuel from 31/01")
            << "Mensuel" << QStringList{"31/01/2027", "28/02/2027", "28/03/2027", "28/04/2027"};
        QTest::newRow("Mensuel, leap year")
            << "Mensuel" << QStringList{"31/01/2028", "29/02/2028", "29/03/2028"};
        QTest::newRow("Mensuel, 31/08") << "Mensuel" << QStringList{"31/08/2027", "30/09/2027"};
        // Bimensuel is a step of 15 days, not half a month: 20/12 plus 15 days is 04/01, then
        // 19/01.
        QTest::newRow("Bimensuel")
            << "Bimensuel" << QStringList{"20/12/2026", "04/01/2027", "19/01/2027"};
        QTest::newRow("Bimestriel") << "Bimestriel" << QStringList{"31/12/2026", "28/02/2027"};
        QTest::newRow("Trimestriel") << "Trimestriel" << QStringList{"30/11/2026", "28/02/2027"};
        QTest::newRow("Semestriel") << "Semestriel" << QStringList{"31/08/2027", "29/02/2028"};
        QTest::newRow("Annuel from 29/02")
            << "Annuel" << QStringList{"29/02/2028", "28/02/2029", "28/02/2030"};
        QTest::newRow("Unique keeps it") << "Unique" << QStringList{"05/05/2027", "05/05/2027"};
        QTest::newRow("empty is Unique") << "" << QStringList{"05/05/2027", "05/05/2027"};
        // An unknown word empties the date, whereas an empty word leaves it as it is.
        QTest::newRow("no step: emptied") << "Hebdo" << QStringList{"05/05/2027", ""};
        QTest::newRow("not a date stays") << "Mensuel" << QStringList{"bientôt", "bientôt"};
    }
    void periods()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, dates);
        // A list of n dates gives n - 1 checks, each result being the start of the next.
        for (qsizetype i = 0; i + 1 < dates.size(); ++i)
            QCOMPARE(Periodicity::nextDateText(dates.at(i), word), dates.at(i + 1));
        // The count matches the words in the table that are known: Mensuel, Bimensuel, Bimestriel,
        // Trimestriel, Semestriel, Annuel and Unique.
        QCOMPARE(Periodicity::words().size(), 7);
        QCOMPARE(Periodicity::next(d("15/01/2027"), QStringLiteral("Annuel")), d("15/01/2028"));
    }

    void file()
    {
        TestFolder folder;
        // No file yet is reported as Missing, distinct from the Failed status that a refused
        // folder gives.
        QCOMPARE(PlannedFile::read(folder.dir).status, TextFile::Bytes::Status::Missing);
        folder.writeLines(DataFiles::planned(), {line("01/01/2027"), "", line("02/01/2027")});
        const TextFile::Lines read = PlannedFile::read(folder.dir);
        QCOMPARE(read.status, TextFile::Bytes::Status::Read);
        // Three lines were written, but the empty one in the middle is not an operation and is
        // left out.
        QCOMPARE(read.lines.size(), 2);

        QVERIFY(PlannedFile::write(folder.dir, {read.lines.at(1)}).ok());
        // The raw bytes are compared because reading the lines back would hide a wrong encoding or
        // line ending.
        QCOMPARE(folder.readBytes(DataFiles::planned()),
                 TextFile::encode(read.lines.at(1)) + "\r\n");
        // An execution that empties the list leaves a file of no lines.
        QVERIFY(PlannedFile::write(folder.dir, {}).ok());
        QVERIFY(folder.exists(DataFiles::planned()));
        QVERIFY(folder.readBytes(DataFiles::planned()).isEmpty());
        QVERIFY(PlannedFile::remove(folder.dir).ok());
        QVERIFY(!folder.exists(DataFiles::planned()));
        // Removing a file that is already gone counts as success, so a removal can be repeated.
        QVERIFY(PlannedFile::remove(folder.dir).ok());
    }

    // A Cfdat that leads out of the data folder is neither read nor written.
    void linkedFolderRefused()
    {
        TestFolder folder, elsewhere;
        elsewhere.writeLines(QStringLiteral("Futur.dat"), {line("01/01/2027")});
        QVERIFY(QFile::link(elsewhere.temp.path(), folder.path(QStringLiteral("Cfdat"))));
        QCOMPARE(PlannedFile::read(folder.dir).status, TextFile::Bytes::Status::Failed);
        QVERIFY(!PlannedFile::write(folder.dir, {}).ok());
        QVERIFY(!PlannedFile::remove(folder.dir).ok());
        // The one line still there shows that neither call followed the link: the write would have
        // emptied the file, the removal deleted it.
        QCOMPARE(elsewhere.readLines(QStringLiteral("Futur.dat")).size(), 1);
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPlanned)
#include "tst_planned.moc"
