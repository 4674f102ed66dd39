/*
 * Checks that FilePlan applies a group of file changes as one. Steps act on the disk as they are
 * called, while a journal in the plan's own folder records how to undo them. A plan then ends in
 * one of three ways: commit keeps the changes and returns a Record, rollback or destruction puts
 * the files back, and after a sudden stop FilePlan::recover does so from the journal. Most cases
 * share mixedSteps to make the changes and verifyBefore to check that they are gone.
 */
#include "core/FilePlan.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

// Several file changes as one: all of them, or none, across a failure and across a stop.
class TestFilePlan : public QObject
{
    Q_OBJECT

    static QString journalPath(TestFolder &folder)
    {
        return folder.path(FilePlan::folderName() + QStringLiteral("/journal"));
    }

    // The steps every case starts from: a copied to g, a changed, b made, c removed, a folder
    // made.
    static void mixedSteps(TestFolder &folder, FilePlan &plan)
    {
        // The order matters. The copy comes first, so g receives "old a". Then a is written twice,
        // so undoing must lead back to "old a" and not stop at "new a". Making d/e also makes d,
        // which gives two folders to remove again.
        QVERIFY(plan.copy(folder.path(QStringLiteral("a")), folder.path(QStringLiteral("g"))));
        QVERIFY(plan.write(folder.path(QStringLiteral("a")), "new a"));
        QVERIFY(plan.write(folder.path(QStringLiteral("b")), "new b"));
        QVERIFY(plan.remove(folder.path(QStringLiteral("c"))));
        QVERIFY(plan.makeFolder(folder.path(QStringLiteral("d/e"))));
        QVERIFY(plan.write(folder.path(QStringLiteral("d/e/f")), "new f"));
        QVERIFY(plan.write(folder.path(QStringLiteral("a")), "newer a"));
    }

