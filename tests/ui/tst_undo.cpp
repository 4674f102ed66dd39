/*
 * Checks that what the user does through the panels or the book can be taken back and done again,
 * judged by the bytes on disk. A typical test fills a temporary data folder, takes a snapshot of
 * it, makes one gesture, reads the menu caption naming that gesture, then runs the undo and redo
 * commands and compares new snapshots with the old ones. The snapshot has to come after the setup
 * and before the gesture, or the setup's own writes would count as part of it. Other tests cover
 * the refusal when a file was changed from outside, and the limit on the gestures kept.
 */
#include "app/UndoHistory.h"
#include "core/DataFiles.h"
#include "core/FilePlan.h"
#include "ledger/LedgerLine.h"
#include "support/EntryFixture.h"
#include "support/FuturFixture.h"
#include "ui/main/UndoCommands.h"

#include <QDirIterator>
#include <QTest>

namespace {

// Every file of the data folder but the program's own lock and journal, with its bytes.
QMap<QString, QByteArray> files(const TestFolder &folder)
{
    // Keyed by path and sorted by QMap, so two snapshots compare equal whatever order the disk
    // lists the entries in.
    QMap<QString, QByteArray> all;
    QDirIterator it(folder.temp.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path relative to the data folder: the + 1 also drops the slash after the folder's
        // own path, which leaves names such as Dth/A.dth.
        const QString name = path.mid(folder.temp.path().size() + 1);
        // These entries change as the program works, undo included, so a snapshot holding them
        // could not come back equal. The prefix test also leaves out whatever lies inside the
        // journal's folder.
        if (name == u".tirelyx.lock" || name.startsWith(FilePlan::folderName()))
            continue;
        // A folder has no bytes to read, so it gets a fixed marker. That way a folder that appears
        // or vanishes shows up as a difference even when it is empty.
        all.insert(name, it.fileInfo().isDir() ? QByteArray("folder") : folder.readBytes(name));
    }
    return all;
}

// The caption as it stands at the moment of the call. The result of find is dereferenced
// unchecked, so the command must exist in the table.
QString undoCaption(GeneFixture &f)
{
    return f.gene->commands().find(QStringLiteral("MnuAnnuler"))->captionNow();
}

// Undo puts every file back as before the gesture, redo as after it, and each time the open
// sheet shows what its file holds.
void undoAndRedo(GeneFixture &f, const QMap<QString, QByteArray> &before)
{
    // The gesture must already be finished when this helper is called. A failed check returns from
    // the helper alone: the failure is recorded, but the calling test goes on with its next line.
    const QMap<QString, QByteArray> after = files(f.folder);
    // Without this, a gesture that wrote nothing would pass the comparisons below with undo and
    // redo doing nothing.
    QVERIFY(before != after);
    QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
    QCOMPARE(files(f.folder), before);
    // The account and its sheet are compared with the file just when a sheet is open, since a
    // gesture such as deleting the last account may leave none.
    if (f.book.isSheetOpen())
        QCOMPARE(f.book.sheet().lines(), f.fileLines(f.book.account()));
    // The helper ends with the gesture redone, so a caller that wants to look at the undone state
    // has to run the undo command once more.
    QVERIFY(f.run(QStringLiteral("MnuRetablir")));
    QCOMPARE(files(f.folder), after);
    if (f.book.isSheetOpen())
        QCOMPARE(f.book.sheet().lines(), f.fileLines(f.book.account()));
    QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
}

// Fills the panel through the same handlers that its edits go through, but saves nothing: the
// caller follows with commandSave().
void typeEntry(EntryPanel &entry, const QString &date, const QString &label, const QString &debit)
{
    entry.fieldEdited(EntryPanel::Date, date);
    entry.comboEdited(EntryPanel::LabelCombo, label);
    entry.fieldEdited(EntryPanel::Debit, debit);
}

} // namespace

