#include "app/FolderOpening.h"
#include "support/TestFolder.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

// The data folder as the start-up takes it, on the thread it is opened on while the platform
// is set up: locked, put back, cleared, or refused with its reason, before anything is read.
class TestFolderOpening : public QObject
{
    Q_OBJECT

    // A run stopped halfway through a gesture: "Banque.dth" rewritten, its journal left.
    static void leaveAnUnfinishedGesture(const TestFolder &folder)
    {
        const pid_t child = fork();
        if (child == 0) {
            auto *plan = new FilePlan(folder.path(QString()));
            _exit(plan->write(folder.path(QStringLiteral("Dth/Banque.dth")), "half done") ? 0
                                                                                       : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        QCOMPARE(WEXITSTATUS(status), 0);
    }

private slots:
    void aFolderOpenedAsideIsLockedPutBackAndCleared()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("Dth/Banque.dth"), "as saved");
        leaveAnUnfinishedGesture(folder);
        // A save killed between its write and its rename, a minute ago.
        const QString temporary = QStringLiteral("Dth/Banque.dth.PAdZKE");
        folder.writeBytes(temporary, "cut short");
        QFile cut(folder.path(temporary));
        QVERIFY(cut.open(QIODevice::ReadWrite));
        QVERIFY(cut.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                QFileDevice::FileModificationTime));
        cut.close();

        std::future<FolderOpening::Opened> opening =
            FolderOpening::openAside(folder.path(QString()));
        const FolderOpening::Opened opened = opening.get();
        QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
        QCOMPARE(opened.path, folder.path(QString()));
        QVERIFY(opened.lock && opened.lock->isLocked());
        QVERIFY(opened.recovery.found);
        QCOMPARE(opened.recovery.restored, QStringList{QStringLiteral("Dth/Banque.dth")});
        QCOMPARE(folder.readBytes(QStringLiteral("Dth/Banque.dth")), QByteArray("as saved"));
        QVERIFY(!folder.exists(temporary));

        // Held for the run: a second opening is refused, and says why.
        const FolderOpening::Opened second = FolderOpening::open(folder.path(QString()));
        QVERIFY(!second.lock);
        QVERIFY2(second.error.startsWith(u"Tirelyx est déjà ouvert"), qPrintable(second.error));
    }

    // Nothing is locked or read where the folder cannot be made.
    void aFolderThatCannotBeMadeSaysSo()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("plain-file"), "not a folder");
        const QString path = folder.path(QStringLiteral("plain-file/Comptes"));
        const FolderOpening::Opened opened = FolderOpening::openAside(path).get();
        QVERIFY(!opened.lock);
        QVERIFY(opened.path.isEmpty());
        QCOMPARE(opened.error, QStringLiteral("Le dossier de données ") + path +
                                   QStringLiteral(" ne peut pas être créé."));
    }
};

QTEST_GUILESS_MAIN(TestFolderOpening)
#include "tst_folderopening.moc"
