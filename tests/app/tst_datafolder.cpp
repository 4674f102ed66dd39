#include "app/DataFolder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

class TestDataFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choose_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("error");
        QTest::newRow("default") << QStringList{"tirelyx"} << "/home/u/data" << false;
        QTest::newRow("--appdir DIR")
            << QStringList{"tirelyx", "--appdir", "/tmp/x"} << "/tmp/x" << false;
        QTest::newRow("--appdir=DIR")
            << QStringList{"tirelyx", "--appdir=/tmp/y"} << "/tmp/y" << false;
        QTest::newRow("missing folder") << QStringList{"tirelyx", "--appdir"} << "" << true;
        QTest::newRow("unknown option") << QStringList{"tirelyx", "-x"} << "" << true;
    }
    void choose()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, path);
        QFETCH(bool, error);
        const auto choice = DataFolder::choose(args, QStringLiteral("/home/u/data"));
        QCOMPARE(!choice.error.isEmpty(), error);
        QCOMPARE(choice.path, path);
    }

    void newFolderIsPrivate()
    {
        QTemporaryDir temp;
        const QString path = temp.path() + QStringLiteral("/a/b");
        QVERIFY(DataFolder::prepare(path));
        const auto perms = QFileInfo(path).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    void secondInstanceIsRefused()
    {
        QTemporaryDir temp;
        auto first = DataFolder::lock(temp.path());
        QVERIFY(first);
        // Another process stands for a second instance of the program.
        auto tryInChild = [&] {
            pid_t child = fork();
            if (child == 0)
                _exit(DataFolder::lock(temp.path()) ? 0 : 1);
            int status = 0;
            waitpid(child, &status, 0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        };
        QCOMPARE(tryInChild(), 1);
        first.reset();
        QCOMPARE(tryInChild(), 0);
    }

    void staleLockIsTakenOver()
    {
        QTemporaryDir temp;
        // A lock written by a process that no longer runs.
        QFile stale(temp.path() + QStringLiteral("/.tirelyx.lock"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("999999\ntirelyx\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        QVERIFY(DataFolder::lock(temp.path()));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
