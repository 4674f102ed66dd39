/*
 * Drives the main window's sheet without a display. A test writes an account's lines to a data
 * folder, opens the account, acts on the window object, then checks its public fields, the lines
 * in memory and the file on disk. SheetBuilder makes lines with a running balance, and they have
 * to be written before open() reads them. Message boxes and sounds go to fakes that record them,
 * so a test can check what the user would have been told.
 */
#include "ledger/LedgerLine.h"
#include "support/EntryFixture.h"

#include <QFile>
#include <QTest>

class TestFrmGeneSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openShowsLinesResultAndCaption()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "130", "0");
        f.accounts({"C.Agricole"});
        f.sheet("C.Agricole", b.lines);
        f.open("C.Agricole");
        QCOMPARE(f.lines(), b.lines);
        QCOMPARE(f.gene->selectedLine, 1);
        // 100 in less 130 out: the result is the closing balance, and its sign is also held in a
        // separate flag.
        QCOMPARE(f.gene->labResultat, QStringLiteral("-30.00"));
        QVERIFY(f.gene->labResultatNegative);
        QVERIFY(f.gene->caption.startsWith(
            QStringLiteral("C.Agricole 2 Ecritures   - Dernier accès : ")));
        // The access time changes from run to run, so only its length is checked: 19 characters,
        // as in dd/MM/yyyy hh:mm:ss.
        QCOMPARE(f.gene->caption.size(),
                 QStringLiteral("C.Agricole 2 Ecritures   - Dernier accès : ").size() + 19);
        QCOMPARE(f.fakes.sounds.played, QStringList{"save.wav"});
        QCOMPARE(f.gene->entry.txtSaisie[EntryPanel::Date], QStringLiteral("20/12/2026"));
        QCOMPARE(f.gene->entry.numOpt, 10);
        QVERIFY(!f.gene->entry.modified && !f.gene->entry.textChanged);
    }

    void positiveResultIsBlue()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        f.sheet("A", b.lines);
        f.open("A");
        QCOMPARE(f.gene->labResultat, QStringLiteral("100.00"));
        QVERIFY(!f.gene->labResultatNegative);
    }

    void missingSheetLeavesCaptionAndEmptyResult()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        f.sheet("A", b.lines);
        f.open("A");
        // Kept before the second opening: a name without a sheet clears the lines and the result
        // but must leave this caption alone.
        const QString caption = f.gene->caption;
        f.open("Nothing");
        QVERIFY(f.lines().isEmpty());
        QVERIFY(f.gene->labResultat.isEmpty());
        QCOMPARE(f.gene->caption, caption);
    }

    void listsAreReadOnEveryOpening()
    {
        GeneFixture f;
        f.folder.writeLines(QStringLiteral("CFDAT/LIBELL.DAT"), {"Zinc", "", "auto"});
        f.folder.writeBytes(QStringLiteral("CFDAT/categ.dat"), "");
        f.open("A");
        // The blank line is dropped and the order ignores case; by character code, Zinc would come
        // before auto.
        QCOMPARE(f.book.labels().items(), (QStringList{"auto", "Zinc"}));
        QVERIFY(f.book.categories().isEmpty());
    }

    void saveBank1WritesOnlyWhenModified()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        f.sheet("A", b.lines);
        f.open("A");
        f.setLines(f.lines() + QStringList{QStringLiteral("extra")});
        // setLines() does not raise the modified flag, so this save succeeds without writing and
        // the extra line stays in memory only.
        QVERIFY(f.gene->saveBank1());
        QCOMPARE(f.fileLines("A"), b.lines);

        // With the flag up the sheet is written, and a successful save lowers the flag again.
        f.gene->entry.modified = true;
        QVERIFY(f.gene->saveBank1());
        QCOMPARE(f.fileLines("A"), b.lines + QStringList{"extra"});
        QVERIFY(f.folder.exists(QStringLiteral("Cfdat/Libell.dat")));
        QVERIFY(f.folder.exists(QStringLiteral("Cfdat/Categ.dat")));
        QVERIFY(!f.gene->entry.modified);
    }

    void failedSaveKeepsTheFileAndSaysSo()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        f.sheet("A", b.lines);
        f.open("A");
        const QString path = f.folder.path(QStringLiteral("Dth/A.dth"));
        // Read-only makes the write fail while the file can still be read; the permission is given
        // back before the checks.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        f.setLines(f.lines() + QStringList{QStringLiteral("extra")});
        f.gene->entry.modified = true;
        f.gene->entry.txtSaisie[EntryPanel::Debit] = QStringLiteral("5");
        QVERIFY(!f.gene->saveBank1());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(f.fileLines("A"), b.lines);
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Error save"));
        QCOMPARE(f.gene->entry.txtSaisie[EntryPanel::Debit], QStringLiteral("0"));
    }

    void triRecalculSortsRewritesAndSaves()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("10/01/2024", "30", "0").add("05/01/2024", "20", "0");
        f.sheet("A", b.lines);
        f.open("A");
        f.gene->frame12.mnuParMoisChecked = true;
        f.gene->toggleChronologicalOrder();
        QVERIFY(f.gene->mnuChronoChecked);
        QVERIFY(!f.gene->frame12.mnuParMoisChecked);
        QCOMPARE(Ledger::dateOf(f.lines().at(1)), QStringLiteral("05/01/2024"));
        QCOMPARE(f.fileLines("A"), f.lines());
        // This line held 70.00 before the sort (100 - 30). With 05/01 moved ahead of it the
        // balances run 100, 80, 50, so the value is right only if they are recomputed, not carried
        // along with their lines.
        QCOMPARE(f.lines().at(2).mid(76, 15).trimmed(), QStringLiteral("50.00"));
        QCOMPARE(f.gene->selectedLine, 2);

        // Switching off reorders nothing.
        QStringList swapped = f.lines();
        // Puts the lines out of order in memory, so that a sort would show as 05/01 returning to
        // index 1.
        swapped.swapItemsAt(1, 2);
        f.setLines(swapped);
        f.gene->toggleChronologicalOrder();
        QVERIFY(!f.gene->mnuChronoChecked);
        QCOMPARE(Ledger::dateOf(f.lines().at(1)), QStringLiteral("10/01/2024"));
    }

    void triRecalculRefusesABadDate()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("32/01/2024", "30", "0");
        f.sheet("A", b.lines);
        f.open("A");
        const QByteArray before = f.folder.readBytes(QStringLiteral("Dth/A.dth"));
        QVERIFY(!f.gene->triRecalcul());
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Erreur de saisie ,Date invalide : 32/01/2024"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::None);
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/A.dth")), before);
    }

    void chronologicalSaveReSorts()
    {
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("10/01/2024", "30", "0");
        f.sheet("A", b.lines);
        f.open("A");
        // Set directly, because toggleChronologicalOrder() would sort and save at once and leave
        // the later save nothing to prove.
        f.gene->mnuChronoChecked = true;
        SheetBuilder extra;
        // Starts the second builder at the first one's closing balance (100 - 30), so the appended
        // line carries 50.00 as if it followed on.
        extra.balance = Amount::read(u"70");
        extra.add("05/01/2024", "20", "0");
        f.setLines(f.lines() + extra.lines);
        f.gene->entry.modified = true;
        QVERIFY(f.gene->saveBank1());
        QCOMPARE(Ledger::dateOf(f.lines().at(1)), QStringLiteral("05/01/2024"));
        QCOMPARE(f.lines().last().mid(76, 15).trimmed(), QStringLiteral("50.00"));
        QCOMPARE(f.fileLines("A"), f.lines());
    }

    // After a failed write the window shows what the file holds, not the line refused.
    void refusedSaveLeavesTheSheetAsTheFileHoldsIt_data()
    {
        QTest::addColumn<bool>("accountOpen");
        QTest::newRow("no account open") << false;
        QTest::newRow("write-protected sheet") << true;
    }
    void refusedSaveLeavesTheSheetAsTheFileHoldsIt()
    {
        QFETCH(bool, accountOpen);
        GeneFixture f;
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        f.sheet("A", b.lines);
        if (accountOpen) {
            f.open("A");
            QFile::setPermissions(f.folder.path(QStringLiteral("Dth/A.dth")),
                                  QFileDevice::ReadOwner);
        }
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        f.gene->commandSave();
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Error save"));
        // With no account open there is nothing to show and the selection is -1; with one open,
        // its single line is left alone and selected.
        QCOMPARE(f.lines(), accountOpen ? b.lines : QStringList());
        QCOMPARE(f.gene->selectedLine, accountOpen ? 0 : -1);
    }

    // The caption counts the lines after every change of the sheet, with the file's time.
    void captionFollowsTheSheet()
    {
        EntryFixture f({SheetBuilder().add("01/01/2024", "0", "100").lines});
        QVERIFY(f.gene->caption.startsWith(QStringLiteral("A 1 Ecritures")));
        for (const char *debit : {"5", "6"}) {
            f.edit(EntryPanel::Debit, QString::fromLatin1(debit));
            f.entry().commandSave();
        }
        QVERIFY(f.gene->caption.startsWith(QStringLiteral("A 3 Ecritures")));
        f.pick(1);
        // Queued before deletePicked(), which asks for confirmation while it runs.
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.entry().deletePicked();
        QVERIFY(f.gene->caption.startsWith(QStringLiteral("A 2 Ecritures")));
    }

    void badSheetContentDoesNotCrash()
    {
        GeneFixture f;
        QByteArray junk;
        // 131 is odd, so any 256 bytes in a row take each value once, NUL, CR and LF among them.
        for (int i = 0; i < 50000; ++i)
            junk.append(static_cast<char>((i * 131) % 256));
        // Then one very long line, and one too short to reach the balance column.
        junk += "\r\n" + QByteArray(100000, 'z') + "\r\nabc\r\n";
        f.folder.writeBytes(QStringLiteral("Dth/A.dth"), junk);
        f.open("A");
        QVERIFY(!f.lines().isEmpty());
        // None of these lines holds a balance: the result shows none, and the open said so.
        QCOMPARE(f.gene->labResultat, QString());
        // value(0) yields an empty box when none was shown, so the check fails instead of reading
        // past the list.
        QVERIFY(f.fakes.dialogs.shown.value(0).text.startsWith(QStringLiteral("Le compte A : la "
                                                                              "ligne 1 ")));
        QVERIFY(!f.gene->triRecalcul());
    }
};

// A QCoreApplication is enough, since the window is tested through its fields and methods.
QTEST_GUILESS_MAIN(TestFrmGeneSheet)
#include "tst_frmgene_sheet.moc"
