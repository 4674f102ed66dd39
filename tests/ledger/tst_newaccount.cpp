/*
 * Checks what creating an account relies on: the first line of its sheet, and the rules for its
 * name. The opening line is compared whole, with the expected text assembled column by column from
 * the table. Names are taken apart into a short name and the abbreviation in parentheses, put
 * together again, and tested for use as a file name. Nothing here touches the disk.
 */
#include "ledger/AccountNaming.h"
#include "ledger/LabelList.h"
#include "ledger/OpeningLine.h"

#include <QTest>

// The data operations behind a new account: its name, its opening line, and the offer to
// add an unknown label or category to its list.
class TestNewAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingLine_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("balance");
        QTest::newRow("credit") << "1000"
                                << "0.00"
                                << "1000.00"
                                << "1000.00";
        // The sign chooses the column: the amount is written without it as a debit, and the
        // balance carries it.
        QTest::newRow("minus makes a debit") << "-150"
                                             << "150.00"
                                             << "0.00"
                                             << "-150.00";
        QTest::newRow("zero") << "0"
                              << "0.00"
                              << "0.00"
                              << "0.00";
        // An unreadable amount does not stop the line from being made, it counts as zero.
        QTest::newRow("not a number") << "abc"
                                      << "0.00"
                                      << "0.00"
                                      << "0.00";
        QTest::newRow("rounded") << "12.345"
                                 << "0.00"
                                 << "12.35"
                                 << "12.35";
        // The balance follows the amount as written, so a recomputation finds it unchanged.
        QTest::newRow("nine digits lose the cents") << "123456789.5"
                                                    << "0.00"
                                                    << "123456789"
                                                    << "123456789.00";
        // The balance keeps every digit of the debit it comes from.
        QTest::newRow("large debit keeps its cents in the balance") << "-9999999.99"
                                                                    << "9999999.99"
                                                                    << "0.00"
                                                                    << "-9999999.99";
    }
    void openingLine()
    {
        QFETCH(QString, amount);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, balance);
        const QString line = OpeningLine::compose(QDate(2026, 12, 20), amount);
        // The blanks are counted from the layout: date, cheque and "Report" take 12 + 10 + 6 = 28
        // characters, and 18 more reach the debit at column 46. The 14 after the balance lead to
        // the info at 105, itself padded to 24 before the category.
        const QString expected = QStringLiteral("20/12/2026  Aucun     Report") +
                                 QString(18, u' ') + debit.rightJustified(13) +
                                 credit.rightJustified(13) + QStringLiteral("   E") +
                                 balance.rightJustified(15) + QString(14, u' ') +
                                 QStringLiteral("Ouverture du compte     Divers");
        QCOMPARE(line, expected);
    }

    void folderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("abbreviation");
        QTest::newRow("folder") << "Réserve(CA)" << true << "Réserve"
                                << "CA";
        QTest::newRow("dotted abbreviation") << "C.Visa(C.A)" << true << "C.Visa"
                                             << "C.A";
        // The cut is made at the first opening parenthesis and only the final closing one is
        // dropped, which leaves "b)(CA" as the abbreviation.
        QTest::newRow("first parenthesis splits") << "A(b)(CA)" << true << "A"
                                                  << "b)(CA";
        QTest::newRow("main account") << "C.Agricole" << false << ""
                                      << "";
        QTest::newRow("closing parenthesis alone") << "Compte)" << false << ""
                                                   << "";
    }
    void folderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QCOMPARE(AccountNaming::isFolder(name), folder);
        const AccountNaming::FolderParts parts = AccountNaming::splitFolder(name);
        // QTEST looks up the expected value by column name, so these two columns are not fetched
        // above and their names must match the table.
        QTEST(parts.shortName, "shortName");
        QTEST(parts.abbreviation, "abbreviation");
        // Joining the parts has to give back the same name. Other names split into two empty parts
        // and cannot be rebuilt from them.
        if (folder)
            QCOMPARE(AccountNaming::folderName(parts.shortName, parts.abbreviation), name);
    }

    // The blank in front of the short name must go, or the same folder could exist under two names
    // that look alike.
    void folderNameDropsOuterBlanks()
    {
        QCOMPARE(AccountNaming::folderName(QStringLiteral(" Réserve"), QStringLiteral("CA")),
                 QStringLiteral("Réserve(CA)"));
    }

    // Separators and the colon are refused wherever they stand, since they would lead a path
    // elsewhere. Dots are refused only when they are the whole name, "." or "..", so "a..b"
    // passes.
    void fileSafeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "C.Agricole" << true;
        QTest::newRow("folder") << "Réserve(CA)" << true;
        QTest::newRow("dots inside") << "a..b" << true;
        QTest::newRow("slash") << "../x" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive colon") << "C:compte" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
    }
    void fileSafeNames()
    {
        QFETCH(QString, name);
        QTEST(AccountNaming::isFileSafe(name), "safe");
    }
};

QTEST_GUILESS_MAIN(TestNewAccount)
#include "tst_newaccount.moc"