    // Expects the case to have started with only a and c, holding "old a" and "old c". A leftover
    // journal fails too, since the next start would play it back.
    static void verifyBefore(TestFolder &folder)
    {
        QCOMPARE(folder.readBytes(QStringLiteral("a")), QByteArray("old a"));
        QVERIFY(!folder.exists(QStringLiteral("b")));
        QCOMPARE(folder.readBytes(QStringLiteral("c")), QByteArray("old c"));
        QVERIFY(!folder.exists(QStringLiteral("d")));
        QVERIFY(!folder.exists(QStringLiteral("g")));
        QVERIFY(!QFile::exists(journalPath(folder)));
    }

private Q_SLOTS:
    void writesEveryFile()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        FilePlan files(folder.path(QString()));
        QVERIFY(files.write(folder.path(QStringLiteral("a")), "new a"));
        QVERIFY(files.write(folder.path(QStringLiteral("b")), "new b"));
        const FilePlan::Record record = files.commit({});
        QCOMPARE(folder.readBytes(QStringLiteral("a")), QByteArray("new a"));
        QCOMPARE(folder.readBytes(QStringLiteral("b")), QByteArray("new b"));
        QCOMPARE(record.changes.size(), 2);
        QVERIFY(!QFile::exists(journalPath(folder)));
    }

    void aFailurePutsBackWhatWasWritten()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        folder.writeBytes(QStringLiteral("c"), "old c");
        // Write-protected: never replaced, even by root.
        QFile::setPermissions(folder.path(QStringLiteral("c")), QFileDevice::ReadOwner);
        FilePlan files(folder.path(QString()));
        QVERIFY(files.write(folder.path(QStringLiteral("a")), "new a"));
        QVERIFY(files.write(folder.path(QStringLiteral("b")), "new b"));
        // The refused step reports false and leaves the two earlier writes in place; it is the
        // rollback below that undoes them.
        QVERIFY(!files.write(folder.path(QStringLiteral("c")), "new c"));
        files.rollback();
        QCOMPARE(folder.readBytes(QStringLiteral("a")), QByteArray("old a"));
        QVERIFY(!folder.exists(QStringLiteral("b")));
        QCOMPARE(folder.readBytes(QStringLiteral("c")), QByteArray("old c"));
    }

    void rollbackPutsBackEveryKindOfStep()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        folder.writeBytes(QStringLiteral("c"), "old c");
        {
            // The inner block ends the plan's life before the check, so its destructor does the
            // putting back.
            FilePlan plan(folder.path(QString()));
            mixedSteps(folder, plan);
            // Dropped uncommitted: put back.
        }
        verifyBefore(folder);
    }

    // A run stopped at once after its steps (no destructor, no rollback): the next start
    // puts the whole plan back from its journal.
    void aStopIsPutBackAtTheNextStart()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        folder.writeBytes(QStringLiteral("c"), "old c");
        // The child process plays the run that stops. It leaves through _exit, so no destructor
        // runs there, neither the plan's nor that of its copy of the folder object, and the parent
        // finds the files as the steps left them.
        const pid_t child = fork();
        if (child == 0) {
            FilePlan *plan = new FilePlan(folder.path(QString()));
            bool ok = plan->write(folder.path(QStringLiteral("a")), "new a") &&
                      plan->remove(folder.path(QStringLiteral("c"))) &&
                      plan->makeFolder(folder.path(QStringLiteral("d/e"))) &&
                      plan->write(folder.path(QStringLiteral("d/e/f")), "new f") &&
                      plan->write(folder.path(QStringLiteral("b")), "new b");
            // The outcome travels as an exit code, because a failed QVERIFY in the child would
            // return into a second copy of the test runner.
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        // The parent must wait for the child to end before it looks at the files or recovers them.
        waitpid(child, &status, 0);
        QCOMPARE(WEXITSTATUS(status), 0);
        // The new content is on disk although nothing was committed, which proves that there is
        // something for recover to undo.
        QCOMPARE(folder.readBytes(QStringLiteral("a")), QByteArray("new a"));
        QVERIFY(QFile::exists(journalPath(folder)));
        const FilePlan::Recovery recovery = FilePlan::recover(folder.path(QString()));
        QVERIFY(recovery.found);
        QVERIFY(recovery.error.isEmpty());
        verifyBefore(folder);
        // Played back once: a second start finds nothing.
        QVERIFY(!FilePlan::recover(folder.path(QString())).found);
    }

    void aCommittedPlanIsNotPutBack()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        folder.writeBytes(QStringLiteral("c"), "old c");
        FilePlan plan(folder.path(QString()));
        mixedSteps(folder, plan);
        plan.commit({});
        // Commit must retire the journal; otherwise this call would undo finished work.
        QVERIFY(!FilePlan::recover(folder.path(QString())).found);
        QCOMPARE(folder.readBytes(QStringLiteral("a")), QByteArray("newer a"));
        QVERIFY(!folder.exists(QStringLiteral("c")));
        QCOMPARE(folder.readBytes(QStringLiteral("d/e/f")), QByteArray("new f"));
        QCOMPARE(folder.readBytes(QStringLiteral("g")), QByteArray("old a"));
    }

    // Unknown, or naming a file outside the data folder: nothing is touched, the journal
    // stays for someone to look at.
    void aJournalThatCannotBeReadIsLeftInPlace_data()
    {
        // A journal has a header line, then one line per step with tab-separated fields and
        // percent-encoded paths. The "outside" and "absolute" rows use the step letter W with a
        // target beyond the folder; in "image elsewhere" the target is a local file and it is the
        // middle field that leads out.
        QTest::addColumn<QByteArray>("journal");
        QTest::newRow("garbage") << QByteArray("garbage\n");
        QTest::newRow("unknown step") << QByteArray("TIRELYX-PLAN 1\nZ\t-\tREruz.ini\n");
        QTest::newRow("outside") << QByteArray("TIRELYX-PLAN 1\nW\t-\t..%2Fvictim\n");
        QTest::newRow("absolute") << QByteArray("TIRELYX-PLAN 1\nW\t-\t%2Ftmp%2Fvictim\n");
        QTest::newRow("image elsewhere") << QByteArray("TIRELYX-PLAN 1\nW\t..%2Fx\tREruz.ini\n");
    }
    void aJournalThatCannotBeReadIsLeftInPlace()
    {
        QFETCH(QByteArray, journal);
        TestFolder folder;
        folder.writeBytes(QStringLiteral("REruz.ini"), "settings");
        folder.writeBytes(FilePlan::folderName() + QStringLiteral("/journal"), journal);
        const FilePlan::Recovery recovery = FilePlan::recover(folder.path(QString()));
        // "found" is false here just as when there is no journal, so only the error text tells the
        // two apart.
        QVERIFY(!recovery.found);
        QVERIFY(recovery.error.contains(QStringLiteral("n'a pas pu être lu")));
        QVERIFY(QFile::exists(journalPath(folder)));
        QCOMPARE(folder.readBytes(QStringLiteral("REruz.ini")), QByteArray("settings"));
    }

    // The record keeps the files as they were; restoring them is a plan of its own.
    void aRecordRestoresTheFilesAsTheyWere()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        folder.writeBytes(QStringLiteral("c"), "old c");
        FilePlan plan(folder.path(QString()));
        mixedSteps(folder, plan);
        const FilePlan::Record record = plan.commit(folder.path(QStringLiteral("kept")));
        // Changes are counted per path, not per step: both writes to a make one entry, while d and
        // d/e have one each.
        QCOMPARE(record.changes.size(), 7); // g, a, b, c, d, d/e, d/e/f
        for (const FilePlan::Change &change : record.changes) {
            // The hash is cleared in a copy so that the comparison with the file on disk rests on
            // the other fields of the stamp.
            FilePlan::Stamp after = change.after;
            after.hash = 0;
            QVERIFY(after == FilePlan::stampOf(change.path));
        }
        FilePlan back(folder.path(QString()));
        // Walks backwards so that d/e/f goes before d/e, and d/e before d; each folder is then
        // empty when its turn comes.
        for (auto it = record.changes.crbegin(); it != record.changes.crend(); ++it) {
            // What was there before is restored from its kept image, here a and the removed c.
            // What the plan created is removed, as a folder (d, d/e) or as a file (g, b, d/e/f).
            if (it->beforeExists)
                QVERIFY(back.restore(it->path, it->beforeImage, 0));
            else if (it->after.folder)
                QVERIFY(back.removeFolder(it->path));
            else
                QVERIFY(back.remove(it->path));
        }
        // Without this commit, the second plan's destructor would undo the restoring.
        back.commit({});
        verifyBefore(folder);
    }
};

QTEST_GUILESS_MAIN(TestFilePlan)
#include "tst_fileplan.moc"
