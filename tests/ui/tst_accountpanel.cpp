/*
 * Drives the account panel as a user would, by setting its boxes and calling its button handlers,
 * and checks what creating or deleting an account leaves behind. A test builds a fixture over its
 * own temporary folder, loads the main window, acts on the panel and then looks at the files, the
 * Book in memory, the panel's state and the logs of boxes and sounds. Answers to questions must be
 * scripted before the handler is called, because the fake dialogs reply at once from their queue
 * and fail the test when it is empty.
 */
#include "support/GeneFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString Names = QStringLiteral("Cfdat/Compte.dat");
const QString Parents = QStringLiteral("Cfdat/Compte1.dat");

// Spells out the opening line column by column without LedgerLine, so the layout itself is tested.
// 28 characters up to the end of Report, 18 blanks, two amounts of 13 and 4 for the mark make 76,
// so the balance fills columns 77 to 91. The date is FakeClock's, 20/12/2026.
QString openingLine(const QString &debit, const QString &credit, const QString &balance)
{
    return QStringLiteral("20/12/2026  Aucun     Report") + QString(18, u' ') +
           debit.rightJustified(13) + credit.rightJustified(13) + QStringLiteral("   E") +
           balance.rightJustified(15) + QString(14, u' ') +
           QStringLiteral("Ouverture du compte     Divers");
}

// A main window with the accounts C.Agricole and its folder Visa(CA), both with a sheet.
struct TwoAccounts : GeneFixture
{
    // The lists and sheets are laid out and the last account is named before load(), which opens
    // C.Agricole from them.
    TwoAccounts()
    {
        folder.writeLines(Names, {"C.Agricole", "Visa(CA)"});
        // Parents match names by position: Visa(CA) has C.Agricole, and a main account has itself.
        folder.writeLines(Parents, {"C.Agricole", "C.Agricole"});
        folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"EDF", "Report"});
        folder.writeLines(QStringLiteral("Cfdat/Categ.dat"), {"Divers"});
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        sheet("C.Agricole", b.lines);
        sheet("Visa(CA)", b.lines);
        settings.setLine(Settings::LastAccount, QStringLiteral("C.Agricole"));
        gene->load();
        // Tests compare the whole list of sounds, so anything played during loading is dropped
        // first.
        fakes.sounds.played.clear();
    }
    AccountPanel &panel() { return gene->accountPanel; }
};

} // namespace

