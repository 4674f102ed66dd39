#include "core/TextFile.h"
#include "support/TestFolder.h"

#include <QTest>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsEveryLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("keep");
        QTest::addColumn<QStringList>("skip");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"}
                               << QStringList{"a", "b"};
        QTest::newRow("LF alone") << QByteArray("a\nb\n") << QStringList{"a", "b"}
                                  << QStringList{"a", "b"};
        QTest::newRow("no last line end")
            << QByteArray("a\r\nb") << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\nb\r\n")
                                     << QStringList{"a", "", "", "b"} << QStringList{"a", "b"};
        QTest::newRow("zero bytes") << QByteArray() << QStringList{} << QStringList{};
        QTest::newRow("lone CR kept inside")
            << QByteArray("a\rb\r\n") << QStringList{"a\rb"} << QStringList{"a\rb"};
    }
    void splitsEveryLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, keep);
        QFETCH(QStringList, skip);
        const QString text = TextFile::decode(bytes);
        QCOMPARE(TextFile::splitLines(text, TextFile::EmptyLines::Keep), keep);
        QCOMPARE(TextFile::splitLines(text, TextFile::EmptyLines::Skip), skip);
        // Files are split while they are decoded: the same rules must hold there.
        TestFolder folder;
        folder.writeBytes(QStringLiteral("f.txt"), bytes);
        const QString path = folder.path(QStringLiteral("f.txt"));
        QCOMPARE(TextFile::readLines(path, TextFile::EmptyLines::Keep).value(), keep);
        QCOMPARE(TextFile::readLines(path, TextFile::EmptyLines::Skip).value(), skip);
    }

    void windows1252RoundTrip()
    {
        QByteArray all;
        for (int b = 1; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                all.append(static_cast<char>(b));
        }
        TestFolder folder;
        folder.writeBytes(QStringLiteral("f.txt"), all + "\r\n");
        auto lines =
            TextFile::readLines(folder.path(QStringLiteral("f.txt")), TextFile::EmptyLines::Skip);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 1);
        QVERIFY(TextFile::writeLines(folder.path(QStringLiteral("g.txt")), *lines));
        QCOMPARE(folder.readBytes(QStringLiteral("g.txt")), all + "\r\n");
    }

    void decodesTheCodePage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("micro and square") << QByteArray("\xB5\xB2") << QStringLiteral("µ²");
        QTest::newRow("accents") << QByteArray("R\xE9serve") << QStringLiteral("Réserve");
        QTest::newRow("euro sign") << QByteArray("\x80") << QStringLiteral("€");
        QTest::newRow("undefined 0x81") << QByteArray("\x81") << QString(QChar(0x81));
        QTest::newRow("euro amid plain text")
            << QByteArray("12 \x80 \x9C \xE9") << QStringLiteral("12 € œ é");
    }
    void decodesTheCodePage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFile::decode(bytes), text);
        QCOMPARE(TextFile::encode(text), bytes);
    }

    void unrepresentableBecomesQuestionMark()
    {
        QCOMPARE(TextFile::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    }

    void missingFileIsNullopt()
    {
        TestFolder folder;
        QVERIFY(
            !TextFile::readLines(folder.path(QStringLiteral("none")), TextFile::EmptyLines::Skip));
    }

    void readOnlyFileIsKept()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("ro.txt"), "old\r\n");
        const QString p = folder.path(QStringLiteral("ro.txt"));
        QFile::setPermissions(p, QFileDevice::ReadOwner);
        QVERIFY(!TextFile::writeLines(p, {QStringLiteral("new")}));
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(folder.readBytes(QStringLiteral("ro.txt")), QByteArray("old\r\n"));
    }

    void fullDiskKeepsThePreviousFile()
    {
        // A child process with a file-size limit stands for a full disk.
        TestFolder folder;
        const QByteArray old(5000, 'x');
        folder.writeBytes(QStringLiteral("big.txt"), old);
        const QString p = folder.path(QStringLiteral("big.txt"));
        pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            const QStringList lines(100, QString(100, u'y'));
            _exit(TextFile::writeLines(p, lines) ? 0 : 3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
        QCOMPARE(folder.readBytes(QStringLiteral("big.txt")), old);
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
