#include "core/DataFiles.h"
#include "support/GeneFixture.h"
#include "ui/archive/FrmRevoir.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two accounts, the second one open, and a volume mapped to "A" holding an archived sheet
// of 120 operations beside files that are no sheets.
struct ReviewFixture : GeneFixture
{
    QTemporaryDir volume;

    ReviewFixture()
    {
        accounts({"CCP", "Livret"}, "Livret");
        sheet(QStringLiteral("CCP"), SheetBuilder().add("01/03/2023", "0", "500").lines);
        sheet(QStringLiteral("Livret"), SheetBuilder().add("01/03/2023", "0", "70").lines);
        SheetBuilder archive;
        for (int i = 0; i < 120; ++i)
            archive.add(QStringLiteral("%1/01/2020").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), "1",
                        "0");
        writeOnVolume(QStringLiteral("Dth/CCP.dth"), archive.lines);
        writeOnVolume(QStringLiteral("Dth/ANCIEN.DTH"),
                      SheetBuilder().add("01/01/1999", "0", "9").lines);
        writeOnVolume(QStringLiteral("Dth/notes.txt"), {"pas une feuille"});
        writeOnVolume(QStringLiteral("Dth/vide.dth"), {});
        fakes.drives.folders.insert(QStringLiteral("A"), volume.path());
        gene->load();
        fakes.dialogs.shown.clear();
    }
    void writeOnVolume(const QString &relative, const QStringList &lines) const
    {
        QByteArray bytes;
        for (const QString &l : lines)
            bytes += TextFile::encode(l) + "\r\n";
        TestFolder::writeAt(QDir(volume.path()).filePath(relative), bytes);
    }
    QString onVolume(const QString &relative) const
    {
        return QDir(volume.path()).filePath(relative);
    }
    // Every file of the data folder, but the journal's.
    QMap<QString, QByteArray> dataFiles() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(folder.temp.path(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(FilePlan::folderName()))
                all.insert(path, TestFolder::readAt(path));
        }
        return all;
    }
    // Picks the archive in the chooser as the user does: drive A, folder Dth, the file.
    void chooseOnVolume(const QString &file)
    {
        FrmRevoir &revoir = gene->revoir;
        QVERIFY(run(QStringLiteral("MnuRevoir")));
        QVERIFY(revoir.visible);
        revoir.chooseDrive(0);
        revoir.chooseFolder(QStringLiteral("Dth"));
        revoir.chooseFile(file);
    }
};

} // namespace

