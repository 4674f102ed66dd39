#include "core/FreedMemory.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Under AddressSanitizer the heap is its allocator's, not glibc's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool GlibcHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool GlibcHeap = false;
#else
constexpr bool GlibcHeap = true;
#endif
#elif defined(__GLIBC__)
constexpr bool GlibcHeap = true;
#else
constexpr bool GlibcHeap = false;
#endif

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

class TestFreedMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Blocks freed between blocks still in use stay with the program until it has been idle
    // for a moment: then they go back to the system, and the blocks kept are as they were.
    void freedMemoryGoesBackOnceIdle()
    {
        if (!GlibcHeap)
            QSKIP("glibc's own heap only");
        constexpr int Blocks = 400;
        constexpr size_t Size = 64 << 10; // below the size glibc maps apart
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < Blocks; ++i) {
            blocks.emplace_back(new char[Size]);
            std::memset(blocks.back().get(), char(i), Size);
        }
        for (int i = 0; i < Blocks; i += 2)
            blocks[size_t(i)].reset();
        const qint64 freed = qint64(Blocks / 2) * qint64(Size);
        const qint64 before = residentBytes();

        FreedMemory::giveBackWhenIdle();
        QVERIFY2(before - residentBytes() < freed / 2, "given back before the program was idle");
        QTRY_VERIFY_WITH_TIMEOUT(before - residentBytes() > freed / 2, FreedMemory::IdleMs * 3);
        for (int i = 1; i < Blocks; i += 2)
            QCOMPARE(blocks[size_t(i)][Size - 1], char(i));
    }
};

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "tst_freedmemory.moc"
