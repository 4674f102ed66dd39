/*
 * Covers the start and the end of a session. A test puts settings, account list and sheets in
 * place first, then calls load(), which chooses the account to open and copies settings into the
 * window's fields. At the other end it calls quit() or quitSaveParam() and reads the settings file
 * back. Settings are numbered text lines, so line n of the file is compared with setting n. One
 * test builds the book and window by hand, to place the data folder inside a larger one that it
 * can watch.
 */
#include "app/RegionalCheck.h"
#include "support/GeneFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestFrmGeneStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstUse()
    {
        GeneFixture f;
        f.gene->load();
        // With no account on file, load() gives one notice and opens the account panel; the fields
        // below show the values used when nothing is saved.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        const auto &box = f.fakes.dialogs.shown.first();
        QCOMPARE(box.text,
                 QStringLiteral(" Première utilisation ,Vous devez créer un premier Compte ! "));
        QCOMPARE(box.title, QStringLiteral("1ere.Utilistion"));
        QCOMPARE(box.icon, Dialogs::Icon::Exclamation);
        QVERIFY(f.gene->accountPanel.visible);
        QVERIFY(f.gene->mnuSauvegardeChecked);
        QVERIFY(!f.gene->mnuChronoChecked);
        QCOMPARE(f.gene->currency.txtVal(0), QStringLiteral("6.543"));
        QCOMPARE(f.gene->currency.txtVal(3), QStringLiteral("Frs."));
    }

    void loadOpensTheLastAccountAndAppliesSettings()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        // The second argument is the account last used. It is not the first of the list, so
        // opening the first one would fail here, and its accent and brackets have to survive in
        // the file name.
        f.accounts({"A", "Réserve(CA)"}, "Réserve(CA)");
        f.sheet("Réserve(CA)", b.lines);
        // Save on exit and chronological order are both set against the defaults seen in
        // firstUse(), so a setting left unread shows.
        f.settings.setLine(Settings::SaveOnExit, QStringLiteral("Faux"));
        f.settings.setLine(Settings::ChronologicalOrder, QStringLiteral("Vrai"));
        f.settings.setLine(Settings::BaseCurrency, QStringLiteral("Euro"));
        f.settings.setLine(Settings::DualEntry, QStringLiteral("1"));
        f.gene->load();
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        QCOMPARE(f.book.accounts().names, (QStringList{"A", "Réserve(CA)"}));
        QCOMPARE(f.book.account(), QStringLiteral("Réserve(CA)"));
        QCOMPARE(f.lines(), b.lines);
        QVERIFY(!f.gene->mnuSauvegardeChecked);
        QVERIFY(f.gene->mnuChronoChecked);
        QCOMPARE(f.gene->labCourant, QStringLiteral("Euro"));
        QVERIFY(f.gene->currency.check1);
    }

    void unknownLastAccountOpensNothing()
    {
        GeneFixture f;
        f.accounts({"A"}, "Gone");
        f.gene->load();
        QVERIFY(f.lines().isEmpty());
        QCOMPARE(f.gene->caption, QStringLiteral("Gestion Bancaire"));
    }

    // Only an account of the list is opened at start-up, whatever files lie in the folder.
    void lastAccountOutsideTheListOpensNothing()
    {
        GeneFixture f;
        f.accounts({"A"}, "Stray");
        const QStringList stray = SheetBuilder().add("01/01/2024", "0", "100").lines;
        f.sheet("Stray", stray);
        f.gene->load();
        QVERIFY(f.lines().isEmpty());
        QVERIFY(f.book.account().isEmpty());
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        // An entry typed now has no account to go to, and the file named as last account must keep
        // its lines.
        f.gene->commandSave();
        QCOMPARE(f.fileLines("Stray"), stray);
    }

    // An account list edited to name a file outside the data folder: it is said, and
    // nothing outside is read, written or deleted.
    void accountNamesOutsideTheFolderAreRefused()
    {
        QTemporaryDir outer;
        // One level down, so that the listed name leads out of it: data/Dth/../../outside/victim
        // with .dth added is outside/victim.dth in the outer folder.
        const QString data = outer.path() + QStringLiteral("/data");
        QDir().mkpath(data + QStringLiteral("/Cfdat"));
        QDir().mkpath(outer.path() + QStringLiteral("/outside"));
        TestFolder::writeAt(data + QStringLiteral("/Cfdat/Compte.dat"), "../../outside/victim\r\n");
        TestFolder::writeAt(outer.path() + QStringLiteral("/outside/victim.dth"), "keep\r\n");
        FakeServices fakes;
        Settings settings;
        // The same name is also given as last account, so both the list and the setting are tried.
        settings.setLine(Settings::LastAccount, QStringLiteral("../../outside/victim"));
        Book book{AppDir(data), settings};
        FrmGene gene(book, fakes.services());
        gene.load();
        QVERIFY(fakes.dialogs.texts().join(u' ').contains(QStringLiteral("a été passée")));
        QVERIFY(book.accounts().names.isEmpty() && book.account().isEmpty());
        gene.entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        gene.commandSave();
        // Deletion is tried too: a refused name must not be offered in the list.
        gene.accountPanel.openForDeletion();
        QVERIFY(gene.accountPanel.list3.isEmpty());
        QFile victim(outer.path() + QStringLiteral("/outside/victim.dth"));
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep\r\n"));
    }

    void timerCopiesTheAccessCode()
    {
        GeneFixture f;
        f.settings.setLine(Settings::AccessCode, QStringLiteral("a588"));
        // Called directly instead of waiting for the timer, and without load(), since the copy
        // needs only the settings.
        f.gene->startTimerFired();
        QCOMPARE(f.gene->labKod, QStringLiteral("a588"));
    }

    void quitSaveParamRebuildsTheRecord()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        f.settings.setLine(3, QStringLiteral("r3"));
        f.settings.setLine(Settings::AnticipationDays, QStringLiteral("abc"));
        f.gene->load();
        f.gene->currency.setTxtVal(0, {});
        f.gene->currency.setTxtVal(1, {});
        f.gene->currency.setTxtVal(2, {});
        f.gene->currency.setTxtVal(3, {});
        f.gene->mnuSauvegardeChecked = true;
        f.gene->labKod = QStringLiteral("a588");
        QVERIFY(f.gene->quitSaveParam());
        const QStringList lines = f.folder.readLines(QStringLiteral("REruz.ini"));
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines[0], Settings::rewrittenHeader());
        QCOMPARE(lines[1], QStringLiteral("Vrai"));
        QCOMPARE(lines[3], QStringLiteral("r3"));
        QCOMPARE(lines[8], QStringLiteral("A"));
        QCOMPARE(lines[10], QStringLiteral("6.543"));
        QCOMPARE(lines[11], QStringLiteral("Euro"));
        QCOMPARE(lines[12], QStringLiteral("0"));
        QCOMPARE(lines[14], QStringLiteral("a588"));
        QCOMPARE(lines[15], QString());
        QCOMPARE(lines[17], QStringLiteral("0"));
        QCOMPARE(lines[18], QStringLiteral("End-18 "));
        QCOMPARE(f.fakes.sounds.played.last(), QStringLiteral("save.wav"));
    }

    // Checked, "&Sauvegarde en quittant" hands the end over to the backup window, its reminder
    // ticked; unchecked, the program ends. The settings are written first either way.
    void quitWritesTheSettingsThenEndsOrOffersTheBackup_data()
    {
        QTest::addColumn<bool>("saveOnExit");
        QTest::newRow("checked") << true;
        QTest::newRow("unchecked") << false;
    }
    void quitWritesTheSettingsThenEndsOrOffersTheBackup()
    {
        QFETCH(bool, saveOnExit);
        GeneFixture f;
        f.gene->load();
        f.gene->setSaveOnExit(saveOnExit);
        // The spy has to be connected before quit(), or the signal would be missed.
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.gene->quit();
        QCOMPARE(ended.size(), saveOnExit ? 0 : 1);
        QCOMPARE(f.gene->copy.visible, saveOnExit);
        QCOMPARE(f.gene->copy.check3, saveOnExit);
        QCOMPARE(f.folder.readLines(QStringLiteral("REruz.ini")).value(1),
                 saveOnExit ? QStringLiteral("Vrai") : QStringLiteral("Faux"));
    }

    void failedSettingsWriteIsSilentAndKeepsTheFile()
    {
        GeneFixture f;
        f.folder.writeLines(QStringLiteral("REruz.ini"), Settings::defaultLines());
        const QString path = f.folder.path(QStringLiteral("REruz.ini"));
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        QVERIFY(!f.gene->quitSaveParam());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The default lines carry the new-file header, and a successful save would put the
        // rewritten one in its place, so the old header shows that nothing was written. The
        // failure is told by the return value alone.
        QCOMPARE(f.folder.readLines(QStringLiteral("REruz.ini")).value(0),
                 Settings::newFileHeader());
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void regionalChecksPassInAnyLocale()
    {
        // The default locale belongs to the whole process: it is French here, then C, and C stays
        // in force afterwards.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QVERIFY(RegionalCheck::dateWarningForToday(QDate(2026, 1, 5)).isEmpty());
        QVERIFY(RegionalCheck::numberWarningForProgram().isEmpty());
        QLocale::setDefault(QLocale::c());
        // The same day as above in a short form, unpadded and with a two-digit year, is what gets
        // the warning.
        QVERIFY(RegionalCheck::dateWarning(QStringLiteral("5/1/26"))
                    .startsWith(QStringLiteral("Format de Date incorrect: 5/1/26\r\n")));
        QVERIFY(RegionalCheck::numberWarning(false).startsWith(
            QStringLiteral("Séparateur décimal incorrect: \r\nLe programme")));
    }
};

// The test class is declared in this .cpp, so its moc output has to be included below for Q_OBJECT
// to link.
QTEST_GUILESS_MAIN(TestFrmGeneStartup)
#include "tst_frmgene_startup.moc"
