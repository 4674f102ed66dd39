/*
 * Checks the operations on an account's sheet held as a list of fixed-width text lines: running
 * balances, the sort by date, and the sheet's file, along with the account and label lists. Most
 * cases build lines whose balances are already right, disturb them, run the operation and compare
 * whole lines, so a change to another column shows as well. Where a faster path exists, the
 * expected result is worked out again the plain way inside the test. The operations change the
 * list they are given, which is why the tests work on copies.
 */
#include "ledger/AccountList.h"
#include "ledger/AccountSheet.h"
#include "ledger/LabelList.h"
#include "ledger/LedgerLine.h"
#include "ledger/SheetOrder.h"
#include "support/SheetBuilder.h"
#include "support/TestFolder.h"

#include <QTest>

#include <algorithm>

namespace {

// The balance takes 15 characters from column 76, right-aligned, hence the trim. A line that ends
// before column 76 gives an empty text, not an error.
QStringList balances(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out.append(l.mid(76, 15).trimmed());
    return out;
}

} // namespace

class TestAccountSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recomputeChangesOnlyBalances()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "30", "0").add("03/01/2024", "80", "0");
        QStringList lines = b.lines;
        // Every balance is made stale first, so that a recompute doing nothing would fail.
        for (QString &l : lines)
            l = Ledger::withBalance(l, QStringLiteral("999.99"));
        AccountSheet::recomputeBalances(lines, 0, Amount());
        QCOMPARE(balances(lines), (QStringList{"100.00", "70.00", "-10.00"}));
        // The builder's lines already carry the right balances, so equality here shows that dates,
        // labels and amounts came through untouched.
        QCOMPARE(lines, b.lines);
    }

    // Lines written the program's way are added up in whole cents; every other form of an
    // amount goes through the exact decimals. Both must give the same sheet, line for line.
    void recomputeAgreesWithTheExactPath_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("before");
        SheetBuilder b;
        b.add("01/01/2024", "0", "1000")
            .add("02/01/2024", "12.5", "0")
            .add("03/01/2024", "0", "0.1");
        QTest::newRow("plain lines") << b.lines << "0";
        QStringList odd = b.lines;
        // The debit lies in columns 46 to 58, so the five characters from 54 are its "12.50". The
        // replacement has the same length and shifts nothing after it.
        odd[1].replace(54, 5, QStringLiteral("1.005")); // three decimals in the debit
        odd.append(QStringLiteral("05/01/2024  short line"));
        // The text starts inside the credit column, which begins at 59, and the line stops before
        // the balance column: an unreadable credit and a missing balance in one line.
        odd.append(b.lines.at(2).left(60) + QStringLiteral("        abc"));
        odd.append(b.lines.at(1).left(46) + QStringLiteral("         -3.00") +
                   b.lines.at(1).mid(60));
        odd.append(b.lines.at(1).left(46) + QStringLiteral(" 999999999.99") +
                   b.lines.at(1).mid(59));
        odd.append(b.lines.at(0));
        QTest::newRow("odd amounts and short lines") << odd << "0";
        QTest::newRow("starting balance with a fraction of a cent") << b.lines << "10.005";
        QTest::newRow("negative start") << b.lines << "-2500.75";
        // This start is already 16 characters long, one more than the balance column holds, so the
        // lines have to widen the same way on both paths.
        QTest::newRow("huge start") << b.lines << "9999999999999.99";
    }
    void recomputeAgreesWithTheExactPath()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, before);
        QStringList expected = lines;
        Amount balance = Amount::read(before);
        for (QString &line : expected) {
            // The balance is rounded after each line and carried on rounded. Rounding only at the
            // end could give other cents when an amount has three decimals, such as the 1.005
            // above.
            balance = (balance + Ledger::creditOf(line) - Ledger::debitOf(line)).roundedToCent();
            line = Ledger::withBalance(line, balance.format());
        }
        AccountSheet::recomputeBalances(lines, 0, Amount::read(before));
        QCOMPARE(lines, expected);
    }

    // The balance passed in is the one before the first recomputed line: 500 - 30 = 470, then 470
    // - 80 = 390. The line above the start keeps its 100.00.
    void recomputeFromMiddle()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "30", "0").add("03/01/2024", "80", "0");
        QStringList lines = b.lines;
        AccountSheet::recomputeBalances(lines, 1, Amount::read(u"500"));
        QCOMPARE(balances(lines), (QStringList{"100.00", "470.00", "390.00"}));
    }

    void sortByDateKeepsOrderAndRecomputes()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100", "Report")
            .add("10/01/2024", "30", "0", "b")
            .add("05/01/2024", "20", "0", "a")
            .add("10/01/2024", "5", "0", "B");
        QStringList lines = b.lines;
        QVERIFY(AccountSheet::sortByDate(lines).ok);
        QStringList labels;
        for (const QString &l : lines)
            labels.append(LedgerLine::read(l).label);
        // Equal days go by their whole text, case ignored: "B" and "b" tie on the label,
        // then the debit column decides ("    5.00" before "   30.00").
        QCOMPARE(labels, (QStringList{"Report", "a", "B", "b"}));
        QCOMPARE(balances(lines), (QStringList{"100.00", "80.00", "75.00", "45.00"}));
    }

    // The opening balance is not stored anywhere, it is worked back from the first line before the
    // sort: 990 + 10 = 1000. After the sort the credit of 5 comes first, giving 1005, then the
    // debit of 10 gives 995.
    void sortStartsFromTheFirstLinesOpening()
    {
        // A sheet whose first line is not an opening: the balance before it is kept.
        SheetBuilder b;
        b.add("02/01/2024", "10", "0").add("01/01/2024", "0", "5");
        QStringList lines = b.lines;
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i] = Ledger::withBalance(lines[i], i == 0 ? QStringLiteral("990.00")
                                                            : QStringLiteral("995.00"));
        QVERIFY(AccountSheet::sortByDate(lines).ok);
        QCOMPARE(balances(lines), (QStringList{"1005.00", "995.00"}));
    }

    // One unreadable date stops the whole sort. The result names the line, counted from 0, and the
    // list is left exactly as it was, neither reordered nor recomputed.
    void sortRefusesABadDate()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("32/01/2024", "1", "0");
        QStringList lines = b.lines;
        const auto result = AccountSheet::sortByDate(lines);
        QVERIFY(!result.ok);
        QCOMPARE(result.badLine, 1);
        QCOMPARE(lines, b.lines);
    }

    void tieBreakIgnoresCaseLikeQt_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("case only") << "abc"
                                   << "ABC";
        QTest::newRow("case, then a letter") << "abC"
                                             << "ABd";
        // "[" lies between "Z" and "a": folding to upper case would order it otherwise.
        QTest::newRow("bracket and letter") << "x["
                                            << "xA";
        // The underscore also lies between "Z" and "a", so it comes before "b" only when letters
        // are folded to lower case.
        QTest::newRow("underscore and letter") << "x_"
                                               << "xb";
        QTest::newRow("prefix") << "Loyer"
                                << "loyer 2";
        // Accents are compared by character code, not as a dictionary would: "é" comes after every
        // plain letter, so "Électricité" sorts after "electricite".
        QTest::newRow("accent against plain") << "Électricité"
                                              << "electricite";
        QTest::newRow("accents by case") << "crème"
                                         << "CRÈME";
        QTest::newRow("accent after ASCII") << "cafe"
                                            << "café";
        QTest::newRow("digits and blank") << "10/01/2024 "
                                          << "1/01/2024  ";
        QTest::newRow("empty") << ""
                               << "a";
    }
    void tieBreakIgnoresCaseLikeQt()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // Both directions are tried because a sort needs a strict order: texts apart only by case
        // must give false each way.
        QCOMPARE(SheetOrder::lessIgnoringCase(a, b), a.compare(b, Qt::CaseInsensitive) < 0);
        QCOMPARE(SheetOrder::lessIgnoringCase(b, a), b.compare(a, Qt::CaseInsensitive) < 0);
    }

    void sortMatchesAPlainStableSort()
    {
        // Many lines on few days, told apart by case, accents, the spelling of the date,
        // the cheque number or only far along the line: the order must be that of a plain
        // stable sort on (day, text ignoring case).
        const QStringList dates = {"03/02/2024", "3/2/2024", "03/02/24", "01/02/2024", "45325"};
        // On the scale where 01/01/1900 is 2, the number 45325 is 3 February 2024. Four of the
        // five spellings therefore share one day, and the text after the key decides most of the
        // order.
        const QStringList labels = {
            "loyer",       "Loyer", "LOYER",    "Électricité",
            "electricite", "Crème", "[Divers]", "Loyer et charges du mois de mai"};
        QStringList lines;
        for (int i = 0; i < 120; ++i) {
            LedgerLine l;
            l.date = dates.at(i % dates.size());
            l.cheque = i % 3 ? QString() : QString::number(i % 2);
            l.label = labels.at((i / 5) % labels.size()).left(LedgerLine::TextLimit);
            l.debit = Amount::fromInt(i % 4).format();
            l.credit = QStringLiteral("0.00");
            l.balance = QStringLiteral("0.00");
            l.info = i % 2 ? QStringLiteral("Info") : QStringLiteral("info");
            lines.append(l.compose());
        }
        QStringList expected = lines;
        std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            // The date field is the first 12 characters. The key is read without a check, which
            // holds only while every entry of the dates list above can be parsed.
            const qint64 ka = *SheetOrder::sortKey(QStringView(a).left(12));
            const qint64 kb = *SheetOrder::sortKey(QStringView(b).left(12));
            return ka != kb ? ka < kb : a.compare(b, Qt::CaseInsensitive) < 0;
        });
        // Taken from the unsorted first line, as the sort itself must do. The credit is left out
        // because these lines all have a credit of 0.00.
        const Amount before =
            Ledger::balanceOf(lines.constFirst()) + Ledger::debitOf(lines.constFirst());
        AccountSheet::recomputeBalances(expected, 0, before);
        QVERIFY(AccountSheet::sortByDate(lines).ok);
        QCOMPARE(lines, expected);
    }

    // Keys count days with 30/12/1899 as 0, so 01/01/1900 gives 2. A field that is already a day
    // number is its own key, and -1 stands for a field with no key.
    void sortKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("key");
        QTest::newRow("date") << "01/01/1900" << qint64(2);
        QTest::newRow("day number") << "36526" << qint64(36526);
        QTest::newRow("bad") << "x" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void sortKeys()
    {
        QFETCH(QString, field);
        QFETCH(qint64, key);
        auto k = SheetOrder::sortKey(field);
        QCOMPARE(k.value_or(-1), key);
    }

    // Reading accepts both line ends and a last line without one. Writing ends every line with CR
    // LF, so a file that is read and saved may change its bytes but not its lines.
    void fileSkipsEmptyLines()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "one\r\n\r\ntwo\n\nthree");
        auto lines = AccountSheet::readFile(folder.dir, QStringLiteral("A"));
        QVERIFY(lines);
        QCOMPARE(*lines, (QStringList{"one", "two", "three"}));
        QVERIFY(AccountSheet::writeFile(folder.dir, QStringLiteral("A"), *lines));
        QCOMPARE(folder.readBytes(QStringLiteral("Dth/A.dth")),
                 QByteArray("one\r\ntwo\r\nthree\r\n"));
    }

    void writeCreatesDth()
    {
        TestFolder folder;
        QVERIFY(AccountSheet::writeFile(folder.dir, QStringLiteral("Réserve(CA)"), {"l"}));
        QVERIFY(folder.exists(QStringLiteral("Dth/Réserve(CA).dth")));
        QVERIFY(!AccountSheet::readFile(folder.dir, QStringLiteral("none")));
    }

    // The two files are matched by position: the second gives the main account of the name on the
    // same line of the first. A missing entry makes the account its own parent, as for C, and
    // entries beyond the last account are dropped.
    void accountListsOfDifferentLengths()
    {
        TestFolder folder;
        folder.writeLines(QStringLiteral("Cfdat/Compte.dat"), {"A", "B(A)", "C"});
        folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), {"A", "A"});
        auto list = AccountList::read(folder.dir);
        QVERIFY(list);
        QCOMPARE(list->parents, (QStringList{"A", "A", "C"}));
        folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), {"A", "A", "C", "D", "E"});
        QCOMPARE(AccountList::read(folder.dir)->parents.size(), 3);
        // This list was read while the file was short. Writing it replaces the five lines by its
        // three parents.
        QVERIFY(list->write(folder.dir));
        QCOMPARE(folder.readLines(QStringLiteral("Cfdat/Compte1.dat")).size(), 3);
    }

    // The order is the French alphabetical one, not that of character codes: "école" stands
    // between "eau" and "Edf". A label that differs only by case is kept as an entry of its own,
    // after the one already there.
    void labelsStayAlphabetical()
    {
        LabelList labels;
        labels.assign({"Zoo", "école", "Banque", "eau"});
        QCOMPARE(labels.items(), (QStringList{"Banque", "eau", "école", "Zoo"}));
        labels.insert(QStringLiteral("Edf"));
        labels.insert(QStringLiteral("banque"));
        QCOMPARE(labels.items(), (QStringList{"Banque", "banque", "eau", "école", "Edf", "Zoo"}));
    }
};

QTEST_GUILESS_MAIN(TestAccountSheet)
#include "tst_accountsheet.moc"
