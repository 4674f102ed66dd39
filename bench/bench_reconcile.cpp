// The reconciliation on large sheets, through the window logic as the program runs it: the
// combined view of ten accounts of 20,000 lines each ("OK" of the chooser), and one tick
// written back into a sheet of 100,000 lines. Each beside the bare file operation it cannot
// avoid. Prints "name lines ours_ms baseline_ms ratio", then one verdict per target. Build it
// Release for figures that mean anything.

#include "Median.h"
#include "SampleSheet.h"
#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/TextFile.h"
#include "ledger/AccountList.h"
#include "ledger/Sheet.h"
#include "reconcile/CombinedView.h"
#include "ui/FrmGene.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Figure
{
    const char *name;
    qsizetype lines;
    double ours;
    double baseline;
};

void print(const Figure &f)
{
    std::printf("%-12s %8lld %10.2f %11.2f %7.2f\n", f.name, static_cast<long long>(f.lines),
                f.ours, f.baseline, f.ours / f.baseline);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Sheets laid out in a folder of their own, with the main window logic over them.
struct Folder
{
    QTemporaryDir temp;
    AppDir dir{temp.path()};
    Settings settings;
    Book book{dir, settings};
    FakeServices fakes;
    FrmGene gene{book, fakes.services()};

    void layOut(const QStringList &accounts, qsizetype lines)
    {
        if (!AccountList{accounts, accounts}.write(dir))
            qFatal("cannot write the account list in %s", qPrintable(temp.path()));
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            const auto sheet = Sheet::fromLines(SampleSheet::inDateOrder(lines, quint32(i + 1)));
            if (!SheetFile::write(dir, accounts.at(i), sheet))
                qFatal("cannot write a sample sheet in %s", qPrintable(temp.path()));
        }
        book.loadAccounts();
    }
};

// "OK" of the chooser with every account selected: the sheets read, the view ordered and
// handed to the multi-account panel. Against reading the ten files.
Figure combinedView()
{
    constexpr qsizetype Lines = 20000;
    QStringList accounts;
    for (int i = 0; i < 10; ++i)
        accounts.append(QStringLiteral("Compte %1").arg(i));
    Folder f;
    f.layOut(accounts, Lines);
    qsizetype expected = 0;
    for (const QString &account : accounts) {
        const Sheet sheet = f.book.readSheet(account).sheet;
        for (qsizetype i = 0; i < sheet.size(); ++i)
            expected += sheet.markLetter(i) == u'P' || sheet.markLetter(i) == u' ';
    }
    const double ours = medianMs(
        11,
        [&] {
            f.gene.frame9.open();
            f.gene.frame9.tous();
        },
        [&] { f.gene.frame9.ok(); });
    if (!f.gene.frame11.visible || f.gene.frame11.view().size() != expected)
        qFatal("view: %lld lines, %lld expected",
               static_cast<long long>(f.gene.frame11.view().size()),
               static_cast<long long>(expected));
    const double baseline = medianMs(
        11, [] {},
        [&] {
            for (const QString &account : accounts)
                readAll(f.dir.sheetPath(account));
        });
    // The data layer alone: the sheets read and the view ordered.
    CombinedView alone;
    const double data = medianMs(
        11, [&] { alone.clear(); }, [&] { alone.build(f.book, accounts); });
    std::printf("%-12s %8lld %10.2f %11.2f %7.2f\n", "view-data", 10 * Lines, data, baseline,
                data / baseline);
    return {"view", 10 * Lines, ours, baseline};
}

// One tick of a line near the middle of the sheet, written into its file; against the
// program's own atomic write of that file's bytes.
Figure tick()
{
    constexpr qsizetype Lines = 100000;
    const QString account = QStringLiteral("Courant Société");
    Folder f;
    f.layOut({account}, Lines);
    f.gene.frame9.open();
    f.gene.frame9.toggle(0);
    f.gene.frame9.ok();
    MultiAccountPanel &panel = f.gene.frame11;
    const qsizetype row = panel.view().size() / 2;
    const QString path = f.dir.sheetPath(account);
    const QByteArray before = readAll(path);
    int ticks = 0;
    const double ours = medianMs(
        15, [&] { panel.lineClicked(row); },
        [&] {
            panel.toggleTick();
            ++ticks;
        });
    // An odd count of ticks leaves the line changed in column 76 alone.
    const QByteArray after = readAll(path);
    qsizetype differing = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        differing += i >= after.size() || before.at(i) != after.at(i);
    if (after.size() != before.size() || differing != ticks % 2)
        qFatal("tick: %lld bytes changed", static_cast<long long>(differing));
    const double baseline = medianMs(
        15, [] {},
        [&] {
            if (!TextFile::writeBytes(path, after))
                qFatal("cannot write %s", qPrintable(path));
        });
    return {"tick", Lines, ours, baseline};
}

bool verdict(const char *what, double value, double target)
{
    const bool ok = value <= target;
    std::printf("%-44s %8.2f <= %6.2f  %s\n", what, value, target, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%-12s %8s %10s %11s %7s\n", "name", "lines", "ours_ms", "baseline_ms", "ratio");
    const Figure view = combinedView();
    print(view);
    const Figure ticked = tick();
    print(ticked);
    // No pause the user would see: the view of 200,000 lines within 50 ms.
    bool ok = verdict("view of 10 x 20,000, ms", view.ours, 50.0);
    ok &= verdict("tick at 100k / atomic write of the file", ticked.ours / ticked.baseline, 1.5);
    return ok ? 0 : 1;
}
