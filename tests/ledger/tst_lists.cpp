#include "ledger/AccountList.h"
#include "ledger/LabelList.h"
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
};

QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
