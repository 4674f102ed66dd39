/*
 * Exercises files read through a mapping of their own pages: the bytes must equal the file's, be
 * followed by a zero, and stay the same after pages are released or somebody else changes the
 * file. The cases write patterned bytes into a TestFolder, open them with a size bound and compare
 * through same(). While isFilePages() holds, the pages are still the file's; a writer turns them
 * into the program's own copy before it gets through.
 */
#include "core/MappedFile.h"
#include "support/LocalDisk.h"
#include "support/PatternedBytes.h"
#include "support/TestFolder.h"

#include <QProcess>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool same(const MappedFile &file, const QByteArray &bytes)
{
    // Sizes are compared first: when they differ, && stops there and memcmp never reads past the
    // shorter buffer. The zero just past the last byte is part of what callers may rely on.
    return file.size() == bytes.size() &&
           std::memcmp(file.data(), bytes.constData(), size_t(bytes.size())) == 0 &&
           file.data()[file.size()] == '\0';
}

} // namespace

class TestMappedFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init() before each data row, and a skip here skips the test body too.
        if (!tempFilesAreMapped())
            QSKIP("the temporary folder's file system is read, not mapped");
    }

    // Sizes about a page's end, where the zero after the bytes lies in a page of its own.
    void bytesAreTheFilesAndStayAfterRelease_data()
    {
        QTest::addColumn<qsizetype>("size");
        // With pages of 4096 bytes, 4095 leaves the page's last byte for the zero, 4096 puts it at
        // the first byte of the next page, and 4097 has one byte in a second page.
        for (qsizetype size : {1, 4095, 4096, 4097, 3 * 4096, 1 << 20, (1 << 20) + 17})
            QTest::addRow("%lld", static_cast<long long>(size)) << size;
    }
    void bytesAreTheFilesAndStayAfterRelease()
    {
        QFETCH(qsizetype, size);
        TestFolder folder;
        const QByteArray bytes = patterned(size);
        folder.writeBytes(QStringLiteral("f"), bytes);
        // The bound is the file's exact size, so it is inclusive.
        const auto file = MappedFile::open(folder.path(QStringLiteral("f")), size);
        QVERIFY(file);
        QVERIFY(file->isFilePages());
        QVERIFY(same(*file, bytes));
        // The range starts at 1, off any page boundary; for size 1 the second argument is 0.
        file->release(1, size - 1);
        file->releaseAll();
        QVERIFY(same(*file, bytes));
    }

    // Another program that opens the file for writing, or cuts it, waits until the bytes are
    // the program's own copy; they read as they did, before and after a release.
    void anotherWriterFindsTheBytesCopiedFirst_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("opened for writing, cut") << "open";
        QTest::newRow("cut by its path") << "truncate";
        QTest::newRow("cut by a tool that does not wait") << "tool";
        QTest::newRow("written over by another process") << "shell";
    }
    void anotherWriterFindsTheBytesCopiedFirst()
    {
        QFETCH(QString, how);
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("f"));
        // That is 12293 bytes, five of them in a fourth page. Once the file is cut, reading a page
        // wholly past its end through a shared mapping would raise SIGBUS, so the comparisons
        // below need the copy.
        const QByteArray bytes = patterned(3 * 4096 + 5);
        folder.writeBytes(QStringLiteral("f"), bytes);
        const auto file = MappedFile::open(path, bytes.size());
        QVERIFY(file);
        if (how == u"open") {
            // O_TRUNC cuts the file within open() itself, so the copy must be complete before this
            // call returns.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "x", 1), 1);
            ::close(fd);
        } else if (how == u"truncate") {
            QCOMPARE(::truncate(QFile::encodeName(path).constData(), 10), 0);
        } else if (how == u"tool") {
            // It opens the file without blocking: refused until the copy is made, which its
            // first try set going.
            QTRY_COMPARE_WITH_TIMEOUT(
                QProcess::execute(QStringLiteral("truncate"), {"-s", "10", path}), 0, 10000);
        } else {
            // The path travels as $0, so it needs no quoting inside the script. The redirection
            // empties the file, then five bytes are written.
            QCOMPARE(QProcess::execute(QStringLiteral("sh"), {"-c", "printf autre > \"$0\"", path}),
                     0);
        }
        QVERIFY(!file->isFilePages());
        QVERIFY(same(*file, bytes));
        file->releaseAll();
        QVERIFY(same(*file, bytes));
        QVERIFY(folder.readBytes(QStringLiteral("f")) != bytes);
    }

    // Files the caller reads instead.
    void filesThatAreNotMapped()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("vide"), QByteArray());
        folder.writeBytes(QStringLiteral("gros"), patterned(100));
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("dossier"))));
        // Nobody writes to this pipe: a plain blocking open for reading would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(folder.path(QStringLiteral("tube"))).constData(), 0600),
                 0);
        QVERIFY(!MappedFile::open(folder.path(QStringLiteral("vide")), 100));
        QVERIFY(!MappedFile::open(folder.path(QStringLiteral("absent")), 100));
        QVERIFY(!MappedFile::open(folder.path(QStringLiteral("dossier")), 100));
        QVERIFY(!MappedFile::open(folder.path(QStringLiteral("tube")), 100));
        QVERIFY(!MappedFile::open(folder.path(QStringLiteral("gros")), 99));
        // Open for writing elsewhere: no lease can be had while it is.
        QFile writer(folder.path(QStringLiteral("gros")));
        // Being open for writing is enough for the refusal; no byte is written.
        QVERIFY(writer.open(QIODevice::ReadWrite));
        QVERIFY(!MappedFile::open(writer.fileName(), 100));
        writer.close();
        // The same path and bound succeed once the writer is closed, so the writer alone was the
        // reason.
        QVERIFY(MappedFile::open(writer.fileName(), 100));
    }

    // Each mapping answers its own file's writer, and one let go answers none.
    void manyFilesAtOnce()
    {
        TestFolder folder;
        std::vector<std::shared_ptr<const MappedFile>> files;
        for (int i = 0; i < 40; ++i) {
            const QString name = QString::number(i);
            // Sizes run from 5000 to 5039, so a mix-up between two mappings already shows in the
            // size.
            folder.writeBytes(name, patterned(5000 + i));
            files.push_back(MappedFile::open(folder.path(name), 1 << 20));
            QVERIFY(files.back());
        }
        // File 7 is written after its mapping is let go, file 8 while its own is alive: only 8 may
        // turn into a copy, and the other 38 stay on their files' pages.
        files[7].reset();
        folder.writeBytes(QStringLiteral("7"), "x");
        folder.writeBytes(QStringLiteral("8"), "x");
        for (int i = 0; i < 40; ++i) {
            if (i == 7)
                continue;
            QCOMPARE(files[size_t(i)]->isFilePages(), i != 8);
            QVERIFY(same(*files[size_t(i)], patterned(5000 + i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestMappedFile)
#include "tst_mappedfile.moc"
