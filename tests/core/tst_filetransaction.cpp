/*
 * Checks that a group of writes handed to one object and settled by a single commit() either all
 * reach the disk or leave the folder as it was. Each case fills its own TestFolder, gives the
 * writes in order, commits, then reads the bytes back.
 */
#include "core/FileTransaction.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QTest>

// Several files written as one action: all of them, or none changed.
class TestFileTransaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesEveryFile()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        FileTransaction files;
        files.write(folder.path(QStringLiteral("a")), "new a");
        files.write(folder.path(QStringLiteral("b")), "new b");
        QVERIFY(files.commit());
        QCOMPARE(folder.readBytes(QStringLiteral("a")), QByteArray("new a"));
        QCOMPARE(folder.readBytes(QStringLiteral("b")), QByteArray("new b"));
    }

    void aFailurePutsBackWhatWasWritten()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("a"), "old a");
        folder.writeBytes(QStringLiteral("c"), "old c");
        // Write-protected: never replaced, even by root.
        QFile::setPermissions(folder.path(QStringLiteral("c")), QFileDevice::ReadOwner);
        FileTransaction files;
        files.write(folder.path(QStringLiteral("a")), "new a");
        files.write(folder.path(QStringLiteral("b")), "new b");
        // The write that must fail comes last, after one to an existing file and one to a new
        // file.
        files.write(folder.path(QStringLiteral("c")), "new c");
        QVERIFY(!files.commit());
        QCOMPARE(folder.readBytes(QStringLiteral("a")), QByteArray("old a"));
        // There was no b before, so putting it back means no file at all, not an empty one.
        QVERIFY(!folder.exists(QStringLiteral("b")));
        QCOMPARE(folder.readBytes(QStringLiteral("c")), QByteArray("old c"));
    }
};

QTEST_GUILESS_MAIN(TestFileTransaction)
#include "tst_filetransaction.moc"
