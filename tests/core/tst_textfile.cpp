/*
 * Pins down how text files in the Windows-1252 code page are read, split into lines, encoded and
 * saved. Bytes decode to a QString and split on CR LF or LF, from a text in memory or while a file
 * is read; saving goes the other way, one byte per character and CR LF after each line. A save
 * that cannot be done must return false and leave the former bytes in place. Several cases depend
 * on state outside the text: permissions, the umask, the file's time and the process's file-size
 * limit.
 */
#include "core/TextFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QTest>
#include <sys/resource.h>
#include <sys/stat.h>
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
        // A line end closes a line and opens none: with or without the last one, the list is the
        // same.
        QTest::newRow("no last line end")
            << QByteArray("a\r\nb") << QStringList{"a", "b"} << QStringList{"a", "b"};
        // The first CR LF ends "a", the second ends an empty line, the lone LF ends another, and
        // the last CR LF ends "b": four entries kept, two when empty ones are skipped.
        QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\nb\r\n")
                                     << QStringList{"a", "", "", "b"} << QStringList{"a", "b"};
        // No bytes give no line at all, not one empty line, even with Keep.
        QTest::newRow("zero bytes") << QByteArray() << QStringList{} << QStringList{};
        // A CR counts as part of a line end only when an LF follows it.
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
        // CR and LF are left out because they would be taken for line ends, and the count starts
        // at 1, so zero is not covered. The other 253 values form a single line, including those
        // the code page leaves undefined.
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
        // The line end is not part of the entry: writeLines() adds CR LF back, which makes the two
        // files equal byte for byte.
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
        // The code page has no character for 0x81. It becomes the control character U+0081, which
        // encodes back to the same byte, so nothing is lost when such a file is saved again.
        QTest::newRow("undefined 0x81") << QByteArray("\x81") << QString(QChar(0x81));
        QTest::newRow("euro amid plain text")
            << QByteArray("12 \x80 \x9C \xE9") << QStringLiteral("12 € œ é");
        // Long texts are narrowed sixteen characters at a time: an odd one anywhere counts.
        QTest::newRow("euro deep in a long text")
            << QByteArray("Virement mensuel n\xB0 12 \x80 loyer")
            << QStringLiteral("Virement mensuel n° 12 € loyer");
    }
    void decodesTheCodePage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Each row is checked both ways, so a character that decodes well but encodes to another
        // byte fails too.
        QCOMPARE(TextFile::decode(bytes), text);
        QCOMPARE(TextFile::encode(text), bytes);
    }

    void unrepresentableBecomesQuestionMark()
    {
        QCOMPARE(TextFile::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
        // The odd character stands at index 20, beyond the first group of sixteen, and the letter
        // after it must still come out in its place.
        QCOMPARE(TextFile::encode(QString(20, u'a') + QStringLiteral("\u4E2Db")),
                 QByteArray(20, 'a') + "?b");
        // What a field may take: every character with a byte of its own.
        QVERIFY(TextFile::canEncode(QStringLiteral("Noël 5€ « œ » ? Ÿ")));
        // A real question mark is accepted above while this text is refused, so the answer cannot
        // be had by looking for '?' in the encoded bytes.
        QVERIFY(!TextFile::canEncode(QStringLiteral("a\u4E2Db")));
        // The ő is a Latin letter, yet the code page has no byte for it.
        QVERIFY(!TextFile::canEncode(QStringLiteral("Lőrinc")));
        // This character takes two UTF-16 units, a surrogate pair, and neither has a byte.
        QVERIFY(!TextFile::canEncode(QStringLiteral("\U0001F600")));
    }

    // Only a regular file of a sane size is read: a pipe is not waited on, a device not read
    // until memory runs out.
    void onlyRegularFilesOfBoundedSizeAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("named pipe") << "pipe"
                                    << "ce n'est pas un fichier ordinaire";
        QTest::newRow("link to an endless device") << "zero"
                                                   << "ce n'est pas un fichier ordinaire";
        QTest::newRow("folder") << "folder"
                                << "c'est un dossier";
        // The file has 11 bytes for a bound of 10; both are far below one Mo, so the message shows
        // 0 for each.
        QTest::newRow("larger than the bound") << "large"
                                               << "le fichier est trop grand (0 Mo, 0 Mo au plus)";
        // An empty error marks the one row that expects Missing instead of Failed: an absent file
        // is told apart from one that cannot be read, and carries no message.
        QTest::newRow("missing") << "missing"
                                 << "";
    }
    void onlyRegularFilesOfBoundedSizeAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("f"));
        // The pipe has no writer, so an open that waits for one would never return.
        if (kind == u"pipe")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == u"large")
            folder.writeBytes(QStringLiteral("f"), QByteArray(11, 'a'));
        const TextFile::Bytes read = TextFile::readBytes(path, 10);
        QCOMPARE(read.status, error.isEmpty() ? TextFile::Bytes::Status::Missing
                                              : TextFile::Bytes::Status::Failed);
        QCOMPARE(read.error, error);
        // A refusal hands over no partial content, even for the file that is only one byte too
        // large.
        QVERIFY(read.bytes.isEmpty());
    }

    // New files are the owner's alone whatever the umask; an existing file keeps its mode.
    void newFilesAreTheOwnersAlone()
    {
        TestFolder folder;
        // With this umask a file created the usual way with mode 0666 would end as 0644, readable
        // by everyone, so the narrow mode has to come from writeLines() itself.
        const mode_t before = umask(0022);
        const QString path = folder.path(QStringLiteral("new.dat"));
        QVERIFY(TextFile::writeLines(path, {"a"}));
        // Qt gives each class of user one hexadecimal digit: 0x0077 keeps the digits of the group
        // and of others, and both must be zero.
        QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFileDevice::Permissions());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOther);
        QVERIFY(TextFile::writeLines(path, {"b"}));
        // Had the second save given the file the mode of a new one, the read permission for others
        // would be gone.
        QVERIFY(QFileInfo(path).permissions() & QFileDevice::ReadOther);
        umask(before);
    }

    void missingFileIsNullopt()
    {
        TestFolder folder;
        // A missing file gives no list, whereas an empty file gives an empty list: callers can
        // tell the two apart.
        QVERIFY(
            !TextFile::readLines(folder.path(QStringLiteral("none")), TextFile::EmptyLines::Skip));
    }

    void readOnlyFileIsKept()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("ro.txt"), "old\r\n");
        const QString p = folder.path(QStringLiteral("ro.txt"));
        QFile::setPermissions(p, QFileDevice::ReadOwner);
        // Renaming a new file over this one would need rights on the folder only, so the file's
        // own permission has to be respected as well.
        QVERIFY(!TextFile::writeLines(p, {QStringLiteral("new")}));
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(folder.readBytes(QStringLiteral("ro.txt")), QByteArray("old\r\n"));
    }

    // A sheet is written a slice at a time: lines of every length, some longer than a slice,
    // come out byte for byte as the whole text encoded at once.
    void largeFileIsWrittenWhole()
    {
        TestFolder folder;
        QStringList lines;
        QByteArray want;
        for (int i = 0; i < 3000; ++i) {
            const int length = i == 1500 ? 600 * 1024 : (i * 37) % 400;
            // The two accented characters at the end take one byte each once encoded but more in
            // UTF-8, and the varying lengths move them to ever different places within a slice.
            lines.append(QString(length, QChar(u'a' + i % 26)) + QStringLiteral("é€"));
            want += TextFile::encode(lines.constLast()) + "\r\n";
        }
        const QString p = folder.path(QStringLiteral("big.dth"));
        QVERIFY(TextFile::writeLines(p, lines));
        QCOMPARE(folder.readBytes(QStringLiteral("big.dth")), want);
        // Saving no lines empties the file; the earlier content must not survive.
        QVERIFY(TextFile::writeLines(p, {}));
        QCOMPARE(folder.readBytes(QStringLiteral("big.dth")), QByteArray());
    }

    void fullDiskKeepsThePreviousFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("lineLength");
        // The child tries to save 100 lines of 102 bytes, line ends included: 10200 bytes against
        // a limit of 1024.
        QTest::newRow("within the first slice") << 1024 << 100;
        // Here 100 lines of 5002 bytes make 500200 bytes against 307200, so the failure comes when
        // much has already been written.
        QTest::newRow("after some slices went through") << 300 * 1024 << 5000;
    }
    void fullDiskKeepsThePreviousFile()
    {
        QFETCH(int, limit);
        QFETCH(int, lineLength);
        // A child process with a file-size limit stands for a full disk.
        TestFolder folder;
        const QByteArray old(5000, 'x');
        folder.writeBytes(QStringLiteral("big.txt"), old);
        const QString p = folder.path(QStringLiteral("big.txt"));
        pid_t child = fork();
        if (child == 0) {
            // Going over the limit raises SIGXFSZ, which kills the process by default. Ignored, it
            // lets the write fail with an error, as a full disk would, and writeLines() can report
            // it.
            signal(SIGXFSZ, SIG_IGN);
            rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            setrlimit(RLIMIT_FSIZE, &size);
            const QStringList lines(100, QString(lineLength, u'y'));
            // _exit() ends the child without running destructors or exit handlers, so it does not
            // clean up or report in the parent's place. Status 3 means that the save was refused,
            // as it should be.
            _exit(TextFile::writeLines(p, lines) ? 0 : 3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal did not exit by itself: a crash is not mistaken for a refused
        // save.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
        QCOMPARE(folder.readBytes(QStringLiteral("big.txt")), old);
    }

    // The list files are saved with every sheet: one that already holds the entries is not
    // replaced (its time stays), any difference or a missing file is written, a failure is
    // still a failure.
    void writeLinesIfChangedLeavesEqualFilesAlone()
    {
        TestFolder folder;
        const QString p = folder.path(QStringLiteral("Cfdat/Libell.dat"));
        const QStringList entries{QStringLiteral("Crèche"), QStringLiteral("Loyer")};
        folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), entries);
        // Three days back, so that a rewrite, which would stamp the file with the present time,
        // cannot go unnoticed.
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        {
            // The block closes the file before writeLinesIfChanged() looks at it.
            QFile file(p);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(TextFile::writeLinesIfChanged(p, entries));
        QCOMPARE(QFileInfo(p).lastModified(), old);
        // The literal is cut after \xE8 because a hexadecimal escape takes every hex digit that
        // follows, and the "c" of "che" is one.
        QCOMPARE(folder.readBytes(QStringLiteral("Cfdat/Libell.dat")),
                 QByteArray("Cr\xE8"
                            "che\r\nLoyer\r\n"));
    }

    void writeLinesIfChangedWritesWhatDiffers_data()
    {
        QTest::addColumn<QByteArray>("before"); // empty: no file
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("after");
        const QStringList two{QStringLiteral("Auto"), QStringLiteral("Santé")};
        QTest::newRow("missing file") << QByteArray() << two << QByteArray("Auto\r\nSant\xE9\r\n");
        QTest::newRow("one entry more")
            << QByteArray("Auto\r\n") << two << QByteArray("Auto\r\nSant\xE9\r\n");
        // Both contents have 13 bytes, since é takes one byte in the code page: comparing sizes
        // alone would miss the difference.
        QTest::newRow("same size, other text")
            << QByteArray("Auto\r\nSante\r\n") << two << QByteArray("Auto\r\nSant\xE9\r\n");
        // The entries read from this file would be equal; its bytes are not. The comparison must
        // therefore be with the bytes a save would produce.
        QTest::newRow("LF line ends")
            << QByteArray("Auto\nSant\xE9\n") << two << QByteArray("Auto\r\nSant\xE9\r\n");
        // With no entries the file is emptied, not removed: the test checks that it exists before
        // it compares the bytes.
        QTest::newRow("emptied") << QByteArray("Auto\r\n") << QStringList() << QByteArray();
    }
    void writeLinesIfChangedWritesWhatDiffers()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, after);
        TestFolder folder;
        const QString name = QStringLiteral("Categ.dat");
        if (!before.isEmpty())
            folder.writeBytes(name, before);
        QVERIFY(TextFile::writeLinesIfChanged(folder.path(name), entries));
        QVERIFY(folder.exists(name));
        QCOMPARE(folder.readBytes(name), after);
    }

    void writeLinesIfChangedReportsFailure()
    {
        TestFolder folder;
        // The folder "none" does not exist, and saving does not create it.
        QVERIFY(!TextFile::writeLinesIfChanged(folder.path(QStringLiteral("none/Categ.dat")),
                                               {QStringLiteral("Auto")}));
        folder.writeBytes(QStringLiteral("ro.dat"), "Auto\r\n");
        const QString p = folder.path(QStringLiteral("ro.dat"));
        QFile::setPermissions(p, QFileDevice::ReadOwner);
        // The entry has to differ from the one in the file: with equal entries nothing would be
        // written and the read-only file would cause no failure.
        QVERIFY(!TextFile::writeLinesIfChanged(p, {QStringLiteral("Divers")}));
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(folder.readBytes(QStringLiteral("ro.dat")), QByteArray("Auto\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
