#include "app/Book.h"
#include "app/DataFolder.h"
#include "app/KeptCopies.h"
#include "app/Settings.h"
#include "core/DataFiles.h"
#include "ledger/LedgerLine.h"
#include "support/FakeServices.h"
#include "support/SheetBuilder.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QTest>

#include <unistd.h>

namespace {

using Files = QMap<QString, QByteArray>;

// Every file below `root` with its bytes, but the program's own lock, journal and copies.
Files filesBelow(const QString &root)
{
    Files all;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(root.size() + 1);
        if (name.startsWith(u'.') || name.startsWith(DataFiles::copiesFolder() + u'/'))
            continue;
        all.insert(name, TestFolder::readAt(path));
    }
    return all;
}

struct Fixture
{
    TestFolder folder;
    FakeClock clock;
    Settings settings;
    Book book{folder.dir, settings};

    Fixture()
    {
        settings.assign(Settings::defaultLines());
        settings.save(folder.dir);
        folder.writeLines(DataFiles::accountNames(), {"Banque", "Livret"});
        folder.writeLines(DataFiles::accountParents(), {"Banque", "Livret"});
        folder.writeLines(DataFiles::labels(), {"Report"});
        folder.writeLines(DataFiles::sheet("Banque"),
                          SheetBuilder().add("01/12/2026", "0", "1000", "Report").lines);
        folder.writeLines(DataFiles::sheet("Livret"),
                          SheetBuilder().add("01/12/2026", "0", "50", "Report").lines);
        book.setClock(&clock);
        book.loadAccounts();
        book.setAccount(QStringLiteral("Banque"));
        book.openSheet();
    }
    Files data() const { return filesBelow(folder.temp.path()); }
    Files copy(const QString &name) const
    {
        return filesBelow(KeptCopies::folderOf(folder.temp.path(), name));
    }
    void entry(const QString &label)
    {
        LedgerLine line;
        line.date = clock.date.toString(QStringLiteral("dd/MM/yyyy"));
        line.label = label;
        line.debit = QStringLiteral("12.50");
        QVERIFY(book.appendOperation(line) >= 0);
        QVERIFY(book.saveSheet());
    }
    QStringList oldestFirst() const { return KeptCopies::list(folder.temp.path()); }
};

} // namespace

class TestKeptCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three days of changes; the first day's copy put back gives that day's files byte for
    // byte, an account made since included, and Ctrl+Z gives back the three days.
    void aCopyRestoredAfterThreeDaysIsThatDaysFiles()
    {
        Fixture f;
        const Files dayOne = f.data();
        f.entry(QStringLiteral("Loyer"));
        const Sheet opening = Sheet::fromLines(
            SheetBuilder().add("20/12/2026", "0", "10", "Ouverture", "E", "Epargne").lines);
        QVERIFY(f.book.createAccount(QStringLiteral("Neuf"), QStringLiteral("Neuf"), opening));
        f.clock.date = f.clock.date.addDays(1);
        const Files dayTwo = f.data();
        f.entry(QStringLiteral("Courses"));
        f.clock.date = f.clock.date.addDays(1);
        f.entry(QStringLiteral("Essence"));
        f.entry(QStringLiteral("Pain"));
        const Files now = f.data();

        const QStringList copies = f.book.copies();
        QCOMPARE(copies.size(), 3);
        QCOMPARE(copies.last(), QStringLiteral("2026-12-20 10-00-00"));
        QCOMPARE(f.copy(copies.last()), dayOne);
        QCOMPARE(f.copy(copies.at(1)), dayTwo);

        QVERIFY(f.book.restoreCopy(copies.last()));
        QCOMPARE(f.data(), dayOne);
        QCOMPARE(f.book.accounts().names, QStringList({"Banque", "Livret"}));
        QCOMPARE(f.book.sheet().lines(), f.folder.readLines(DataFiles::sheet("Banque")));
        QCOMPARE(f.book.history().undoCaption(),
                 QStringLiteral("restauration de la copie du 20/12/2026 à 10:00:00"));
        // The copy stays, and so do the others: the day had its copy already.
        QCOMPARE(f.book.copies(), copies);

        QVERIFY(f.book.undo());
        QCOMPARE(f.data(), now);
        QCOMPARE(f.book.accounts().names.size(), 3);
        QCOMPARE(f.book.sheet().lines(), f.folder.readLines(DataFiles::sheet("Banque")));
    }

    // The settings hold the access code: a restore leaves them as they are.
    void aRestoreLeavesTheSettings()
    {
        Fixture f;
        f.entry(QStringLiteral("Loyer"));
        f.settings.setLine(Settings::LastAccount, QStringLiteral("Livret"));
        QVERIFY(f.book.saveSettings());
        const QByteArray settings = f.folder.readBytes(DataFiles::settings());
        QVERIFY(f.book.restoreCopy(f.book.copies().first()));
        QCOMPARE(f.folder.readBytes(DataFiles::settings()), settings);
        QCOMPARE(f.folder.readLines(DataFiles::sheet("Banque")).size(), 1);
    }

    void whichWriteTakesTheDaysCopy_data()
    {
        QTest::addColumn<int>("write");
        QTest::addColumn<bool>("copied");
        QTest::newRow("a sheet") << 0 << true;
        QTest::newRow("a list") << 1 << true;
        QTest::newRow("the settings changed") << 2 << true;
        QTest::newRow("the settings as they stand") << 3 << false;
        QTest::newRow("where the window stood") << 4 << false;
    }
    void whichWriteTakesTheDaysCopy()
    {
        QFETCH(int, write);
        QFETCH(bool, copied);
        Fixture f;
        const Files before = f.data();
        switch (write) {
        case 0:
            f.entry(QStringLiteral("Loyer"));
            break;
        case 1:
            QVERIFY(f.book.writeLabelFile({QStringLiteral("Autre")}));
            break;
        case 2:
            f.settings.setLine(Settings::LastAccount, QStringLiteral("Livret"));
            QVERIFY(f.book.saveSettings());
            break;
        case 3:
            QVERIFY(f.book.saveSettings());
            break;
        default:
            QVERIFY(f.book.writeOptions({QStringLiteral("10"), QStringLiteral("20")}));
        }
        QCOMPARE(f.oldestFirst().size(), copied ? 1 : 0);
        if (copied) {
            QCOMPARE(f.copy(f.oldestFirst().first()), before);
            // One copy a day, whatever follows.
            f.entry(QStringLiteral("Pain"));
            QCOMPARE(f.oldestFirst().size(), 1);
        }
    }

    // The last fourteen stay; the temporaries a stop left go; nothing else of the folder is
    // touched.
    void theLastFourteenAreKept()
    {
        Fixture f;
        const QString copies = KeptCopies::copiesFolder(f.folder.temp.path());
        TestFolder::writeAt(copies + QStringLiteral("/mes notes/a.txt"), "à moi");
        TestFolder::writeAt(copies + QStringLiteral("/.partial-AbCdEf/Dth/Banque.dth"), "moitié");
        QStringList names;
        for (int day = 0; day < 16; ++day) {
            names.append(KeptCopies::nameFor(f.clock.now()));
            f.entry(QStringLiteral("Jour %1").arg(day));
            QCoreApplication::processEvents();
            f.clock.date = f.clock.date.addDays(1);
        }
        QCOMPARE(f.oldestFirst(), names.mid(2));
        QVERIFY(QFileInfo::exists(copies + QStringLiteral("/mes notes/a.txt")));
        QVERIFY(!QFileInfo::exists(copies + QStringLiteral("/.partial-AbCdEf")));
        QCOMPARE(
            QDir(copies).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            15);
    }

    // From the fifteenth day on, the day's first change waits for the copy alone: the oldest
    // goes once the change is done, at the next pass of the event loop. A stop before then
    // leaves a copy too many, which goes after the next copy.
    void theOldestGoOnceTheChangeIsDone()
    {
        Fixture f;
        const QString copies = KeptCopies::copiesFolder(f.folder.temp.path());
        // Fifteen there: the day before was stopped between its change and the removal.
        QStringList names;
        for (int day = 1; day <= KeptCopies::Kept + 1; ++day) {
            names.append(QStringLiteral("2026-11-%1 09-00-00").arg(day, 2, 10, QLatin1Char('0')));
            TestFolder::writeAt(copies + u'/' + names.last() + QStringLiteral("/Dth/Banque.dth"),
                                "vieux");
        }
        f.entry(QStringLiteral("Loyer"));
        QCOMPARE(f.folder.readLines(DataFiles::sheet("Banque")).size(), 2);
        QCOMPARE(f.oldestFirst().size(), KeptCopies::Kept + 2);
        QCoreApplication::processEvents();
        names.append(QStringLiteral("2026-12-20 10-00-00"));
        QCOMPARE(f.oldestFirst(), names.mid(2));
        QCOMPARE(QDir(copies).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 names.mid(2));
    }

    // The oldest of fourteen copies put back on a day without a copy yet: the day's copy,
    // taken first, pushes out another one, never the copy being put back.
    void theOldestCopyRestoredStaysWhole()
    {
        Fixture f;
        const Files first = f.data();
        for (int day = 0; day < KeptCopies::Kept; ++day) {
            f.entry(QStringLiteral("Jour %1").arg(day));
            QCoreApplication::processEvents();
            f.clock.date = f.clock.date.addDays(1);
        }
        const QStringList before = f.oldestFirst();
        QCOMPARE(before.size(), KeptCopies::Kept);
        QVERIFY(f.book.restoreCopy(before.first()));
        QCOMPARE(f.data(), first);
        QCoreApplication::processEvents();
        const QStringList after = f.oldestFirst();
        QCOMPARE(after.size(), KeptCopies::Kept);
        QCOMPARE(after.first(), before.first());
        QVERIFY(!after.contains(before.at(1)));
        QCOMPARE(f.copy(before.first()), first);
    }

    // A copy taken at once counts as the day's; two in the same second keep both.
    void aCopyTakenAtOnce()
    {
        Fixture f;
        QVERIFY(f.book.takeCopy());
        QVERIFY(f.book.takeCopy());
        QCOMPARE(f.oldestFirst(), QStringList({"2026-12-20 10-00-00", "2026-12-20 10-00-01"}));
        f.entry(QStringLiteral("Loyer"));
        QCOMPARE(f.oldestFirst().size(), 2);
    }

    // A copy that cannot be made (a file stands where the copies go) is said once; the
    // change goes through.
    void aCopyThatCannotBeMadeIsSaidOnce()
    {
        Fixture f;
        f.folder.writeBytes(DataFiles::copiesFolder(), "pas un dossier");
        f.entry(QStringLiteral("Loyer"));
        QCOMPARE(f.folder.readLines(DataFiles::sheet("Banque")).size(), 2);
        const QString failure = f.book.takeCopyFailure();
        QVERIFY2(failure.startsWith(QStringLiteral("La copie automatique des comptes n'a pas pu "
                                                   "être faite")),
                 qPrintable(failure));
        f.entry(QStringLiteral("Pain"));
        QCOMPARE(f.book.takeCopyFailure(), QString());
        QVERIFY(!f.book.takeCopy());
    }

    // Why the copies folder cannot be made is said when it is known.
    void whyACopyCannotBeMade_data()
    {
        QTest::addColumn<int>("obstacle");
        QTest::addColumn<QString>("why");
        QTest::newRow("a file in its place")
            << 0 << QStringLiteral(" (un fichier porte déjà ce nom)");
        QTest::newRow("a link in its place") << 1 << QStringLiteral(" (un lien porte déjà ce nom)");
        QTest::newRow("no write permission")
            << 2 << QStringLiteral(" (le dossier qui le contient est protégé en écriture)");
    }
    void whyACopyCannotBeMade()
    {
        QFETCH(int, obstacle);
        QFETCH(QString, why);
        Fixture f;
        const QString root = f.folder.temp.path();
        const QString copies = KeptCopies::copiesFolder(root);
        switch (obstacle) {
        case 0:
            f.folder.writeBytes(DataFiles::copiesFolder(), "pas un dossier");
            break;
        case 1:
            // A link, even one that leads to a folder, is no folder of the program's own.
            QVERIFY(QFile::link(f.folder.path(DataFiles::sheetFolder()), copies));
            break;
        default:
            if (::geteuid() == 0)
                QSKIP("root writes in a folder protected against writing");
            QVERIFY(QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const KeptCopies::Taken taken = KeptCopies::take(root, f.clock.now());
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        QCOMPARE(taken.name, QString());
        QCOMPARE(taken.error, QStringLiteral("La copie automatique des comptes n'a pas pu être "
                                             "faite : le dossier ") +
                                  copies + QStringLiteral(" ne peut pas être créé") + why + u'.');
    }

    // A copy holds the data files alone: no temporary of a save cut short, no link leading
    // out, no options or notes, nothing of the journal; and what stands in the copies is no
    // data for the start's sweep of temporaries.
    void whatACopyHolds()
    {
        Fixture f;
        f.folder.writeBytes(QStringLiteral("Dth/Banque.dth.Ab12Cd"), "moitié");
        f.folder.writeBytes(DataFiles::options(), "10\r\n");
        f.folder.writeBytes(DataFiles::notes(), "notes");
        f.folder.writeBytes(QStringLiteral(".tirelyx-plan/journal"), "TIRELYX-PLAN 1\n");
        QVERIFY(QFile::link(f.folder.path(DataFiles::sheet("Banque")),
                            f.folder.path(QStringLiteral("Dth/Lien.dth"))));
        QVERIFY(f.book.takeCopy());
        const QString copy = KeptCopies::folderOf(f.folder.temp.path(), f.book.copies().first());
        QCOMPARE(filesBelow(copy).keys(),
                 QStringList({"Cfdat/Compte.dat", "Cfdat/Compte1.dat", "Cfdat/Libell.dat",
                              "Dth/Banque.dth", "Dth/Livret.dth", "REruz.ini"}));
        TestFolder::writeAt(copy + QStringLiteral("/Dth/Vieux.dth.Zz99Yy"), "gardé");
        DataFolder::removeStaleTemporaries(f.folder.temp.path(),
                                           QDateTime::currentDateTime().addDays(1));
        QVERIFY(QFileInfo::exists(copy + QStringLiteral("/Dth/Vieux.dth.Zz99Yy")));
        QVERIFY(!f.folder.exists(QStringLiteral("Dth/Banque.dth.Ab12Cd")));
    }

    // The list shown for a copy: its accounts, the lines of each sheet.
    void aCopysAccountsAndLines()
    {
        Fixture f;
        f.folder.writeLines(DataFiles::accountNames(), {"Banque", "Livret", "Sans feuille"});
        f.folder.writeLines(DataFiles::accountParents(), {"Banque", "Livret", "Sans feuille"});
        f.folder.writeLines(DataFiles::sheet("Banque"), SheetBuilder()
                                                            .add("01/12/2026", "0", "1000")
                                                            .add("02/12/2026", "5", "0")
                                                            .add("03/12/2026", "5", "0")
                                                            .lines);
        QVERIFY(f.book.takeCopy());
        const KeptCopies::Summary summary =
            KeptCopies::summaryOf(f.folder.temp.path(), f.book.copies().first());
        QCOMPARE(summary.accounts.size(), 3);
        QCOMPARE(summary.accounts.at(0).lines, 3);
        QCOMPARE(summary.accounts.at(1).lines, 1);
        QCOMPARE(summary.accounts.at(2).lines, -1);
    }
};

QTEST_GUILESS_MAIN(TestKeptCopies)
#include "tst_keptcopies.moc"