// Each test slot builds its own fixture, so no folder, history or scripted answer carries over
// from one test to the next.
class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anEntryIsUndoneAndRedone()
    {
        EntryFixture f(SheetBuilder().add("01/03/2026", "0", "100", "Report", "E").lines);
        // With an empty history the command is disabled and its caption names no gesture.
        QVERIFY(!CommandTable::isEnabled(*f.gene->commands().find(QStringLiteral("MnuAnnuler"))));
        QCOMPARE(undoCaption(f), QStringLiteral("Annuler"));
        const auto before = files(f.folder);
        typeEntry(f.entry(), QStringLiteral("12/03/2026"), QStringLiteral("Loyer"),
                  QStringLiteral("450"));
        f.entry().commandSave();
        QCOMPARE(undoCaption(f), QStringLiteral("Annuler : saisie du 12/03/2026 Loyer"));
        undoAndRedo(f, before);
        // The helper has just redone the one gesture, so nothing is left to redo and the caption
        // is the bare word again.
        QCOMPARE(f.gene->commands().find(QStringLiteral("MnuRetablir"))->captionNow(),
                 QStringLiteral("Rétablir"));
    }

    void aTransferIsOneGesture()
    {
        GeneFixture f;
        f.accounts({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A"));
        f.folder.writeLines(DataFiles::labels(), {"Report", "Vir.Interne"});
        f.folder.writeLines(DataFiles::categories(), {"Divers"});
        f.sheet(QStringLiteral("A"), SheetBuilder().add("01/12/2026", "0", "1000", "Report").lines);
        f.sheet(QStringLiteral("B"), SheetBuilder().add("01/12/2026", "0", "0", "Report").lines);
        f.book.loadAccounts();
        f.open(QStringLiteral("A"));
        // Taken once account A is open, so that anything written by loading or opening is not put
        // down to the transfer.
        const auto before = files(f.folder);
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("250"));
        // The answer is queued before the target is picked, because picking it asks the question
        // and makes the transfer within the same call.
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->entry.transfer.targetPicked(QStringLiteral("B"));
        // B holds its Report line and the transfer's line, yet the history counts a single
        // gesture.
        QCOMPARE(f.fileLines(QStringLiteral("B")).size(), 2);
        QCOMPARE(f.book.history().undoCount(), 1);
        QCOMPARE(undoCaption(f), QStringLiteral("Annuler : virement de 250 vers B"));
        undoAndRedo(f, before);
    }

    void aConsolidationOfTwoAccountsIsOneGesture()
    {
        GeneFixture f;
        f.accounts({"Courant", "Visa(CO)"}, "Courant");
        f.sheet("Courant", SheetBuilder()
                               .add("01/01/2024", "0", "100", "Report", "E")
                               .add("03/01/2024", "20", "0", "Courses", "P")
                               .lines);
        f.sheet("Visa(CO)", SheetBuilder()
                                .add("01/01/2024", "5", "0", "Report", "E")
                                .add("04/01/2024", "7", "0", "Cinema", "P")
                                .lines);
        f.gene->load();
        f.run(QStringLiteral("MnuSelMultiple"));
        f.gene->frame9.toggle(0);
        f.gene->frame9.toggle(1);
        f.gene->frame9.ok();
        // The choice of the two accounts is already made here, so the snapshot sets apart what the
        // consolidation itself writes.
        const auto before = files(f.folder);
        // 68 is what the two sheets come to together: 100 - 20 in Courant, then - 5 - 7 in
        // Visa(CO).
        f.gene->frame11.setTxtReleve(QStringLiteral("68"));
        f.gene->frame11.balance();
        f.gene->frame11.consolider();
        QCOMPARE(undoCaption(f), QStringLiteral("Annuler : consolidation"));
        undoAndRedo(f, before);
    }

    void anAccountCreatedIsTakenAwayAgain()
    {
        EntryFixture f(SheetBuilder().add("01/03/2026", "0", "100", "Report", "E").lines);
        const auto before = files(f.folder);
        const Sheet opening =
            Sheet::fromLines(SheetBuilder().add("01/03/2026", "0", "50", "Ouverture").lines);
        QVERIFY(f.book.createAccount(QStringLiteral("Livret"), QStringLiteral("Livret"), opening));
        QCOMPARE(undoCaption(f), QStringLiteral("Annuler : création du compte Livret"));
        QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
        QCOMPARE(files(f.folder), before);
        // The account list held in memory has to follow the files, both here and after the redo
        // below.
        QVERIFY(!f.book.accounts().names.contains(QStringLiteral("Livret")));
        QVERIFY(f.run(QStringLiteral("MnuRetablir")));
        QVERIFY(f.book.accounts().names.contains(QStringLiteral("Livret")));
        QVERIFY(f.folder.exists(QStringLiteral("Dth/Livret.dth")));
    }

    // The last account deleted, its sheet and the emptied Dth folder with it: all come back.
    void anAccountDeletedComesBack()
    {
        EntryFixture f(SheetBuilder().add("01/03/2026", "0", "100", "Report", "E").lines);
        f.book.loadAccounts();
        const auto before = files(f.folder);
        {
            // The batch joins the deletion and the removal of the folder into one gesture, which a
            // single undo takes back. The inner block destroys it before the caption and the
            // history are looked at.
            Book::Batch gesture(f.book);
            const Result deleted = f.book.deleteAccount(0);
            QVERIFY2(deleted.ok(), qPrintable(deleted.error()));
            QVERIFY(f.book.removeSheetFolderIfEmpty());
        }
        QVERIFY(!f.folder.exists(QStringLiteral("Dth")));
        QCOMPARE(undoCaption(f), QStringLiteral("Annuler : suppression du compte A"));
        undoAndRedo(f, before);
        QVERIFY(!f.folder.exists(QStringLiteral("Dth")));
        // The helper left the account deleted, so a further undo is needed to see its name back in
        // the book's list.
        QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
        QCOMPARE(f.book.accounts().names, QStringList{QStringLiteral("A")});
    }

    // A label added in the editor is taken back out of the file and of the lists offered.
    void aListEditIsUndone()
    {
        EntryFixture f(SheetBuilder().add("01/03/2026", "0", "100", "Report", "E").lines);
        const auto before = files(f.folder);
        QVERIFY(f.run(QStringLiteral("MnuLibelles")));
        f.gene->frame4.text = QStringLiteral("Pharmacie");
        f.gene->frame4.save();
        QVERIFY(f.book.labels().contains(QStringLiteral("Pharmacie")));
        QCOMPARE(undoCaption(f), QStringLiteral("Annuler : liste des libellés"));
        undoAndRedo(f, before);
        // The files were compared in the helper; this further undo is for the labels in memory and
        // for the editor, which must not be showing afterwards.
        QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
        QVERIFY(!f.book.labels().contains(QStringLiteral("Pharmacie")));
        QVERIFY(!f.gene->frame4.visible);
    }

    // The planned list is the book's: an execution undone shows the operation due again.
    void aPlannedExecutionIsUndone()
    {
        FuturFixture f;
        const QStringList planned = {
            f.op("19/12/2026", "Unique", "Salaire", "0.00", "10.00", {}, QStringLiteral("CCP"))};
        f.planned(planned);
        f.futur.open();
        const auto before = files(f.folder);
        f.futur.listDoubleClicked(0);
        // Queues the confirmation that execute() is going to ask for, so it has to come first.
        f.yes();
        f.futur.execute(true);
        QVERIFY(f.plannedFile().isEmpty());
        QCOMPARE(undoCaption(f),
                 QStringLiteral("Annuler : exécution de l'opération planifiée Salaire"));
        f.futur.open();
        QVERIFY(f.futur.listfutur.isEmpty());
        QVERIFY(f.run(QStringLiteral("MnuAnnuler")));
        QCOMPARE(files(f.folder), before);
        // No open() follows the undo, so the operation must be back in listfutur through the undo
        // alone.
        QCOMPARE(f.futur.listfutur, planned);
    }

    // A file changed by another program since the gesture is never written over.
    void refusedWhenAFileChangedOutside()
    {
        EntryFixture f(SheetBuilder().add("01/03/2026", "0", "100", "Report", "E").lines);
        typeEntry(f.entry(), QStringLiteral("12/03/2026"), QStringLiteral("Loyer"),
                  QStringLiteral("450"));
        f.entry().commandSave();
        // Starts from the file as the entry left it and adds a line, so the file no longer matches
        // what the gesture wrote.
        QStringList outside = f.file();
        outside.append(SheetBuilder().add("13/03/2026", "1", "0", "Essai").lines.first());
        f.sheet(QStringLiteral("A"), outside);
        // Taken after the outside change: comparing with it later shows that the refusal kept both
        // the saved entry and the added line.
        const auto changed = files(f.folder);
        QVERIFY(!f.run(QStringLiteral("MnuAnnuler")));
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Impossible d'annuler : le fichier Dth/A.dth a été modifié en "
                                "dehors du programme depuis. Rien n'a été changé."));
        QCOMPARE(files(f.folder), changed);
        // A refused undo does not use up the gesture, which stays in the history.
        QVERIFY(f.book.history().canUndo());
    }

    // Same bytes, same size, the time put back: the hash still tells.
    void aChangeOfTheSameSizeAndTimeIsSeen()
    {
        EntryFixture f(SheetBuilder().add("01/03/2026", "0", "100", "Report", "E").lines);
        typeEntry(f.entry(), QStringLiteral("12/03/2026"), QStringLiteral("Loyer"),
                  QStringLiteral("450"));
        f.entry().commandSave();
        const QString path = f.folder.path(QStringLiteral("Dth/A.dth"));
        QFile file(path);
        const QDateTime time = QFileInfo(path).lastModified();
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(0);
        file.write("0");
        file.setFileTime(time, QFileDevice::FileModificationTime);
        file.close();
        QVERIFY(!f.run(QStringLiteral("MnuAnnuler")));
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(QStringLiteral("Impossible d'annuler")));
    }

    // A hundred gestures at most, the oldest dropped first, their images with them.
    void theHistoryKeepsTheLastHundred()
    {
        EntryFixture f(SheetBuilder().add("01/03/2026", "0", "100", "Report", "E").lines);
        // Goes five gestures past the limit, each save adding a line to the one Report line.
        // Undoing MaxGestures of them leaves 1 + 5 = 6 lines.
        for (int i = 0; i < UndoHistory::MaxGestures + 5; ++i) {
            typeEntry(f.entry(), QStringLiteral("12/03/2026"), QStringLiteral("Loyer"),
                      QString::number(i + 1));
            f.entry().commandSave();
        }
        QCOMPARE(f.book.history().undoCount(), UndoHistory::MaxGestures);
        const QDir history(FilePlan::historyFolder(f.folder.path(QString())));
        // The history keeps one folder for each gesture, so an equal count shows that the folders
        // of the dropped gestures went with them.
        QCOMPARE(history.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
                 UndoHistory::MaxGestures);
        // The total stays under MaxBytes, so it is the number of gestures and not their size that
        // did the dropping here.
        QVERIFY(f.book.history().bytesHeld() < UndoHistory::MaxBytes);
        for (int i = 0; i < UndoHistory::MaxGestures; ++i)
            QVERIFY(f.book.undo());
        QVERIFY(!f.book.history().canUndo());
        // Back to the sheet of the sixth gesture's start: five lines entered before it.
        QCOMPARE(f.file().size(), 6);
    }
};

// The panels are driven as plain objects, so a QCoreApplication is enough; creating a QWidget in
// this program would abort it. The moc file is included below because the Q_OBJECT class is
// declared in a .cpp.
QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
