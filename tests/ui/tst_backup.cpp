#include "core/DataFiles.h"
#include "support/GeneFixture.h"
#include "ui/archive/FrmCopy.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Data folder with a chosen number of one-line sheets, plus labels, planned operations and
// settings. No drive letter is mapped to the volume here: each test that needs one does it.
struct BackupFixture : GeneFixture
{
    QTemporaryDir volume;

    // At least one sheet is required, since names.first() becomes the current account.
    explicit BackupFixture(int sheets = 2)
    {
        QStringList names;
        // Padding to two digits gives Compte00, Compte01 and so on up to Compte11 for twelve
        // sheets.
        for (int i = 0; i < sheets; ++i)
            names.append(QStringLiteral("Compte%1").arg(i, 2, 10, QLatin1Char('0')));
        accounts(names, names.first());
        for (const QString &name : names)
            sheet(name, SheetBuilder().add("01/03/2023", "0", "500", "Ouverture", "E").lines);
        folder.writeLines(DataFiles::labels(), {"Loyer", "Pain"});
        folder.writeLines(DataFiles::planned(), {"une opération future"});
        // Set before load() so that the program starts with the reminder ticked; the quit and
        // reminder tests rely on it.
        settings.setLine(Settings::SaveOnExit, QStringLiteral("Vrai"));
        gene->load();
        // Dialogs raised while loading are dropped, so tests can compare the whole list of texts.
        fakes.dialogs.shown.clear();
    }
    // Every file of the two folders, by its path under them.
    static QMap<QString, QByteArray> filesUnder(const QString &root)
    {
        // Keys are relative ("Dth/Compte00.dth"), which lets two different roots compare equal. A
        // missing folder simply adds nothing, and hidden files are included so that a leftover one
        // would show as a difference.
        QMap<QString, QByteArray> all;
        for (const QString &part : {QStringLiteral("Dth"), QStringLiteral("Cfdat")}) {
            const QDir dir(QDir(root).filePath(part));
            for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
                all.insert(part + u'/' + name, TestFolder::readAt(dir.filePath(name)));
        }
        return all;
    }
};

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "B" mapped to an empty volume: both folders made and filled byte for byte, the bar
    // held at 1000 while more than ten sheets go and full at the end, then the program ends
    // (the settings written first, since no quit sequence did it).
    void backupToAnotherDriveThenTheProgramEnds()
    {
        BackupFixture f(12);
        f.fakes.drives.folders.insert(QStringLiteral("B"), f.volume.path());
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        QVERIFY(f.run(QStringLiteral("MnuDisquette")));
        QVERIFY(f.gene->copy.visible);
        QCOMPARE(f.gene->copy.text1, QStringLiteral("A"));
        QList<int> widths;
        // The width is read when the signal arrives, so the window must update barWidth before
        // emitting progressed.
        connect(&f.gene->copy, &FrmCopy::progressed, this,
                [&] { widths.append(f.gene->copy.barWidth); });
        // Typed in lower case while the map holds "B": the letter's case must not matter.
        f.gene->copy.setDrive(QStringLiteral("b"));
        QVERIFY(f.gene->copy.backupCopy());

        // Compared after the copy has finished, so the settings on the volume must match those
        // finally left in the data folder.
        QCOMPARE(BackupFixture::filesUnder(f.volume.path()),
                 BackupFixture::filesUnder(f.folder.temp.path()));
        // Guards against two equally incomplete maps: twelve sheets and four other files.
        QCOMPARE(BackupFixture::filesUnder(f.volume.path()).size(), 12 + 4);
        // mid(1, 12) ends at index 12 and the next check reads index 11; the same width at both
        // shows the bar standing still between two steps.
        QCOMPARE(widths.mid(1, 12).last(), 1015);
        QCOMPARE(widths.value(11), 1015);
        QCOMPARE(widths.last(), 2000);
        QCOMPARE(f.fakes.dialogs.texts(),
                 QStringList{QStringLiteral("La sauvegarde des comptes  est correctement "
                                            "effectuée .")});
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Information);
        QCOMPARE(ended.size(), 1);
        // The current account's name sits at index 8; value() gives an empty string if the file is
        // shorter, so the check fails without aborting.
        QCOMPARE(f.folder.readLines(DataFiles::settings()).value(8), QStringLiteral("Compte00"));
    }

    // A failed copy says why, puts the window back to idle (drive "A", bar hidden) and
    // leaves it open: the program goes on.
    void failuresLeaveTheWindowOpen_data()
    {
        QTest::addColumn<QString>("drive"); // "-": not mapped; under the volume else
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("not mapped") << "-"
                                    << " Erreur de lecteur "
                                    << "Erreur";
        // The volume exists but its "usb" subfolder was never created, which is how an unmounted
        // volume looks.
        QTest::newRow("volume not mounted") << "usb"
                                            << " Pas de disquette dans le lecteur :C"
                                            << "Erreur";
        QTest::newRow("Dth cannot be made") << "file-in-the-way"
                                            << "Les fichiers n'ont pas été copiés !"
                                            << "Erreur n° 76";
    }
    void failuresLeaveTheWindowOpen()
    {
        QFETCH(QString, drive);
        QFETCH(QString, message);
        QFETCH(QString, title);
        BackupFixture f;
        if (drive == u"file-in-the-way") {
            // A plain file already holds the name Dth, so the folder cannot be created there.
            TestFolder::writeAt(f.volume.path() + QStringLiteral("/Dth"), "not a folder");
            f.fakes.drives.folders.insert(QStringLiteral("C"), f.volume.path());
        } else if (drive != u"-") {
            f.fakes.drives.folders.insert(QStringLiteral("C"),
                                          QDir(f.volume.path()).filePath(drive));
        }
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        // Opens the same window by another command than MnuDisquette.
        QVERIFY(f.run(QStringLiteral("CmdClas(11)")));
        f.gene->copy.setDrive(QStringLiteral("C"));
        QVERIFY(!f.gene->copy.backupCopy());
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{message});
        QCOMPARE(f.fakes.dialogs.last()->title, title);
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
        QVERIFY(f.gene->copy.visible);
        QCOMPARE(f.gene->copy.text1, QStringLiteral("A"));
        QVERIFY(!f.gene->copy.barVisible);
        QCOMPARE(f.gene->copy.barWidth, FrmCopy::BarStart);
        QCOMPARE(ended.size(), 0);
    }

    // The reminder box mirrors "&Sauvegarde en quittant", and unticking it writes the settings
    // at once: the next quit ends without the window.
    void reminderWritesTheSettingsAtOnce()
    {
        BackupFixture f;
        QVERIFY(f.run(QStringLiteral("MnuDisquette")));
        QVERIFY(f.gene->copy.check3);
        f.gene->copy.setReminder(false);
        QVERIFY(!f.gene->mnuSauvegardeChecked);
        // Read from disk before any quit, which proves the write did not wait for one.
        QCOMPARE(f.folder.readLines(DataFiles::settings()).value(1), QStringLiteral("Faux"));
        f.gene->copy.annuler();
        QVERIFY(!f.gene->copy.visible);
        QVERIFY(f.run(QStringLiteral("MnuDisquette")));
        QVERIFY(!f.gene->copy.check3);
        f.gene->copy.annuler();
        // With the reminder now off, quit() must emit the signal directly instead of opening the
        // window.
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.gene->quit();
        QVERIFY(!f.gene->copy.visible);
        QCOMPARE(ended.size(), 1);
    }

    // "Annuler" after the quit opened the window: the program goes on; "NON / Quitter" ends
    // it; "?" explains.
    void quitThenAnnulerOrNon()
    {
        BackupFixture f;
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.gene->quit();
        QVERIFY(f.gene->copy.visible);
        QVERIFY(f.gene->copy.check3);
        f.gene->copy.annuler();
        QCOMPARE(ended.size(), 0);
        QVERIFY(!f.gene->ending());
        // Annuler dropped the first quit, so a new one is needed to reach NON; the final count of
        // one covers both attempts.
        f.gene->quit();
        f.gene->copy.aide();
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Sauvegarde"));
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(
            QStringLiteral(" Sauvegarde\n De tous les comptes , Enregistrement")));
        QVERIFY(f.fakes.dialogs.last()->text.endsWith(
            QStringLiteral("une autre unité .Cochez ou retirez la coche de la fonction  'Rappel "
                           "à la fermeture'  suivant votre désir. ")));
        f.gene->copy.non();
        QCOMPARE(ended.size(), 1);
    }

    // The drives options: "Lecteurs…" opens the service's dialog.
    void drivesAreSetFromTheToolsMenu()
    {
        BackupFixture f;
        QVERIFY(f.run(QStringLiteral("MnuLecteurs")));
        QCOMPARE(f.fakes.drives.configured, 1);
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
