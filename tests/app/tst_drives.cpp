/*
 * Tests what state a folder standing for a drive is in, and how the map from letters to folders is
 * changed and kept. The state follows from the path and what exists there, while the map lives in
 * the options of a Book, beside the window's place. The search for volumes is given its parent
 * folders, so the machine's real mounts play no part.
 */
#include "app/Book.h"
#include "app/DriveMap.h"
#include "app/Settings.h"
#include "core/Drives.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QTest>

// The drive letters the options map, and the three states a letter can be in.
class TestDrives : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusOfAFolder_data()
    {
        QTest::addColumn<QString>("folder"); // under a temporary folder; "-" none
        QTest::addColumn<int>("status");
        QTest::newRow("not mapped") << "-" << int(Drives::Status::Unavailable);
        QTest::newRow("mounted") << "usb" << int(Drives::Status::Ready);
        // "absent" is missing but its parent, the temporary folder, exists: no medium. For
        // "absent/usb" the parent is missing too, so the drive is unavailable.
        QTest::newRow("not mounted, its parent there") << "absent" << int(Drives::Status::NoMedium);
        QTest::newRow("its parent not reachable")
            << "absent/usb" << int(Drives::Status::Unavailable);
        QTest::newRow("a file, not a folder") << "file" << int(Drives::Status::Unavailable);
    }
    void statusOfAFolder()
    {
        QFETCH(QString, folder);
        QFETCH(int, status);
        TestFolder media;
        QDir(media.temp.path()).mkdir(QStringLiteral("usb"));
        media.writeBytes(QStringLiteral("file"), "x");
        // An unmapped letter has an empty folder, which "-" stands for.
        const QString path = folder == u"-" ? QString() : media.path(folder);
        QCOMPARE(int(Drives::statusOf(path)), status);
    }

    // "A" is unmapped until the user maps it; the map is the program's own options file,
    // the settings file is left alone, and the main window's place beside it is kept.
    void lettersAreKeptInTheOptions()
    {
        TestFolder folder;
        Settings settings;
        Book book(folder.dir, settings);
        DriveMap drives(book);
        QVERIFY(drives.folder(QStringLiteral("A")).isEmpty());
        QVERIFY(Options(book).setMainWindowGeometry("place"));
        // The lower-case letter is kept as "B", as the list below shows.
        QVERIFY(drives.map(QStringLiteral("b"), QStringLiteral("/media/moi/CLE")));
        QVERIFY(drives.map(QStringLiteral("A"), QStringLiteral("/mnt/disquette")));
        // Both refusals must leave the map untouched: neither letter appears in the list.
        QVERIFY(!drives.map(QStringLiteral("é"), QStringLiteral("/tmp")));
        QVERIFY(!drives.map(QStringLiteral("C"), QStringLiteral("/media/moi/Диск")));
        // Sorted by letter, although B was mapped first.
        QCOMPARE(drives.letters(), (QStringList{"A", "B"}));
        // A second DriveMap on the same Book finds the folder, so the map is not held in `drives`
        // alone.
        QCOMPARE(DriveMap(book).folder(QStringLiteral("B")), QStringLiteral("/media/moi/CLE"));
        // Mapping to an empty folder removes the letter.
        QVERIFY(drives.map(QStringLiteral("A"), QString()));
        QCOMPARE(drives.letters(), QStringList{"B"});
        QCOMPARE(Options(book).mainWindowGeometry(), QByteArray("place"));
        QVERIFY(!folder.exists(QStringLiteral("REruz.ini")));
    }

    void mountedVolumesAreOffered()
    {
        TestFolder media;
        QDir(media.temp.path()).mkpath(QStringLiteral("media/moi/CLE"));
        QDir(media.temp.path()).mkpath(QStringLiteral("mnt/disque"));
        // "run/media/moi" was not created: a missing parent adds nothing and does not stop the
        // search.
        const QStringList found = DriveMap::mountedVolumes(
            {media.path(QStringLiteral("media/moi")), media.path(QStringLiteral("run/media/moi")),
             media.path(QStringLiteral("mnt"))});
        QCOMPARE(found, (QStringList{media.path(QStringLiteral("media/moi/CLE")),
                                     media.path(QStringLiteral("mnt/disque"))}));
    }
};

QTEST_MAIN(TestDrives)
#include "tst_drives.moc"