class TestReview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The chooser offers the mapped drives, the home folder and the root, lists the sheets
    // without regard to case, and hands over the folder's path and the file's name.
    void chooserListsTheSheetsOfAFolder()
    {
        ReviewFixture f;
        f.chooseOnVolume(QStringLiteral("CCP.dth"));
        FrmRevoir &revoir = f.gene->revoir;
        QCOMPARE(revoir.drive1.size(), 3);
        QCOMPARE(revoir.drive1.at(0).folder, f.volume.path());
        QCOMPARE(revoir.drive1.at(1).folder, QDir::homePath());
        QCOMPARE(revoir.drive1.at(2).folder, QStringLiteral("/"));
        QCOMPARE(revoir.file1, (QStringList{"ANCIEN.DTH", "CCP.dth", "vide.dth"}));
        QCOMPARE(revoir.dir1.first(), QStringLiteral(".."));
        QCOMPARE(revoir.text1, f.onVolume(QStringLiteral("Dth/CCP.dth")));
        revoir.chooseFolder(QStringLiteral(".."));
        QCOMPARE(revoir.folder, f.volume.path());
        QVERIFY(revoir.dir1.contains(QStringLiteral("Dth")));
        // A drive whose volume is not there is refused; the chooser stays where it was.
        f.fakes.drives.folders.insert(QStringLiteral("B"), f.onVolume(QStringLiteral("usb")));
        QVERIFY(f.run(QStringLiteral("MnuRevoir")));
        const QString before = revoir.folder;
        revoir.chooseDrive(1);
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{QStringLiteral("Unité absente ")});
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Erreur de Chemin"));
        QCOMPARE(revoir.folder, before);
    }

    // The archive stands under "(Archives)" with its path, line count and date in the
    // caption; nothing can change it or reach a function that writes, and no file changes.
    void anArchiveIsShownReadOnly()
    {
        ReviewFixture f;
        const auto before = f.dataFiles();
        f.chooseOnVolume(QStringLiteral("CCP.dth"));
        QVERIFY(f.gene->revoir.ok());
        const QString path = f.onVolume(QStringLiteral("Dth/CCP.dth"));
        QCOMPARE(f.book.account(), QStringLiteral("(Archives)"));
        QCOMPARE(f.book.sheet().size(), 120);
        QCOMPARE(f.gene->caption, path + QStringLiteral(" 120 Ecritures   - Dernier accès : ") +
                                      QFileInfo(path).lastModified().toString(
                                          QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        QVERIFY(f.gene->labResultat.isEmpty());
        QVERIFY(!f.gene->toolbar.picture1Visible);
        QVERIFY(!f.gene->revoir.visible);

        const CommandTable &table = f.gene->commands();
        const QStringList shut{"MnuAffichage", "MnuFichiers", "MnuListes",
                               "MnuComptes",   "MnuOutils",   "MnuSelection"};
        for (const QString &menu : shut)
            for (const Command *c : table.items(menu))
                QVERIFY2(!table.isAvailable(*c), qPrintable(c->id));
        for (const Command *c : table.toolbar())
            QVERIFY2(!table.isAvailable(*c), qPrintable(c->id));
        QVERIFY(table.isAvailable(*table.find(QStringLiteral("MnuSommaire"))));
        QVERIFY(!f.run(QStringLiteral("MnuDisquette")));
        QVERIFY(!f.button(11));

        // A line picked shows its fields, the entry stays locked and a save writes nothing.
        f.gene->openOperation(3);
        QCOMPARE(f.gene->entry.text(EntryPanel::Date), QStringLiteral("04/01/2020"));
        QVERIFY(!f.gene->entry.isEnabled());
        QVERIFY(!f.gene->entry.isDeleteEnabled());
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("99"));
        f.gene->commandSave();
        QVERIFY(!f.book.saveSheet());
        QCOMPARE(f.dataFiles(), before);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // "Retour  feuille de Comptes" opens the first account of the list, not the one shown
    // before, and gives back the toolbar, the menus and the entry.
    void returnOpensTheFirstAccount()
    {
        ReviewFixture f;
        f.chooseOnVolume(QStringLiteral("CCP.dth"));
        QVERIFY(f.gene->revoir.ok());
        QVERIFY(f.run(QStringLiteral("CmdRetour")));
        QCOMPARE(f.book.account(), QStringLiteral("CCP"));
        QCOMPARE(f.book.sheet().size(), 1);
        QVERIFY(f.book.isSheetOpen());
        QCOMPARE(f.gene->labResultat, QStringLiteral("500.00"));
        QVERIFY(f.gene->caption.startsWith(QStringLiteral("CCP 1 Ecritures")));
        QVERIFY(f.gene->toolbar.picture1Visible);
        QVERIFY(f.gene->entry.isEnabled());
        const CommandTable &table = f.gene->commands();
        QVERIFY(table.isAvailable(*table.find(QStringLiteral("MnuDisquette"))));
        QVERIFY(!table.isAvailable(*table.find(QStringLiteral("CmdRetour"))));
        QCOMPARE(table.find(QStringLiteral("MnuRevoir"))->captionNow(),
                 QStringLiteral("Revoir une Archive"));
        // "annuler" opens nothing, also right after a review.
        QVERIFY(f.run(QStringLiteral("MnuRevoir")));
        f.gene->revoir.chooseDrive(0);
        f.gene->revoir.annuler();
        QCOMPARE(f.book.account(), QStringLiteral("CCP"));
        QVERIFY(!f.gene->revoir.visible);
    }

    // Quitting in review mode first goes back to the first account: that is the one the
    // settings keep.
    void quitLeavesTheReviewFirst()
    {
        ReviewFixture f;
        f.chooseOnVolume(QStringLiteral("CCP.dth"));
        QVERIFY(f.gene->revoir.ok());
        f.gene->setSaveOnExit(false);
        f.gene->quit();
        QVERIFY(f.gene->ending());
        QCOMPARE(f.folder.readLines(DataFiles::settings()).value(8), QStringLiteral("CCP"));
        QVERIFY(!f.folder.exists(QStringLiteral("Dth/(Archives).dth")));
    }

    // A sheet of the hard disk is reviewed too, its path typed in the box.
    void aSheetOfTheDataFolderCanBeReviewed()
    {
        ReviewFixture f;
        QVERIFY(f.run(QStringLiteral("MnuRevoir")));
        f.gene->revoir.setPath(QStringLiteral("Dth/Livret.dth"));
        QVERIFY(f.gene->revoir.ok());
        QCOMPARE(f.book.sheet().size(), 1);
        QVERIFY(f.gene->caption.startsWith(f.folder.path(QStringLiteral("Dth/Livret.dth")) +
                                           QStringLiteral(" 1 Ecritures")));
    }

    // A file that cannot be read leaves the sheet, the chooser's account and the menus as
    // they were, with one critical box.
    void unreadableFilesLeaveEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("path");   // under the volume
        QTest::addColumn<QString>("driveA"); // under the volume
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no such file") << "Dth/Absent.dth"
                                      << "."
                                      << " Chemin incorrect, vérifiez la syntaxe."
                                      << "Erreur 53";
        QTest::newRow("no such folder") << "Archives/CCP.dth"
                                        << "."
                                        << " Vous devez indiquer où trouver le fichier."
                                        << "Erreur 76";
        QTest::newRow("volume not there") << "usb/Dth/CCP.dth"
                                          << "usb"
                                          << " Pas de disquette dans le lecteur A:"
                                          << "Erreur 71";
        QTest::newRow("drive not reachable") << "absent/usb/CCP.dth"
                                             << "absent/usb"
                                             << " Erreur de lecteur "
                                             << "Erreur 68";
        QTest::newRow("an empty file") << "Dth/vide.dth"
                                       << "."
                                       << "Ce Chemin est incorrect !"
                                       << "Erreur n° 75";
    }
    void unreadableFilesLeaveEverythingAsItWas()
    {
        QFETCH(QString, path);
        QFETCH(QString, driveA);
        QFETCH(QString, message);
        QFETCH(QString, title);
        ReviewFixture f;
        f.fakes.drives.folders[QStringLiteral("A")] = QDir::cleanPath(f.onVolume(driveA));
        const QStringList lines = f.lines();
        const QString caption = f.gene->caption;
        QVERIFY(f.run(QStringLiteral("MnuRevoir")));
        f.gene->revoir.setPath(f.onVolume(path));
        QVERIFY(!f.gene->revoir.ok());
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{message});
        QCOMPARE(f.fakes.dialogs.last()->title, title);
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
        QCOMPARE(f.book.account(), QStringLiteral("Livret"));
        QCOMPARE(f.lines(), lines);
        QCOMPARE(f.gene->caption, caption);
        QVERIFY(f.gene->toolbar.picture1Visible);
        QVERIFY(f.gene->commands().isAvailable(
            *f.gene->commands().find(QStringLiteral("MnuDisquette"))));
    }
};

QTEST_MAIN(TestReview)
#include "tst_review.moc"
