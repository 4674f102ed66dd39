#include "core/FreedMemory.h"
#include "support/ResidentMemory.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

class TestFreedMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Blocks freed between blocks still in use stay with the program until it has been idle
    // for a moment: then they go back to the system, and the blocks kept are as they were.
    void freedMemoryGoesBackOnceIdle()
    {
#ifndef __GLIBC__
        QSKIP("glibc's own heap only");
#endif
        if (AddressSanitizer)
            QSKIP("the heap is AddressSanitizer's allocator's");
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
        // However loaded the machine, only a failure waits this long: the idle second is the
        // event loop's first timer.
        QTRY_VERIFY_WITH_TIMEOUT(before - residentBytes() > freed / 2, 30000);
        for (int i = 1; i < Blocks; i += 2)
            QCOMPARE(blocks[size_t(i)][Size - 1], char(i));
    }
};

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "tst_freedmemory.moc"
