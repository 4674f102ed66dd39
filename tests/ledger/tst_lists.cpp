#include "ledger/AccountList.h"
#include "ledger/LabelList.h"
#include "ledger/ListFile.h"
#include "support/TestFolder.h"

#include <QTest>

// The lists kept beside the sheets: the accounts with the main account of each, and the
// labels offered by the entry.
class TestLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QVERIFY(list->write(folder.dir));
        QCOMPARE(folder.readLines(QStringLiteral("Cfdat/Compte1.dat")).size(), 3);
    }

    void labelsStayAlphabetical()
    {
        LabelList labels;
        labels.assign({"Zoo", "école", "Banque", "eau"});
        QCOMPARE(labels.items(), (QStringList{"Banque", "eau", "école", "Zoo"}));
        labels.insert(QStringLiteral("Edf"));
        labels.insert(QStringLiteral("banque"));
        QCOMPARE(labels.items(), (QStringList{"Banque", "banque", "eau", "école", "Edf", "Zoo"}));
    }

    // A list read from its file holds what its bytes give: the non-empty lines, whatever their
    // line ends.
    void fileAndBytesGiveTheSameEntries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("CR LF, empty lines")
            << QByteArray("Loyer\r\n\r\nEDF\r\n") << QStringList{"Loyer", "EDF"};
        QTest::newRow("LF alone, no last end")
            << QByteArray("Loyer\n\nEDF") << QStringList{"Loyer", "EDF"};
        QTest::newRow("Windows-1252") << QByteArray("\x80 \xe9"
                                                    "cole\r\n")
                                      << QStringList{QStringLiteral("€ école")};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void fileAndBytesGiveTheSameEntries()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        TestFolder folder;
        folder.writeBytes(QStringLiteral("Cfdat/Libell.dat"), bytes);
        QCOMPARE(ListFile::entries(bytes), entries);
        QCOMPARE(ListFile::read(folder.path(QStringLiteral("Cfdat/Libell.dat"))), entries);
    }
};

QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
