#include "core/TextFile.h"
#include "ledger/AccountList.h"
#include "ledger/FrenchOrder.h"
#include "ledger/LabelList.h"
#include "ledger/ListFile.h"
#include "support/TestFolder.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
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

    // The label order read from the table is the collator's own: every pair of characters of
    // the code page, then texts drawn at random from letters with and without accents, the
    // ligatures, blanks, digits and punctuation.
    void frenchOrderIsTheCollatorsOrder()
    {
        QCollator collator{QLocale(QLocale::French)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        auto same = [&](const QString &a, const QString &b) {
            const std::optional<int> ours = FrenchOrder::compare(a, b);
            if (!ours || sign(*ours) != sign(collator.compare(a, b))) {
                qWarning() << a << b << (ours ? *ours : 99) << collator.compare(a, b);
                return false;
            }
            return true;
        };
        QString all;
        for (int b = 0; b < 256; ++b)
            all += TextFile::decodeByte(char(b));
        for (QChar x : all) {
            for (QChar y : all)
                QVERIFY(same(QString(x), QString(y)));
        }
        const QString alphabet = QStringLiteral("aAbcCeEéÉèêëiîïoôœŒuùûüyÿæÆßçÇnñ  -'.,&/0129½²ªº"
                                                "()€$%«»°_") +
                                 all;
        QRandomGenerator random(20261220);
        for (int n = 0; n < 200000; ++n) {
            QString a, b;
            for (QString *text : {&a, &b}) {
                for (int i = random.bounded(9); i > 0; --i)
                    *text += alphabet[random.bounded(alphabet.size() - (n % 2 ? 0 : 256))];
            }
            // Half the pairs share a head, so that the later characters decide.
            if (n % 3 == 0)
                b = a.left(random.bounded(a.size() + 1)) + b;
            QVERIFY(same(a, b));
        }
    }

    // A text outside the code page has no weights in the table: the collator orders it.
    void labelsOutsideTheCodePageStillSort()
    {
        QVERIFY(!FrenchOrder::compare(u"Ωmega", u"alpha"));
        LabelList labels;
        labels.assign({"Zèbre", "Ωmega", "alpha"});
        QCOMPARE(labels.items(), (QStringList{"alpha", "Zèbre", "Ωmega"}));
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
