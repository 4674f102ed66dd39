// The daily copy of the data files (KeptCopies::take) over 20 accounts of 20,000 lines,
// against a plain copy of the same files (std::filesystem::copy_file, file by file, into a new
// tree), in turn in the same run; then the same copy as it runs from the fifteenth day on,
// when the oldest of the fourteen copies goes too (a removal, shown beside the copy). Prints
// both in the benchmarks' shared table (Median.h), with a verdict on the copy; build it Release.

#include "Median.h"
#include "SampleSheet.h"

#include "app/KeptCopies.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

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
    // Thirteen copies there: the day's copy alone, against the plain copy.
    QDateTime day(QDate(2026, 1, 1), QTime(9, 0));
    for (int i = 0; i + 1 < KeptCopies::Kept; ++i, day = day.addDays(1))
        KeptCopies::take(root, day);
    bool failed = false;
    auto dropNewest = [&] {
        const QStringList names = KeptCopies::list(root);
        if (names.size() == KeptCopies::Kept)
            QDir(KeptCopies::folderOf(root, names.last())).removeRecursively();
    };
    auto takeOne = [&] {
        failed = !KeptCopies::take(root, day).error.isEmpty() || failed;
        day = day.addDays(1);
    };
    const PairedMedians times = pairedMedianMs(
        9, dropNewest, takeOne, [&] { QDir(plain).removeRecursively(); },
        [&] { plainCopy(root, plain); });
    // Fourteen there: the oldest goes after the copy, as from the fifteenth day on.
    dropNewest();
    takeOne();
    const double withRemoval = medianMs(
        9, [] {}, takeOne);
    if (failed || KeptCopies::list(root).size() != KeptCopies::Kept) {
        std::fprintf(stderr, "the daily copy failed\n");
        return 2;
    }
    const long long lines = (long long)Accounts * Lines;
    std::printf("%d sheets of %d lines; with-removal: the oldest of %d copies removed too\n",
                Accounts, Lines, KeptCopies::Kept);
    reportHeading();
    const bool met = reportAgainst("daily-copy", lines, times.first, times.second, Target);
    reportBeside("with-removal", lines, withRemoval, times.second);
    return met ? 0 : 1;
}
