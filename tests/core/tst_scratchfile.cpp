#include "core/FilePlan.h"
#include "core/MappedFile.h"
#include "core/ScratchFile.h"
#include "support/LocalDisk.h"
#include "support/PatternedBytes.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

namespace {

QByteArray bytesOf(const PagedBytes &pages, qsizetype size)
{
    return QByteArray(pages.data(), size);
}

} // namespace

class TestScratchFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        if (!tempFilesAreMapped())
            QSKIP("the temporary folder's file system is read, not mapped");
    }

    // A copy of a mapped file, with bytes past the file's (grown in place), written through its
    // file at a page's edge and past the copied bytes: its mapping reads every write, its
    // pages let go or not, and the file it came from is untouched.
    void aCopyReadsWhatIsWrittenThroughItsFile_data()
    {
        QTest::addColumn<qsizetype>("size");
        for (qsizetype size : {1, 4095, 4096, 3 * 4096 + 5, (1 << 20) + 17})
            QTest::addRow("%lld", static_cast<long long>(size)) << size;
    }
    void aCopyReadsWhatIsWrittenThroughItsFile()
    {
        QFETCH(qsizetype, size);
        TestFolder folder;
        const QByteArray original = patterned(size);
        folder.writeBytes(QStringLiteral("f"), original);
        const auto file = MappedFile::open(folder.path(QStringLiteral("f")), size);
        QVERIFY(file);
        const QByteArray bytes = original + QByteArrayLiteral("grown");
        const auto copy = ScratchFile::copyOf(*file, bytes, bytes.size() + 100);
        QVERIFY(copy);
        QCOMPARE(copy->folder(), folder.path(QString()).chopped(1));
        QCOMPARE(bytesOf(*copy, bytes.size()), bytes);
        QVERIFY(copy->canHold(bytes.size() + 100));
        QVERIFY(!copy->canHold(copy->capacity() + 1));

        QByteArray expected = bytes + QByteArray(200, 'z');
        std::memcpy(expected.data() + size / 2, "XYZ", 3);
        QVERIFY(copy->write(size / 2, "XYZ", 3));
        QVERIFY(copy->write(bytes.size(), QByteArray(200, 'z').constData(), 200));
        QCOMPARE(bytesOf(*copy, expected.size()), expected);
        copy->releaseAll();
        QCOMPARE(bytesOf(*copy, expected.size()), expected);
        QByteArray read(expected.size(), Qt::Uninitialized);
        QVERIFY(copy->read(0, read.data(), read.size()));
        QCOMPARE(read, expected);
        QVERIFY(!copy->write(copy->capacity(), "x", 1));
        QCOMPARE(folder.readBytes(QStringLiteral("f")), original);
    }

    // A copy becomes a data file: its name, the bytes it holds, no more; the permissions
    // given; held under a lease once in place (no writer of its own is left open on it); and
    // read-only from then on, its bytes still read.
    void aCopyBecomesAFile()
    {
        TestFolder folder;
        const QByteArray original = patterned(3 * 4096);
        folder.writeBytes(QStringLiteral("f"), original);
        const auto file = MappedFile::open(folder.path(QStringLiteral("f")), original.size());
        QVERIFY(file);
        const auto copy = ScratchFile::copyOf(*file, original, original.size());
        QVERIFY(copy);
        // Page-aligned: the zero after the bytes lies past the file's last page.
        const qsizetype size = 2 * 4096;
        QVERIFY(copy->write(0, "Nouveau", 7));
        const QString made = folder.path(QStringLiteral("g"));
        QVERIFY(copy->becomeFile(made, size, 0640));
        QByteArray expected = original.left(size);
        std::memcpy(expected.data(), "Nouveau", 7);
        QCOMPARE(folder.readBytes(QStringLiteral("g")), expected);
        QCOMPARE(QFileInfo(made).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser | QFileDevice::ReadGroup);
        QCOMPARE(bytesOf(*copy, size), expected);
        QCOMPARE(copy->data()[size], '\0');
        QVERIFY(!copy->canHold(1));
        QVERIFY(!copy->write(0, "x", 1));
        QVERIFY(!copy->becomeFile(folder.path(QStringLiteral("h")), size, 0600));
        const auto leased = MappedFile::open(made, size);
        QVERIFY(leased);
        QCOMPARE(bytesOf(*leased, size), expected);
        QCOMPARE(folder.readBytes(QStringLiteral("f")), original);
    }

    // A save that hands the plan the copy holding its bytes puts that very file in place,
    // with the permissions of the file it replaces; the plan put back brings the old file
    // back. A copy that does not hold the bytes given is not used, nor one that a read-only
    // file would replace.
    void aPlanPutsTheCopyInPlace()
    {
        TestFolder folder;
        const QByteArray original = patterned(10000);
        folder.writeBytes(QStringLiteral("f"), original);
        const QString path = folder.path(QStringLiteral("f"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup);
        const auto file = MappedFile::open(path, original.size());
        QVERIFY(file);
        auto copy = ScratchFile::copyOf(*file, original, original.size());
        QVERIFY(copy);
        QVERIFY(copy->write(0, "Change", 6));
        const QByteArray bytes = QByteArray::fromRawData(copy->data(), original.size());
        {
            FilePlan plan(folder.path(QString()));
            QVERIFY(plan.write(path, bytes, {}, copy.get()));
            QCOMPARE(folder.readBytes(QStringLiteral("f")),
                     QByteArray(bytes.constData(), bytes.size()));
            QVERIFY(!copy->canHold(1));
            QVERIFY(QFileInfo(path).permissions() & QFileDevice::ReadGroup);
            // Nothing else of the copy is left in the folder.
            QCOMPARE(QDir(folder.path(QString())).entryList(QDir::Files).size(), 1);
            plan.rollback();
        }
        QCOMPARE(folder.readBytes(QStringLiteral("f")), original);

        // Bytes that are not the copy's: written as bytes, the copy left as it is.
        auto other = ScratchFile::copyOf(*file, original, original.size());
        QVERIFY(other);
        const QByteArray elsewhere = patterned(500, 'A');
        {
            FilePlan plan(folder.path(QString()));
            QVERIFY(plan.write(path, elsewhere, {}, other.get()));
            plan.commit(QString());
        }
        QCOMPARE(folder.readBytes(QStringLiteral("f")), elsewhere);
        QVERIFY(other->canHold(1));

        // A read-only file stays as it is.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        const QByteArray otherBytes = QByteArray::fromRawData(other->data(), original.size());
        {
            FilePlan plan(folder.path(QString()));
            QVERIFY(!plan.write(path, otherBytes, {}, other.get()));
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(folder.readBytes(QStringLiteral("f")), elsewhere);
    }

    // A file's bytes copied into another file, at another place in it: within the system
    // where it can, through a buffer where it cannot (a file on another file system, where
    // one is at hand), the same bytes either way, and none around them touched.
    void aFileCopiesItsBytesIntoAnother_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addRow("same file system") << QString();
        if (QStorageInfo(QStringLiteral("/dev/shm")).fileSystemType() !=
            QStorageInfo(QDir::tempPath()).fileSystemType())
            QTest::addRow("another file system") << QStringLiteral("/dev/shm");
    }
    void aFileCopiesItsBytesIntoAnother()
    {
        QFETCH(QString, target);
        TestFolder folder;
        const QByteArray original = patterned(3 * (256 << 10) + 4099);
        folder.writeBytes(QStringLiteral("f"), original);
        const auto file = MappedFile::open(folder.path(QStringLiteral("f")), original.size());
        QVERIFY(file);
        QTemporaryFile into((target.isEmpty() ? folder.path(QString()) : target + u'/') +
                            QStringLiteral("copy-XXXXXX"));
        QVERIFY(into.open());
        const QByteArray around(original.size() + 20, 'z');
        QCOMPARE(into.write(around), around.size());
        QVERIFY(into.flush());
        const qsizetype from = 4095;
        const qsizetype size = original.size() - from - 7;
        QVERIFY(file->copyToFile(into.handle(), from, size, 10));
        QByteArray expected = around;
        expected.replace(10, size, original.mid(from, size));
        QVERIFY(into.seek(0));
        QCOMPARE(into.readAll(), expected);
    }
};

QTEST_GUILESS_MAIN(TestScratchFile)
#include "tst_scratchfile.moc"
