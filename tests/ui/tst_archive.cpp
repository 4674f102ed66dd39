#include "core/DataFiles.h"
#include "support/GeneFixture.h"
#include "ui/archive/ArchivePanel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Three accounts whose sheets start in 2023: the opening line and lines of every mark
// before the archive date, lines after it, and one line on the date itself.
struct ArchiveFixture : GeneFixture
{
    QTemporaryDir volume; // what drive A stands for: a mounted removable volume

    ArchiveFixture()
    {
        accounts({"CCP", "Livret", "Epargne"}, "CCP");
        for (const QString &name :
             {QStringLiteral("CCP"), QStringLiteral("Livret"), QStringLiteral("Epargne")})
            sheet(name, SheetBuilder()
                            .add("01/03/2023", "0", "500", "Ouverture", "E")
                            .add("15/06/2023", "20", "0", "Pain", "P")
                            .add("31/12/2023", "30", "0", "Loyer")
                            .add("01/01/2024", "5", "0", "Journal")
                            .add("10/02/2024", "0", "40", "Salaire")
                            .lines);
        fakes.drives.folders.insert(QStringLiteral("A"), volume.path());
        gene->load();
        fakes.dialogs.shown.clear();
    }
    QByteArray onVolume(const QString &account) const
    {
        return TestFolder::readAt(volume.path() + QStringLiteral("/Dth/") + account +
                                  QStringLiteral(".dth"));
    }
    QByteArray sheetBytes(const QString &account) const
    {
        return folder.readBytes(DataFiles::sheet(account));
    }
    // Opens the panel, picks these accounts of the list and types the date.
    void pick(const QList<int> &rows, const QString &date)
    {
        QVERIFY(run(QStringLiteral("MnuArchiver")));
        for (int row : rows)
            gene->frame10.toggle(row);
        gene->frame10.setDate(date);
    }
};

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every sheet goes to the volume as it stood; only those picked lose their lines dated
    // before the archive date, whatever their mark, and keep their balance; the whole purge
    // is one gesture that Ctrl+Z takes back.
    void everySheetCopiedThePickedOnesPurged()
    {
        ArchiveFixture f;
        QMap<QString, QByteArray> before;
        for (const QString &name : f.book.accounts().names)
            before.insert(name, f.sheetBytes(name));
        f.pick({0, 2}, QStringLiteral("1/1/24"));
        QVERIFY(f.gene->frame10.ok());

        for (const QString &name : f.book.accounts().names)
            QCOMPARE(f.onVolume(name), before.value(name));
        QCOMPARE(f.sheetBytes(QStringLiteral("Livret")), before.value(QStringLiteral("Livret")));
        for (const QString &name : {QStringLiteral("CCP"), QStringLiteral("Epargne")}) {
            const QStringList lines = f.fileLines(name);
            QCOMPARE(lines.size(), 2);
            QVERIFY(lines.at(0).startsWith(QStringLiteral("01/01/2024")));
            // The stored balances stay: no carried-forward line, the last balance unchanged.
            QCOMPARE(LedgerLine::read(lines.last()).balance, QStringLiteral("485.00"));
        }
        QCOMPARE(f.gene->frame10.txtDatArchive, QStringLiteral("01/01/2024"));
        QCOMPARE(f.fakes.dialogs.texts(),
                 QStringList{QStringLiteral("L'archivage des comptes  est correctement effectué "
                                            ".Le programme va se poursuivre.")});
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Sauvegarde"));
        QVERIFY(!f.gene->frame10.visible);
        QVERIFY(f.gene->frame10.listArchive.isEmpty());
        QCOMPARE(f.book.account(), QStringLiteral("Epargne"));
        QCOMPARE(f.gene->labResultat, QStringLiteral("485.00"));

        QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
        for (const QString &name : f.book.accounts().names)
            QCOMPARE(f.sheetBytes(name), before.value(name));
    }

    // A second archive onto the same volume replaces the first copies with the sheets as
    // they stand before the second removal; no temporary file is left beside them.
    void aSecondArchiveReplacesTheFirstCopies()
    {
        ArchiveFixture f;
        f.pick({0}, QStringLiteral("01/01/2024"));
        QVERIFY(f.gene->frame10.ok());
        const QByteArray purged = f.sheetBytes(QStringLiteral("CCP"));
        f.pick({0}, QStringLiteral("01/02/2024"));
        QVERIFY(f.gene->frame10.ok());
        QCOMPARE(f.onVolume(QStringLiteral("CCP")), purged);
        QCOMPARE(f.fileLines(QStringLiteral("CCP")).size(), 1);
        QCOMPARE(QDir(f.volume.path() + QStringLiteral("/Dth"))
                     .entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"CCP.dth", "Epargne.dth", "Livret.dth"}));
    }

    // With today's date every line before today goes and today's stay; a line whose date
    // cannot be read is kept (no date to compare).
    void todayKeepsTodaysLinesAndUnreadableDates()
    {
        ArchiveFixture f;
        f.sheet(QStringLiteral("Livret"), SheetBuilder()
                                              .add("19/12/2026", "0", "100")
                                              .add("20/12/2026", "10", "0")
                                              .add("le 3 mai", "10", "0")
                                              .lines);
        QVERIFY(f.run(QStringLiteral("MnuArchiver")));
        QCOMPARE(f.gene->frame10.txtDatArchive, QStringLiteral("20/12/2026"));
        f.gene->frame10.toggle(1);
        QVERIFY(f.gene->frame10.ok());
        const QStringList lines = f.fileLines(QStringLiteral("Livret"));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("20/12/2026")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("le 3 mai")));
    }

    // What stops "O.K" before anything is copied or removed; the panel stays open.
    void refusedBeforeAnyCopy_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("no account") << QList<int>{} << "01/01/2024"
                                    << " Sélectionnez les comptes que vous désirez épurer.";
        QTest::newRow("no date") << QList<int>{0} << ""
                                 << " Quelle date ?";
        QTest::newRow("not a date") << QList<int>{0} << "31/02/2024"
                                    << " Quelle date ?";
    }
    void refusedBeforeAnyCopy()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, date);
        QFETCH(QString, message);
        ArchiveFixture f;
        const QByteArray before = f.sheetBytes(QStringLiteral("CCP"));
        f.pick(rows, date);
        QVERIFY(!f.gene->frame10.ok());
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{message});
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Exclamation);
        QVERIFY(f.gene->frame10.visible);
        QVERIFY(!QDir(f.volume.path() + QStringLiteral("/Dth")).exists());
        QCOMPARE(f.sheetBytes(QStringLiteral("CCP")), before);
    }

    // The drive told apart from the volume and from any other failure: one critical box,
    // nothing removed, the panel open.
    void copyFailuresRemoveNothing_data()
    {
        QTest::addColumn<QString>("drive"); // under the volume; "-" unmapped
        QTest::addColumn<bool>("sheetMissing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("A not mapped") << "-" << false << " Erreur de lecteur "
                                      << "Erreur";
        QTest::newRow("its folder's parent unreachable")
            << "absent/usb" << false << " Erreur de lecteur "
            << "Erreur";
        QTest::newRow("volume not mounted")
            << "usb" << false << " Pas de disquette dans le lecteur A:"
            << "Erreur";
        QTest::newRow("a sheet of the list missing")
            << "." << true << "Les fichiers n'ont pas été archivés !"
            << "Erreur n° 53";
    }
    void copyFailuresRemoveNothing()
    {
        QFETCH(QString, drive);
        QFETCH(bool, sheetMissing);
        QFETCH(QString, message);
        QFETCH(QString, title);
        ArchiveFixture f;
        if (drive == u"-")
            f.fakes.drives.folders.clear();
        else
            f.fakes.drives.folders[QStringLiteral("A")] = QDir(f.volume.path()).filePath(drive);
        if (sheetMissing)
            QFile::remove(f.folder.path(DataFiles::sheet(QStringLiteral("Epargne"))));
        const QByteArray before = f.sheetBytes(QStringLiteral("CCP"));
        f.pick({0}, QStringLiteral("01/01/2024"));
        QVERIFY(!f.gene->frame10.ok());
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{message});
        QCOMPARE(f.fakes.dialogs.last()->title, title);
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
        QCOMPARE(f.sheetBytes(QStringLiteral("CCP")), before);
        QVERIFY(f.gene->frame10.visible);
    }

    // Every purge, not only the day's first change, is preceded by a copy of the data folder
    // kept by the program: the sheets as they stood before their lines went.
    void eachPurgeTakesACopyFirst()
    {
        ArchiveFixture f;
        const QByteArray before = f.sheetBytes(QStringLiteral("CCP"));
        f.pick({0}, QStringLiteral("01/01/2024"));
        QVERIFY(f.gene->frame10.ok());
        const QByteArray purged = f.sheetBytes(QStringLiteral("CCP"));
        f.pick({0}, QStringLiteral("01/02/2024"));
        QVERIFY(f.gene->frame10.ok());

        const QStringList copies = f.book.copies(); // newest first
        QCOMPARE(copies.size(), 2);
        const auto inCopy = [&](const QString &copy) {
            return f.folder.readBytes(QStringLiteral("Copies/") + copy + u'/' +
                                      DataFiles::sheet(QStringLiteral("CCP")));
        };
        QCOMPARE(inCopy(copies.at(1)), before);
        QCOMPARE(inCopy(copies.at(0)), purged);
    }

    // A copy that cannot be made is said, and the purge goes on: the volume holds the sheets.
    void aCopyThatCannotBeMadeDoesNotStopThePurge()
    {
        ArchiveFixture f;
        f.folder.writeLines(QStringLiteral("Copies"), {QStringLiteral("not a folder")});
        f.pick({0}, QStringLiteral("01/01/2024"));
        QVERIFY(f.gene->frame10.ok());
        QCOMPARE(f.fileLines(QStringLiteral("CCP")).size(), 2);
        const QStringList said = f.fakes.dialogs.texts();
        QCOMPARE(said.size(), 2);
        QVERIFY(said.last().startsWith(
            QStringLiteral("La copie automatique des comptes n'a pas pu être faite : ")));
        QVERIFY(said.last().endsWith(QStringLiteral("\nL'archivage se fait sans elle.")));
    }

    // A sheet that cannot be written stops the purge, and the user is told where.
    void aPurgeThatCannotBeWrittenIsSaid()
    {
        ArchiveFixture f;
        const QByteArray before = f.sheetBytes(QStringLiteral("CCP"));
        f.book.refuseWrites(QStringLiteral("essai"));
        f.pick({0, 1}, QStringLiteral("01/01/2024"));
        QVERIFY(!f.gene->frame10.ok());
        QCOMPARE(f.onVolume(QStringLiteral("CCP")), before);
        QCOMPARE(f.sheetBytes(QStringLiteral("CCP")), before);
        QVERIFY(f.fakes.dialogs.texts().last().contains(
            QStringLiteral("L'archivage s'est arrêté au compte CCP.")));
        QCOMPARE(f.book.sheet().size(), 5);
        QVERIFY(f.gene->frame10.visible);
    }

    // Each opening lists every account once, today's date in the box; "Fermer" empties it;
    // "Aide" says how it works.
    void panelOpensAfreshAndHelps()
    {
        ArchiveFixture f;
        QVERIFY(f.run(QStringLiteral("MnuArchiver")));
        f.gene->frame10.toggle(1);
        QVERIFY(f.run(QStringLiteral("MnuArchiver")));
        QCOMPARE(f.gene->frame10.listArchive, (QStringList{"CCP", "Livret", "Epargne"}));
        QVERIFY(f.gene->frame10.selection().isEmpty());
        f.gene->frame10.setDate(QStringLiteral("01/01/2024 et plus"));
        QCOMPARE(f.gene->frame10.txtDatArchive, QStringLiteral("01/01/2024"));
        f.gene->frame10.aide();
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Sauvegarde"));
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(
            QStringLiteral("Cette fonction va retirer toutes les opérations antérieures à la date "
                           "que vous allez indiquer, et enregistrer sur disquette")));
        QVERIFY(f.fakes.dialogs.last()->text.endsWith(
            QStringLiteral("\r\n3 - Pour revoir ces écritures , remettre la disquette , ' "
                           "Fichiers/Revoir une archive' , \r\n")));
        f.gene->frame10.fermer();
        QVERIFY(!f.gene->frame10.visible);
        QVERIFY(f.gene->frame10.listArchive.isEmpty());
        // The panel reset puts it away with the other panels.
        QVERIFY(f.run(QStringLiteral("MnuArchiver")));
        f.gene->resetPanels();
        QVERIFY(!f.gene->frame10.visible);
    }
};

QTEST_MAIN(TestArchive)
#include "tst_archive.moc"
