#include "core/AppDir.h"
#include "support/TestFolder.h"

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
        QCOMPARE(folder.dir.path(QStringLiteral("Cfdat/Compte.dat")),
                 folder.path(QStringLiteral("CFDAT/compte.DAT")));
        QVERIFY(folder.dir.exists(QStringLiteral("cfdat/COMPTE.dat")));
    }

    void newNamesKeepTheirDocumentedSpelling()
    {
        TestFolder folder;
        QCOMPARE(folder.dir.path(QStringLiteral("Dth/C.Agricole.dth")),
                 folder.path(QStringLiteral("Dth/C.Agricole.dth")));
        folder.writeBytes(QStringLiteral("dth/other.dth"), "x");
        QCOMPARE(folder.dir.sheetPath(QStringLiteral("New")),
                 folder.path(QStringLiteral("dth/New.dth")));
    }

    void ensureDirCreatesOnceOnly()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("DTH/a.dth"), "x");
        QVERIFY(folder.dir.ensureDir(QStringLiteral("Dth")));
        QVERIFY(!folder.exists(QStringLiteral("Dth")) ||
                QFileInfo(folder.path(QStringLiteral("Dth"))).canonicalFilePath() ==
                    QFileInfo(folder.path(QStringLiteral("DTH"))).canonicalFilePath());
    }

    void newFoldersAreTheOwnersAlone()
    {
        TestFolder folder;
        const mode_t before = umask(0022);
        QVERIFY(folder.dir.ensureDir(QStringLiteral("Cfdat")));
        umask(before);
        QCOMPARE(QFileInfo(folder.path(QStringLiteral("Cfdat"))).permissions() & 0x0077,
                 QFileDevice::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestAppDir)
#include "tst_appdir.moc"
