/*
 * Tests the data folder from the choice of its path to the care of its files: creating it, locking
 * it, judging and tightening its permissions, and sweeping old temporary files. Tests that touch
 * the disk work in a QTemporaryDir of their own, so nothing passes from one to the next. Where a
 * second process is needed the test forks, and the child answers through its exit status or a
 * pipe. The child leaves by _exit, which skips the destructors that would otherwise delete the
 * parent's temporary folder.
 */
#include "app/DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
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
        // With nothing after "--appdir" the path must stay empty; falling back to the default
        // folder would hide the mistake.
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
        // Only a folder named on the command line is asked about before it is made.
        QCOMPARE(choice.named, !error && args.size() > 1);
    }

    void newFolderIsPrivate()
    {
        QTemporaryDir temp;
        // Neither "a" nor "b" exists yet, so prepare has to create the parent too.
        const QString path = temp.path() + QStringLiteral("/a/b");
        QVERIFY(DataFolder::prepare(path));
        const auto perms = QFileInfo(path).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    void secondInstanceIsRefused()
    {
        QTemporaryDir temp;
        // The lock lasts as long as this pointer, so it must be held in a variable while the child
        // tries.
        auto first = DataFolder::lock(temp.path()).file;
        QVERIFY(first);
        // Another process stands for a second instance of the program.
        auto tryInChild = [&] {
            pid_t child = fork();
            // Exit 0 means the child got the lock, 1 that it was refused. _exit also leaves the
            // child's copy of `first` undestroyed, so releasing the lock stays with the parent.
            if (child == 0)
                _exit(DataFolder::lock(temp.path()).file ? 0 : 1);
            int status = 0;
            waitpid(child, &status, 0);
            // A child killed by a signal gives -1, which matches neither expected value, so a
            // crash cannot pass for a refusal.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        };
        QCOMPARE(tryInChild(), 1);
        // Releasing the lock and trying the same folder again shows that the lock alone caused the
        // refusal.
        first.reset();
        QCOMPARE(tryInChild(), 0);
    }

    void staleLockIsTakenOver()
    {
        QTemporaryDir temp;
        // A lock written by a process that no longer runs.
        QFile stale(temp.path() + QStringLiteral("/.tirelyx.lock"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // The lines are process id, program name and host name. The host must be this machine's,
        // since a process id can be checked only where it was given out;
        // lockOfAnotherComputerNamesIt covers the other case.
        stale.write("999999\ntirelyx\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        // Closing flushes the buffered text, so that lock() finds the whole content on disk.
        stale.close();
        QVERIFY(DataFolder::lock(temp.path()).file);
    }

    // A lock whose owner cannot be read was left by no running program: it is taken over.
    void unreadableLockIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder");
        QTest::newRow("empty") << QByteArray() << false;
        // The length is given because the second byte is zero: without it the array would stop
        // after one byte instead of holding all eight.
        QTest::newRow("random bytes") << QByteArray("\x8f\x00zz\xff\r\n\x01", 8) << false;
        // A directory cannot be unlinked as a file can, so taking it over is a case apart.
        // `content` is not used for this row.
        QTest::newRow("a folder") << QByteArray() << true;
    }
    void unreadableLockIsTakenOver()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        QTemporaryDir temp;
        const QString lockPath = temp.path() + QStringLiteral("/.tirelyx.lock");
        if (folder) {
            QVERIFY(QDir().mkdir(lockPath));
        } else {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(content);
        }
        const DataFolder::Lock lock = DataFolder::lock(temp.path());
        QVERIFY2(lock.file, qPrintable(lock.error));
    }

    void lockOfAnotherComputerNamesIt()
    {
        QTemporaryDir temp;
        QFile lock(temp.path() + QStringLiteral("/.tirelyx.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // Whether process 4242 runs on the other machine cannot be known from here, so the lock is
        // respected instead of being taken over as stale.
        lock.write("4242\ntirelyx\nportable-salon\n");
        lock.close();
        const DataFolder::Lock refused = DataFolder::lock(temp.path());
        QVERIFY(!refused.file);
        // Only the first line of the message is fixed here; what may follow it is left open.
        QCOMPARE(refused.error.section(u'\n', 0, 0),
                 QStringLiteral("Tirelyx est déjà ouvert sur le dossier ") + temp.path() +
                     QStringLiteral(" depuis l'ordinateur « portable-salon »."));
    }

    // Run as a user who may not write in the folder (root may write anywhere): the reason is
    // the folder, not another instance.
    void readOnlyFolderSaysWhy()
    {
        QTemporaryDir temp;
        // Others keep read and execute because under root the child becomes another user, who must
        // still be able to enter the folder. Nobody has write.
        QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
        int pipeEnds[2];
        // An exit status cannot carry the message, so it goes through a pipe, made before the fork
        // for both processes to share it.
        QCOMPARE(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            // The group goes first: once the user id is no longer root, setgid would be refused.
            // Exit 2 marks a failed set-up, apart from what lock() says.
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(2);
            const QByteArray error = DataFolder::lock(temp.path()).error.toUtf8();
            if (write(pipeEnds[1], error.constData(), size_t(error.size())) < 0)
                _exit(3);
            _exit(0);
        }
        // While the parent holds its own write end open, read never reports the end and the loop
        // below would hang.
        close(pipeEnds[1]);
        QByteArray said;
        char buffer[512];
        // Reads until the child's end closes, as the text may come in pieces, and before waitpid,
        // so that a full pipe cannot block the child.
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Done before the checks: a failed QCOMPARE returns at once and would leave the folder
        // without write permission when `temp` comes to remove it.
        QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY2(QString::fromUtf8(said).startsWith(QStringLiteral("Le dossier de données ") +
                                                    temp.path() +
                                                    QStringLiteral(" n'est pas accessible")),
                 said.constData());
    }

    void folderOthersCanReadIsSaid()
    {
        QTemporaryDir temp;
        QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        QCOMPARE(DataFolder::privacyWarning(temp.path()),
                 QStringLiteral("Le dossier de données ") + temp.path() +
                     QStringLiteral(" peut être lu par les autres utilisateurs de cet "
                                    "ordinateur : ils peuvent y lire vos comptes."));
        QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        QVERIFY(DataFolder::privacyWarning(temp.path()).isEmpty());
    }

    // The folder and what lies in it become the owner's alone; a link is not followed out.
    void makePrivateLeavesEverythingToTheOwner()
    {
        using P = QFileDevice;
        QTemporaryDir temp, outside;
        const QString root = temp.path();
        QVERIFY(QDir(root).mkpath(QStringLiteral("Cfdat/vieux")));
        for (const QString &name :
             {QStringLiteral("REruz.ini"), QStringLiteral("Cfdat/Compte.dat"),
              QStringLiteral("Cfdat/vieux/x.dat"), QStringLiteral(".cache")}) {
            QFile f(root + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString elsewhere = outside.path() + QStringLiteral("/autre.txt");
        QFile(elsewhere).open(QIODevice::WriteOnly);
        const P::Permissions shared = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
        QVERIFY(QFile::setPermissions(elsewhere, shared));
        // Files start as 0644 and folders as 0755; they should end as 0600 and 0700.
        const P::Permissions sharedFolder = shared | P::ExeOwner | P::ExeGroup | P::ExeOther;
        QVERIFY(QFile::setPermissions(outside.path(), sharedFolder));
        QVERIFY(QFile::link(elsewhere, root + QStringLiteral("/lien.txt")));
        // Following this link would reach both the outside folder and "autre.txt" in it.
        QVERIFY(QFile::link(outside.path(), root + QStringLiteral("/Cfdat/dehors")));
        // Hidden is needed to reach ".cache". Without FollowSymlinks the iterator lists "dehors"
        // but does not enter it.
        QDirIterator all(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QFileInfo entry = all.nextFileInfo();
            // setPermissions acts on a link's target, so links are skipped to leave the outside
            // modes as set above.
            if (!entry.isSymLink())
                QFile::setPermissions(entry.filePath(), entry.isDir() ? sharedFolder : shared);
        }
        // The iterator does not return the root itself.
        QFile::setPermissions(root, sharedFolder);

        QCOMPARE(DataFolder::makePrivate(root), QStringList());
        // Qt also reports the current user's rights in the User bits; they are masked out so that
        // only owner, group and others are compared.
        const auto mode = [](const QString &path) {
            return QFileInfo(path).permissions() & ~(P::ReadUser | P::WriteUser | P::ExeUser);
        };
        QCOMPARE(mode(root), P::ReadOwner | P::WriteOwner | P::ExeOwner);
        for (const QString &folder : {QStringLiteral("Cfdat"), QStringLiteral("Cfdat/vieux")})
            QCOMPARE(mode(root + u'/' + folder), P::ReadOwner | P::WriteOwner | P::ExeOwner);
        for (const QString &file : {QStringLiteral("REruz.ini"), QStringLiteral("Cfdat/Compte.dat"),
                                    QStringLiteral("Cfdat/vieux/x.dat"), QStringLiteral(".cache")})
            QCOMPARE(mode(root + u'/' + file), P::ReadOwner | P::WriteOwner);
        QCOMPARE(mode(elsewhere), shared);
        QCOMPARE(mode(outside.path()), sharedFolder);
        QVERIFY(DataFolder::privacyWarning(root).isEmpty());
    }

    // Temporary files of a save cut short go at the next start; nothing else does.
    void staleTemporariesAreRemoved()
    {
        QTemporaryDir temp;
        // The first three are data file names plus six characters. The others each miss one
        // condition: no suffix, a name that is not a data file's, an eight-character suffix, and a
        // file too recent.
        const QStringList files = {"Dth/Banque.dth.PAdZKE", "Cfdat/Libell.dat.x1Y2z3",
                                   "REruz.ini.AbCdEf",      "Dth/Banque.dth",
                                   "notes.txt.AbCdEf",      "Dth/Banque.dth.toolong1",
                                   "Dth/Fresh.dth.QwErTy"};
        const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
        for (const QString &name : files) {
            const QString path = temp.path() + u'/' + name;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (!name.startsWith(u"Dth/Fresh"))
                QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        // The limit is one second ago: files dated a minute back fall before it, "Fresh", just
        // written, after it.
        const QStringList removed = DataFolder::removeStaleTemporaries(
            temp.path(), QDateTime::currentDateTime().addSecs(-1));
        QCOMPARE(removed.size(), 3);
        for (const QString &name : files) {
            const bool gone = name.contains(u".dth.PAdZKE") || name.contains(u".dat.x1Y2z3") ||
                              name.startsWith(u"REruz.ini.");
            QCOMPARE(QFile::exists(temp.path() + u'/' + name), !gone);
        }
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
