/*
 * Checks how AppDir maps the names the program asks for to paths in a data folder whose spelling
 * on disk may differ in case, and whether such paths stay in that folder. Each case builds its own
 * TestFolder, asks through folder.dir, and compares with folder.path(), which gives the literal
 * location. The link cases also need a second temporary folder to stand for the outside.
 */
#include "core/AppDir.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class TestAppDir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsExistingSpellingIgnoringCase()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("CFDAT/compte.DAT"), "x");
        // Both parts of the path differ in case from the disk, and the spelling found there must
        // win for the folder as well as for the file.
        QCOMPARE(folder.dir.path(QStringLiteral("Cfdat/Compte.dat")),
                 folder.path(QStringLiteral("CFDAT/compte.DAT")));
        QVERIFY(folder.dir.exists(QStringLiteral("cfdat/COMPTE.dat")));
    }

    void newNamesKeepTheirDocumentedSpelling()
    {
        TestFolder folder;
        QCOMPARE(folder.dir.path(QStringLiteral("Dth/C.Agricole.dth")),
                 folder.path(QStringLiteral("Dth/C.Agricole.dth")));
        // With a "dth" folder now on disk, a new sheet must go into it under that spelling, while
        // its own name stays as given.
        folder.writeBytes(QStringLiteral("dth/other.dth"), "x");
        QCOMPARE(folder.dir.sheetPath(QStringLiteral("New")),
                 folder.path(QStringLiteral("dth/New.dth")));
    }

    void ensureDirCreatesOnceOnly()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("DTH/a.dth"), "x");
        QVERIFY(folder.dir.ensureDir(QStringLiteral("Dth")));
        // Where case matters, no second folder "Dth" may appear beside "DTH". Where the file
        // system ignores case, the name does exist, and must then lead to the same folder.
        QVERIFY(!folder.exists(QStringLiteral("Dth")) ||
                QFileInfo(folder.path(QStringLiteral("Dth"))).canonicalFilePath() ==
                    QFileInfo(folder.path(QStringLiteral("DTH"))).canonicalFilePath());
    }

    // Whether a path stays in the data folder once its links are followed; the same answer
    // for the path asked by name below the folder and for the path found there.
    void pathsStayInsideOrNot_data()
    {
        // "layout" names the link that the test builds before asking; an empty one leaves the
        // plain folders.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("inside");
        QTest::newRow("a file") << ""
                                << "Dth/A.dth" << true;
        QTest::newRow("a missing file") << ""
                                        << "Dth/New.dth" << true;
        QTest::newRow("a missing folder") << ""
                                          << "Neuf/New.dth" << true;
        // The first ".." only undoes "Dth"; the second climbs above the data folder.
        QTest::newRow("up and out") << ""
                                    << "Dth/../../x.dth" << false;
        QTest::newRow("a link out") << "file out"
                                    << "Dth/B.dth" << false;
        QTest::newRow("a link in") << "file in"
                                   << "Dth/B.dth" << true;
        // The target is missing but would lie in the data folder, so the answer depends on where
        // the link points and not on whether a file is there.
        QTest::newRow("a link to nothing") << "dangling"
                                           << "Dth/B.dth" << true;
        // A.dth is no link itself: its parent folder carries it outside, so checking the last part
        // of the path alone would miss this.
        QTest::newRow("the folder linked out") << "folder out"
                                               << "Dth/A.dth" << false;
        QTest::newRow("the folder linked in") << "folder in"
                                              << "Dth/A.dth" << true;
    }
    void pathsStayInsideOrNot()
    {
        QFETCH(QString, layout);
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        TestFolder folder;
        QTemporaryDir outside;
        // Gives the outward links real targets, so that a refusal can't be put down to a missing
        // file.
        TestFolder::writeAt(outside.path() + QStringLiteral("/B.dth"), "x");
        TestFolder::writeAt(outside.path() + QStringLiteral("/A.dth"), "x");
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "x");
        folder.writeBytes(QStringLiteral("Autre/A.dth"), "x");
        const QString b = folder.path(QStringLiteral("Dth/B.dth"));
        const QString dth = folder.path(QStringLiteral("Dth"));
        if (layout == u"file out")
            QVERIFY(QFile::link(outside.path() + QStringLiteral("/B.dth"), b));
        else if (layout == u"file in")
            QVERIFY(QFile::link(folder.path(QStringLiteral("Dth/A.dth")), b));
        else if (layout == u"dangling")
            QVERIFY(QFile::link(folder.path(QStringLiteral("Dth/Rien.dth")), b));
        else if (layout.startsWith(u"folder")) {
            // The folder has to go first, because QFile::link does not replace an existing name.
            QVERIFY(QDir(dth).removeRecursively());
            QVERIFY(QFile::link(layout == u"folder out" ? outside.path()
                                                        : folder.path(QStringLiteral("Autre")),
                                dth));
        }
        QCOMPARE(folder.dir.staysInside(relative), inside);
        // holds() is given the full path that path() found, staysInside() the relative name; the
        // two must agree.
        QCOMPARE(folder.dir.holds(folder.dir.path(relative)), inside);
    }

    void newFoldersAreTheOwnersAlone()
    {
        TestFolder folder;
        // This mask alone would leave a new folder readable by group and others, so the check
        // below shows that ensureDir restricts it itself. The mask belongs to the whole process,
        // hence the saved value.
        const mode_t before = umask(0022);
        QVERIFY(folder.dir.ensureDir(QStringLiteral("Cfdat")));
        umask(before);
        // In Qt's permission flags 0x0077 covers read, write and execute for group and others;
        // none of these may be set.
        QCOMPARE(QFileInfo(folder.path(QStringLiteral("Cfdat"))).permissions() & 0x0077,
                 QFileDevice::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestAppDir)
#include "tst_appdir.moc"
