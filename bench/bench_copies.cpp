// The daily copy of the data files (KeptCopies::take) over 20 accounts of 20,000 lines,
// against a plain copy of the same files (std::filesystem::copy_file, file by file, into a new
// tree), in turn in the same run, each case after the other run after run:
//   daily-copy     the copy alone, twelve or thirteen copies there (the target);
//   first-change   the copy from the fifteenth day on, fourteen there: what the day's first
//                  change waits for, the oldest left for later;
//   removal        that later removal of the oldest (KeptCopies::removeBeyondKept), alone;
//   with-removal   the copy and the removal one after the other, as the change waited for
//                  both when the copy removed the oldest itself.
// Prints "name ours_ms baseline_ms ratio target" and a verdict on the copy and on the first
// change; build it Release.

#include "Median.h"
#include "SampleSheet.h"

#include "app/KeptCopies.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int Accounts = 20;
constexpr int Lines = 20000;
constexpr double Target = 1.2;

bool layOut(const QString &root)
{
    const AppDir dir(root);
    const QStringList lines = SampleSheet::inDateOrder(Lines);
    if (!SampleSheet::layOut(dir, QStringLiteral("Compte 0"), lines))
        return false;
    QStringList names;
    for (int i = 0; i < Accounts; ++i) {
        names.append(QStringLiteral("Compte %1").arg(i));
        if (!TextFile::writeLines(dir.sheetPath(names.last()), lines))
            return false;
    }
    return TextFile::writeLines(dir.path(DataFiles::accountNames()), names) &&
           TextFile::writeLines(dir.path(DataFiles::accountParents()), names);
}

void plainCopy(const QString &root, const QString &target)
{
    namespace fs = std::filesystem;
    const QStringList files = KeptCopies::dataFiles(root);
    fs::create_directories(target.toStdString());
    for (const QString &relative : files) {
        const fs::path to = fs::path(target.toStdString()) / relative.toStdString();
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(root.toStdString()) / relative.toStdString(), to,
                      fs::copy_options::overwrite_existing);
    }
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString root = temp.filePath(QStringLiteral("data"));
    const QString plain = temp.filePath(QStringLiteral("plain"));
    if (!layOut(root)) {
        std::fprintf(stderr, "cannot lay out the sample\n");
        return 2;
    }
    QDateTime day(QDate(2026, 1, 1), QTime(9, 0));
    bool failed = false;
    auto takeOne = [&] {
        failed = !KeptCopies::take(root, day).error.isEmpty() || failed;
        day = day.addDays(1);
    };
    auto removeOld = [&] { KeptCopies::removeBeyondKept(root); };
    // Down to `count` copies, the newest removed (not timed).
    auto leave = [&](qsizetype count) {
        QStringList names = KeptCopies::list(root);
        while (names.size() > count)
            QDir(KeptCopies::folderOf(root, names.takeLast())).removeRecursively();
    };
    for (int i = 0; i + 1 < KeptCopies::Kept; ++i)
        takeOne();
    constexpr int Runs = 9;
    std::vector<double> baseline, daily, firstChange, removal, withRemoval;
    for (int i = 0; i < Runs; ++i) {
        baseline.push_back(medianMs(
            1, [&] { QDir(plain).removeRecursively(); }, [&] { plainCopy(root, plain); }));
        daily.push_back(medianMs(
            1, [&] { leave(KeptCopies::Kept - 1); }, takeOne));
        firstChange.push_back(medianMs(
            1, [&] { leave(KeptCopies::Kept); }, takeOne));
        removal.push_back(medianMs(
            1, [] {}, removeOld));
        withRemoval.push_back(medianMs(
            1, [&] { leave(KeptCopies::Kept); },
            [&] {
                takeOne();
                removeOld();
            }));
        if (KeptCopies::list(root).size() != KeptCopies::Kept)
            failed = true;
    }
    if (failed) {
        std::fprintf(stderr, "the daily copy failed\n");
        return 2;
    }
    const double base = median(baseline);
    const double copy = median(daily);
    const double first = median(firstChange);
    std::printf("name          ours_ms baseline_ms   ratio  target\n");
    std::printf("daily-copy   %8.2f %11.2f %7.2f %6.1fx  %s (%d sheets of %d lines)\n", copy, base,
                copy / base, Target, copy / base <= Target ? "met" : "NOT met", Accounts, Lines);
    std::printf("first-change %8.2f %11.2f %7.2f %6.1fx  %s (the copy, %d there; the oldest "
                "left for later)\n",
                first, base, first / base, Target, first / base <= Target ? "met" : "NOT met",
                KeptCopies::Kept);
    std::printf("removal      %8.2f %11.2f %7.2f       -  (the oldest removed, after the "
                "change)\n",
                median(removal), base, median(removal) / base);
    std::printf("with-removal %8.2f %11.2f %7.2f       -  (copy and removal in a row, as the "
                "change waited before)\n",
                median(withRemoval), base, median(withRemoval) / base);
    return copy / base <= Target && first / base <= Target ? 0 : 1;
}