// Qt Test runs each private slot as a test, once for each row when a slot of the same name with
// _data exists. Fixtures are local to the slots, so nothing carries over from one run to the next.
class TestAccountPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no list file in the folder, load() shows the first-use message and opens the panel by
    // itself; command1() then has to create the lists, the label and category files and the sheet.
    void firstAccountWritesEveryFile()
    {
        GeneFixture f;
        f.gene->load();
        AccountPanel &panel = f.gene->accountPanel;
        QVERIFY(panel.visible);
        panel.text1 = QStringLiteral("C.Agricole");
        panel.text2 = QStringLiteral("1000");
        panel.command1();

        const QString line = openingLine("0.00", "1000.00", "1000.00");
        // Compared as bytes, so that the encoding and the CR LF ending count too.
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/C.Agricole.dth")),
                 TextFile::encode(line) + "\r\n");
        QCOMPARE(f.folder.readBytes(Names), QByteArray("C.Agricole\r\n"));
        // A main account is written as its own parent.
        QCOMPARE(f.folder.readBytes(Parents), QByteArray("C.Agricole\r\n"));
        QCOMPARE(f.folder.readBytes(QStringLiteral("Cfdat/Libell.dat")), QByteArray("Report\r\n"));
        QCOMPARE(f.folder.readBytes(QStringLiteral("Cfdat/Categ.dat")), QByteArray("Divers\r\n"));

        QCOMPARE(f.book.accounts().names, QStringList{"C.Agricole"});
        QCOMPARE(f.book.account(), QStringLiteral("C.Agricole"));
        QCOMPARE(f.lines(), QStringList{line});
        QCOMPARE(f.gene->labResultat, QStringLiteral("1000.00"));
        QCOMPARE(f.book.labels().items(), QStringList{"Report"});
        QVERIFY(!panel.visible && f.gene->frame1Visible);
        QVERIFY(panel.text1.isEmpty());
        QCOMPARE(panel.text2, QStringLiteral("0"));
        QVERIFY(!f.fakes.sounds.played.contains(QStringLiteral("Error.wav")));
        QCOMPARE(f.fakes.dialogs.shown.size(), 1); // the first-use message only
    }

    // An opening amount below 0 goes to the debit column without its sign, and the balance keeps
    // the sign: -150 gives debit 150.00, credit 0.00, balance -150.00.
    void negativeAmountOpensWithADebit()
    {
        TwoAccounts f;
        f.panel().openForCreation();
        QVERIFY(f.lines().isEmpty());
        QVERIFY(f.book.account().isEmpty());
        QCOMPARE(f.panel().list3, (QStringList{"C.Agricole", "Visa(CA)"}));
        // The blanks around the name must not reach the file name or the lists.
        f.panel().text1 = QStringLiteral("  Poste ");
        f.panel().text2 = QStringLiteral("-150");
        f.panel().command1();
        const QString line = openingLine("150.00", "0.00", "-150.00");
        QCOMPARE(f.fileLines("Poste"), QStringList{line});
        QCOMPARE(f.book.accounts().names, (QStringList{"C.Agricole", "Visa(CA)", "Poste"}));
        QCOMPARE(f.book.accounts().parents, (QStringList{"C.Agricole", "C.Agricole", "Poste"}));
        QCOMPARE(f.folder.readLines(Names).value(2), QStringLiteral("Poste"));
        QCOMPARE(f.book.account(), QStringLiteral("Poste"));
        QCOMPARE(f.gene->labResultat, QStringLiteral("-150.00"));
        QVERIFY(f.gene->labResultatNegative);
        // Both entries were there already: the list files keep them once.
        QCOMPARE(f.folder.readLines(QStringLiteral("Cfdat/Libell.dat")),
                 (QStringList{"EDF", "Report"}));
        QCOMPARE(f.folder.readLines(QStringLiteral("Cfdat/Categ.dat")), QStringList{"Divers"});
    }

    // A folder is an account of its own, named from its short name and abbreviation, Réserve and
    // CA giving Réserve(CA), with the picked account as parent. The two boxes stay disabled until
    // a main account is picked.
    void folderOfAPickedAccount()
    {
        TwoAccounts f;
        f.panel().openForCreation();
        QVERIFY(!f.panel().txtDossierEnabled);
        f.panel().list3Clicked(0);
        QCOMPARE(f.panel().text1, QStringLiteral("C.Agricole"));
        QVERIFY(f.panel().txtDossierEnabled && f.panel().txtBrefEnabled);
        f.panel().txtDossier = QStringLiteral("Réserve");
        f.panel().txtBref = QStringLiteral("CA");
        // A folder has to open at 0, so the 25 brings up the message and the creation goes on with
        // 0.00.
        f.panel().text2 = QStringLiteral("25");
        f.panel().command1();

        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(
            QStringLiteral("Le montant initial lors de la création d'un Dossier ne peut être "
                           "que null")));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Exclamation);
        QCOMPARE(f.folder.readLines(Names), (QStringList{"C.Agricole", "Visa(CA)", "Réserve(CA)"}));
        // The third parent line is C.Agricole, not the folder's own name; that is what ties the
        // folder to its main account.
        QCOMPARE(f.folder.readLines(Parents),
                 (QStringList{"C.Agricole", "C.Agricole", "C.Agricole"}));
        QCOMPARE(f.fileLines("Réserve(CA)").first(), openingLine("0.00", "0.00", "0.00"));
        QCOMPARE(f.book.account(), QStringLiteral("Réserve(CA)"));
    }

    void pickingFillsTheFields_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<bool>("folderEnabled");
        // A main account leaves the short name and abbreviation empty but enabled, so that a
        // folder can be created under it. A folder is split at its bracket, Visa(CA) into Visa and
        // CA, and its short name box is disabled.
        QTest::newRow("main account") << 0 << "C.Agricole"
                                      << ""
                                      << "" << true;
        QTest::newRow("folder") << 1 << "C.Agricole"
                                << "Visa"
                                << "CA" << false;
        // Compte1.dat one line short, edited by hand: the folder names itself as parent.
        QTest::newRow("folder without parent line") << 2 << "Epargne(LP)"
                                                    << "Epargne"
                                                    << "LP" << false;
    }
    void pickingFillsTheFields()
    {
        GeneFixture f;
        f.folder.writeLines(Names, {"C.Agricole", "Visa(CA)", "Epargne(LP)"});
        f.folder.writeLines(Parents, {"C.Agricole", "C.Agricole"});
        f.gene->load();
        AccountPanel &panel = f.gene->accountPanel;
        panel.openForCreation();
        // A value other than 0, so the last check shows that picking a row resets the amount.
        panel.text2 = QStringLiteral("12");
        QFETCH(int, row);
        panel.list3Clicked(row);
        QTEST(panel.text1, "account");
        QTEST(panel.txtDossier, "shortName");
        QTEST(panel.txtBref, "abbreviation");
        QTEST(panel.txtDossierEnabled, "folderEnabled");
        QCOMPARE(panel.text2, QStringLiteral("0"));
    }

    // Each row gives what is typed in the three text boxes and a part of the message expected. The
    // names refused are empty ones, those already taken, and those that hold a path separator or a
    // drive colon or are just two dots.
    void refusals_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("message");
        const QString noName = QStringLiteral("Veuillez spécifier un Nom de compte. ");
        const QString badName = QStringLiteral("ne peut pas servir de nom de compte");
        QTest::newRow("no name") << ""
                                 << ""
                                 << "" << noName;
        QTest::newRow("blanks only") << "   "
                                     << ""
                                     << "" << noName;
        QTest::newRow("folder without abbreviation")
            << "C.Agricole"
            << "Livret"
            << ""
            << "Vous devez spécifier le Nom en abrégé ,(3 Caract. maxi) de la banque Mère";
        QTest::newRow("same name") << "C.Agricole"
                                   << ""
                                   << ""
                                   << " Ce compte C.Agricole existe déjà .";
        QTest::newRow("same folder") << "C.Agricole"
                                     << "Visa"
                                     << "CA"
                                     << " Ce compte Visa(CA) existe déjà .";
        // Sheet files are found without regard to case: "c.agricole" is C.Agricole's file.
        QTest::newRow("same name in other case") << "c.agricole"
                                                 << ""
                                                 << ""
                                                 << " Ce compte c.agricole existe déjà .";
        QTest::newRow("sheet left without entry") << "Ancien"
                                                  << ""
                                                  << ""
                                                  << " Ce compte Ancien existe déjà .";
        // The name goes into the path of the sheet, Dth/ plus the name plus .dth, so ../REruz
        // would put the file beside the Dth folder instead of in it.
        QTest::newRow("path separator") << "../REruz"
                                        << ""
                                        << "" << badName;
        QTest::newRow("backslash") << "a\\b"
                                   << ""
                                   << "" << badName;
        QTest::newRow("drive colon") << "C:x"
                                     << ""
                                     << "" << badName;
        QTest::newRow("dot dot") << ".."
                                 << ""
                                 << "" << badName;
        QTest::newRow("slash in folder") << "C.Agricole"
                                         << "a/b"
                                         << "CA" << badName;
    }
    // A refusal must change nothing: both lists and the file names in Dth are recorded first and
    // compared afterwards. The user gets one critical box and one error sound, and the panel
    // closes.
    void refusals()
    {
        TwoAccounts f;
        // Written after the fixture has loaded and left out of Compte.dat, so only the file on
        // disk can show that the name Ancien is taken.
        f.sheet("Ancien", {"x"});
        const QByteArray names = f.folder.readBytes(Names);
        const QByteArray parents = f.folder.readBytes(Parents);
        const QStringList before = QDir(f.folder.path("Dth")).entryList(QDir::Files);
        f.panel().openForCreation();
        QFETCH(QString, account);
        QFETCH(QString, shortName);
        QFETCH(QString, message);
        f.panel().text1 = account;
        f.panel().txtDossier = shortName;
        QFETCH(QString, abbreviation);
        f.panel().txtBref = abbreviation;
        f.panel().command1();

        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QVERIFY2(f.fakes.dialogs.last()->text.contains(message),
                 qPrintable(f.fakes.dialogs.last()->text));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Erreur"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
        QCOMPARE(f.fakes.sounds.played, QStringList{"Error.wav"});
        QCOMPARE(f.folder.readBytes(Names), names);
        QCOMPARE(f.folder.readBytes(Parents), parents);
        QCOMPARE(QDir(f.folder.path("Dth")).entryList(QDir::Files), before);
        QCOMPARE(f.book.accounts().names.size(), 2);
        QVERIFY(!f.panel().visible);
    }

    void failedListWriteShowsTheError()
    {
        GeneFixture f;
        f.gene->load();
        // A plain file named Cfdat stands where the folder of the lists should be, so the lists
        // cannot be written.
        f.folder.writeBytes(QStringLiteral("Cfdat"), "not a folder");
        f.gene->accountPanel.text1 = QStringLiteral("C.Agricole");
        f.gene->accountPanel.command1();
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Error save"));
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(QStringLiteral("Erreur n° 75")));
        // The account must not stay behind in memory or as a sheet: a sheet without an entry would
        // get the same name refused on the next try, as the row for Ancien shows.
        QVERIFY(f.book.accounts().names.isEmpty());
        QVERIFY(!f.folder.exists(QStringLiteral("Dth/C.Agricole.dth")));
    }

    void deletionAsksFirst_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("yes");
        const QString folder = QStringLiteral(
            "Attention, vous allez supprimer le Dossier: Visa(CA), et toutes les écritures qui "
            "s'y rattachent. Continuer ? ");
        const QString main = QStringLiteral(
            "Attention, vous allez supprimer le compte: C.Agricole, (assurez-vous que ce compte "
            "ne comporte pas de dossiers ) ,continuer ? ");
        QTest::newRow("folder, yes") << 1 << folder << true;
        QTest::newRow("folder, no") << 1 << folder << false;
        QTest::newRow("main account, yes") << 0 << main << true;
        QTest::newRow("main account, no") << 0 << main << false;
    }
    // Yes removes the sheet, the account's line in both lists and the account in memory, and
    // closes the panel; No keeps the sheets and the accounts and leaves the panel open.
    void deletionAsksFirst()
    {
        QFETCH(int, row);
        QFETCH(bool, yes);
        TwoAccounts f;
        const QStringList names{"C.Agricole", "Visa(CA)"};
        // The panel opens with the current account selected, so naming it here selects the row
        // under test.
        f.book.setAccount(names.at(row));
        f.panel().openForDeletion();
        QCOMPARE(f.panel().list3Selected, row);
        f.fakes.dialogs.answer({yes ? Dialogs::Answer::Yes : Dialogs::Answer::No});
        f.panel().cmdSupConte();

        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QTEST(f.fakes.dialogs.last()->text, "question");
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Supprimer"));
        QCOMPARE(f.fakes.dialogs.last()->buttons, Dialogs::Buttons::YesNo);
        const QString gone = names.at(row);
        const QString kept = names.at(1 - row);
        QCOMPARE(f.folder.exists(QStringLiteral("Dth/") + gone + QStringLiteral(".dth")), !yes);
        QVERIFY(f.folder.exists(QStringLiteral("Dth/") + kept + QStringLiteral(".dth")));
        if (!yes) {
            QCOMPARE(f.book.accounts().names, names);
            QVERIFY(f.panel().visible);
            return;
        }
        // The folder of a deleted main account stays, still naming it as parent.
        QCOMPARE(f.book.accounts().names, QStringList{kept});
        QCOMPARE(f.folder.readLines(Names), QStringList{kept});
        // The same line is expected for either deletion: C.Agricole is its own parent, and
        // Visa(CA) has it as parent.
        QCOMPARE(f.folder.readLines(Parents), QStringList{"C.Agricole"});
        // The remaining account becomes the current one by name only; its sheet is not read yet,
        // so there are no lines.
        QCOMPARE(f.book.account(), kept);
        QVERIFY(f.lines().isEmpty());
        QVERIFY(!f.panel().visible && !f.gene->frame1Visible);
        QVERIFY(!f.panel().txtDossierEnabled);
        // The caption names no account any more: none is open.
        QCOMPARE(f.gene->caption, FrmGene::title());
        QCOMPARE(f.fakes.sounds.played, QStringList{"save.wav"});
    }

    // While a panel has put the sheet away the account is not open: no gesture may write a
    // sheet that was not read. "Fermer" opens it again.
    void aSheetPutAwayIsNeverWritten_data()
    {
        QTest::addColumn<bool>("afterDeletion");
        QTest::newRow("delete panel shown") << false;
        QTest::newRow("after another account was deleted") << true;
    }
    void aSheetPutAwayIsNeverWritten()
    {
        QFETCH(bool, afterDeletion);
        TwoAccounts f;
        f.panel().openForDeletion();
        QString account = QStringLiteral("C.Agricole");
        if (afterDeletion) {
            // Row 0 is C.Agricole, which goes; Visa(CA) is then the current account, and its file
            // is the one to watch.
            f.panel().list3Clicked(0);
            f.fakes.dialogs.answer({Dialogs::Answer::Yes});
            f.panel().cmdSupConte();
            account = QStringLiteral("Visa(CA)");
            QCOMPARE(f.book.account(), account);
        }
        const QByteArray before = f.folder.readBytes(QStringLiteral("Dth/") + account + ".dth");
        // Sorting, typing and saving are the gestures tried. With no lines in memory, a save that
        // went through could lose the line already in the file.
        f.gene->toggleChronologicalOrder();
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        f.gene->commandSave();
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/") + account + ".dth"), before);
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Error save"));
        QVERIFY(f.lines().isEmpty());

        // "Fermer" brings the sheet back; after a deletion the chooser does.
        if (afterDeletion)
            f.gene->accountChosen(account);
        else
            f.panel().cmdCloseConte();
        // The line from the fixture is back, and the entry saved next is added to it, which makes
        // two.
        QCOMPARE(f.lines().size(), 1);
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        f.gene->commandSave();
        QCOMPARE(f.fileLines(account).size(), 2);
    }

    void deletionWithoutSelectionIsRefused()
    {
        TwoAccounts f;
        // Without a current account the deletion panel opens with nothing selected.
        f.book.setAccount(QString());
        f.panel().openForDeletion();
        f.panel().cmdSupConte();
        // A typed name that is not in the list is no selection either.
        f.panel().text1 = QStringLiteral("Inconnu");
        f.panel().cmdSupConte();
        QCOMPARE(f.fakes.dialogs.shown.size(), 2);
        for (const auto &box : f.fakes.dialogs.shown) {
            QCOMPARE(box.text, QStringLiteral(" Sélectionnez le Compte à supprimer"));
            QCOMPARE(box.title, QStringLiteral("Erreur sélection"));
        }
        QCOMPARE(f.fakes.sounds.played, (QStringList{"Error.wav", "Error.wav"}));
        QCOMPARE(f.book.accounts().names.size(), 2);
    }

    // The fields decide what the question names, so they decide what goes.
    void deletionFollowsTheFieldsNotAStaleSelection()
    {
        TwoAccounts f;
        f.panel().openForDeletion();
        QCOMPARE(f.panel().list3Selected, 0);
        // The list still has row 0, C.Agricole, selected while the boxes now name Visa(CA), with
        // the account box left empty; C.Agricole must survive.
        f.panel().text1.clear();
        f.panel().txtDossier = QStringLiteral("Visa");
        f.panel().txtBref = QStringLiteral("CA");
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.panel().cmdSupConte();
        QCOMPARE(f.book.accounts().names, QStringList{"C.Agricole"});
        QVERIFY(f.folder.exists(QStringLiteral("Dth/C.Agricole.dth")));
    }

    // Deleting the only account removes its sheet and the Dth folder, empties the list and asks
    // the program to quit.
    void deletingTheLastAccountEndsTheProgram()
    {
        GeneFixture f;
        f.accounts({"Seul"}, "Seul");
        f.sheet("Seul", {"x"});
        f.gene->load();
        // The spy counts only signals emitted after it is made, so it comes before the deletion.
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.gene->accountPanel.openForDeletion();
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->accountPanel.cmdSupConte();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!f.folder.exists(QStringLiteral("Dth")));
        // readBytes gives no bytes for an empty file and for a missing one alike, so the second
        // start below completes the check.
        QCOMPARE(f.folder.readBytes(Names), QByteArray());

        // The next start finds an empty list: no first-use message, nothing opened.
        FakeServices fakes;
        // New services, settings and Book over the same folder stand for a restart: only what is
        // on disk is carried over.
        Settings settings;
        Book book(f.folder.dir, settings);
        FrmGene next(book, fakes.services());
        next.load();
        QVERIFY(fakes.dialogs.shown.isEmpty());
        QVERIFY(book.accounts().names.isEmpty());
    }

    // Autre.dth is in Dth but not in the account list. With that file there it must be kept, and
    // the quit request must not come.
    void lastAccountWithForeignFilesKeepsThem()
    {
        GeneFixture f;
        f.accounts({"Seul"}, "Seul");
        f.sheet("Seul", {"x"});
        f.sheet("Autre", {"y"});
        f.gene->load();
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.gene->accountPanel.openForDeletion();
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->accountPanel.cmdSupConte();
        QCOMPARE(ended.size(), 0);
        QVERIFY(f.folder.exists(QStringLiteral("Dth/Autre.dth")));
    }

    // The expected figures fit a rate of 6.543 with rounding to the cent: 100 / 6.543 = 15.28,
    // 15.28 * 6.543 = 99.98 and -150 / 6.543 = -22.93. Going there and back does not return the
    // first amount.
    void amountsConvert_data()
    {
        QTest::addColumn<bool>("second"); // typed in Text2E
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("red");
        QTest::newRow("base to second") << false << "100"
                                        << "15.28" << false;
        QTest::newRow("second to base") << true << "15.28"
                                        << "99.98" << false;
        QTest::newRow("negative") << false << "-150"
                                  << "-22.93" << true;
        // Neither 0 nor a lone minus is converted, so the other box keeps its 7; the minus already
        // turns the amounts red.
        QTest::newRow("zero leaves the other") << false << "0"
                                               << "7" << false;
        QTest::newRow("minus alone") << false << "-"
                                     << "7" << true;
    }
    void amountsConvert()
    {
        TwoAccounts f;
        QFETCH(bool, second);
        QFETCH(QString, typed);
        AccountPanel &panel = f.panel();
        // Both boxes start at 7 so that one left alone can be told from one converted.
        panel.text2 = panel.text2E = QStringLiteral("7");
        if (second) {
            panel.boxEdited(AccountPanel::Text2E, typed);
            panel.text2EReleased();
        } else {
            panel.boxEdited(AccountPanel::Text2, typed);
            panel.text2Released();
        }
        QTEST(second ? panel.text2 : panel.text2E, "other");
        QTEST(panel.amountsRed, "red");
    }

    // Tab pressed in one amount box is released in the other: that release types nothing, and
    // converting back the amount just converted would change what the user typed (-150 would
    // open the account at -150.03).
    void aKeyReleasedWithoutTypingLeavesTheAmounts()
    {
        TwoAccounts f;
        AccountPanel &panel = f.panel();
        panel.openForCreation();
        panel.boxEdited(AccountPanel::Text1, QStringLiteral("Poste"));
        panel.boxEdited(AccountPanel::Text2, QStringLiteral("-150"));
        panel.text2Released();
        panel.text2EReleased(); // the release of Tab, in the box that now has the focus
        QCOMPARE(panel.text2, QStringLiteral("-150"));
        QCOMPARE(panel.text2E, QStringLiteral("-22.93"));
        panel.text2Released(); // Shift+Tab back
        QCOMPARE(panel.text2E, QStringLiteral("-22.93"));
        QVERIFY(panel.amountsRed);
        panel.command1();
        // The sheet opens at exactly -150.00, since the releases without typing converted nothing
        // back.
        QCOMPARE(f.fileLines("Poste"), QStringList{openingLine("150.00", "0.00", "-150.00")});
    }

    void closeAndHelp()
    {
        TwoAccounts f;
        AccountPanel &panel = f.panel();
        panel.openForCreation();
        // Picking a main account enables the folder boxes, so the check after closing has
        // something to undo.
        panel.list3Clicked(0);
        panel.text2 = QStringLiteral("-5");
        panel.text2Released();
        panel.cmdCloseConte();
        QVERIFY(!panel.visible && panel.text1.isEmpty() && !panel.amountsRed);
        QCOMPARE(panel.text2, QStringLiteral("0"));
        QVERIFY(!panel.txtDossierEnabled);

        panel.command8();
        const auto *box = f.fakes.dialogs.last();
        QCOMPARE(box->title, QStringLiteral("Dossiers"));
        QCOMPARE(box->icon, Dialogs::Icon::Exclamation);
        // The help is one box whose text is five lines joined by CR LF; the count, the first line
        // and the ends of the last two are checked.
        const QStringList parts = box->text.split(QStringLiteral("\r\n"));
        QCOMPARE(parts.size(), 5);
        QCOMPARE(parts.at(0), QStringLiteral("Un dossier est un élément du compte qui l'a créé,"));
        QVERIFY(parts.at(3).endsWith(QStringLiteral("pour consolider ces écritures.")));
        QVERIFY(parts.at(4).endsWith(QStringLiteral("voye l'aide en ligne .")));
    }
};

QTEST_GUILESS_MAIN(TestAccountPanel)
#include "tst_accountpanel.moc"
