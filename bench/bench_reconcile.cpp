// The reconciliation on large sheets, through the window logic as the program runs it: the
// combined view of ten accounts of 20,000 lines each ("OK" of the chooser), and one tick
// written back into a sheet of 100,000 lines; then every sheet and every balance of fifty
// accounts of 20,000 lines, as totals, budget and graph take them from the book. Each beside
// the bare file operation it cannot avoid. Prints each figure with its target and verdict, or
// beside its baseline, in the benchmarks' shared table (Median.h). Build it Release for
// figures that mean anything.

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
#include "ui/main/FrmGene.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

struct Figure
{
    const char *name;
    qsizetype lines;
    double ours;
    double baseline;
};

// A figure without a target of its own, beside its baseline; those under a millisecond in
// microseconds, so that two decimals still say something.
void print(const Figure &f)
{
    const double scale = f.ours < 1 && f.baseline < 10 ? 1000 : 1;
    reportBeside(f.name, static_cast<long long>(f.lines), f.ours * scale, f.baseline * scale,
                 scale > 1 ? "us" : "ms");
}

// A figure against its target, a ratio to its baseline.
bool against(const Figure &f, double limit)
{
    const double scale = f.ours < 1 && f.baseline < 10 ? 1000 : 1;
    return reportAgainst(f.name, static_cast<long long>(f.lines), f.ours * scale,
                         f.baseline * scale, limit, scale > 1 ? "us" : "ms");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The last line of a file, read from its end: the least a balance costs.
QByteArray readLastLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    const qint64 from = qMax<qint64>(0, file.size() - 4096);
    file.seek(from);
    const QByteArray tail = file.read(4096);
    const qsizetype start = tail.lastIndexOf('\n', tail.size() - 3) + 1;
    return tail.mid(start);
}

QStringList accountNames(int count)
{
    QStringList accounts;
    for (int i = 0; i < count; ++i)
        accounts.append(QStringLiteral("Compte %1").arg(i));
    return accounts;
}

// Sheets laid out in a folder of their own, with the main window logic over them.
struct Folder
{
    QTemporaryDir temp;
    AppDir dir{temp.path()};
    Settings settings;
    FakeServices fakes;
    std::unique_ptr<Book> book;
    std::unique_ptr<FrmGene> gene;

    Folder() { renew(); }

    // A book and a main window as at the start of the program: no sheet at hand yet.
    void renew()
    {
        gene.reset();
        book = std::make_unique<Book>(dir, settings);
        gene = std::make_unique<FrmGene>(*book, fakes.services());
        book->loadAccounts();
    }
    void layOut(const QStringList &accounts, qsizetype lines)
    {
        if (!AccountList{accounts, accounts}.write(dir))
            qFatal("cannot write the account list in %s", qPrintable(temp.path()));
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            const auto sheet = Sheet::fromLines(SampleSheet::inDateOrder(lines, quint32(i + 1)));
            if (!SheetFile::write(dir, accounts.at(i), sheet))
                qFatal("cannot write a sample sheet in %s", qPrintable(temp.path()));
        }
        book->loadAccounts();
    }
    // The files read whole and held together, as the view and the book hold them: each run
    // gets its memory afresh from the system, as a book does when it first reads them. Set
    // against `run`, the two taken in turn.
    PairedMedians againstReadingThem(const QStringList &accounts, int runs,
                                     const std::function<void()> &prepare,
                                     const std::function<void()> &run) const
    {
        std::vector<QByteArray> held;
        return pairedMedianMs(
            runs, prepare, run, [&] { held.clear(); },
            [&] {
                for (const QString &account : accounts)
                    held.push_back(readAll(dir.sheetPath(account)));
            });
    }
    // The files read one after the other, each dropped before the next is read: the memory
    // of the first serves them all.
    double readEachFile(const QStringList &accounts, int runs) const
    {
        return medianMs(
            runs, [] {},
            [&] {
                for (const QString &account : accounts)
                    readAll(dir.sheetPath(account));
            });
    }
};

// "OK" of the chooser with every account selected: the sheets read, the view ordered and
// handed to the multi-account panel, in a book that has no sheet at hand yet; then again,
// the sheets at hand. Against reading the ten files.
Figure combinedView(std::vector<Figure> &others)
{
    constexpr qsizetype Lines = 20000;
    const QStringList accounts = accountNames(10);
    Folder f;
    f.layOut(accounts, Lines);
    qsizetype expected = 0;
    for (const QString &account : accounts) {
        const Sheet sheet = f.book->readSheet(account).sheet;
        for (qsizetype i = 0; i < sheet.size(); ++i)
            expected += sheet.markLetter(i) == u'P' || sheet.markLetter(i) == u' ';
    }
    auto choose = [&] {
        f.gene->frame9.open();
        f.gene->frame9.tous();
    };
    const auto [ours, baseline] = f.againstReadingThem(
        accounts, 15,
        [&] {
            f.renew();
            choose();
        },
        [&] { f.gene->frame9.ok(); });
    if (!f.gene->frame11.visible || f.gene->frame11.view().size() != expected)
        qFatal("view: %lld lines, %lld expected",
               static_cast<long long>(f.gene->frame11.view().size()),
               static_cast<long long>(expected));
    const double warm = medianMs(11, choose, [&] { f.gene->frame9.ok(); });
    // The data layer alone: the sheets read and the view ordered.
    CombinedView alone;
    const double dataMs = medianMs(
        11,
        [&] {
            alone.clear();
            f.renew();
        },
        [&] { alone.build(*f.book, accounts); });
    if (alone.size() != expected)
        qFatal("view-data: %lld lines", static_cast<long long>(alone.size()));
    others.push_back({"read-10", 10 * Lines, baseline, f.readEachFile(accounts, 11)});
    others.push_back({"view-data", 10 * Lines, dataMs, baseline});
    others.push_back({"view-again", 10 * Lines, warm, baseline});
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
    f.gene->frame9.open();
    f.gene->frame9.toggle(0);
    f.gene->frame9.ok();
    MultiAccountPanel &panel = f.gene->frame11;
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

// Every sheet of fifty accounts, then every balance, as a book fresh from the start reads
// them; against reading the fifty files whole, and their last lines alone. The balances
// again once the sheets are at hand, for the record.
void everyAccount(Figure &sheets, Figure &balances, std::vector<Figure> &others)
{
    constexpr qsizetype Lines = 20000;
    const QStringList accounts = accountNames(50);
    Folder f;
    f.layOut(accounts, Lines);
    qsizetype total = 0;
    const auto [allMs, readMs] = f.againstReadingThem(
        accounts, 11, [&] { f.renew(); },
        [&] {
            total = 0;
            for (const Book::AccountSheet &s : f.book->allSheets())
                total += s.sheet->sheet.size();
        });
    if (total != 50 * Lines)
        qFatal("sheets: %lld lines", static_cast<long long>(total));
    sheets = {"sheets", 50 * Lines, allMs, readMs};
    others.push_back({"read-50", 50 * Lines, sheets.baseline, f.readEachFile(accounts, 11)});

    Amount sum;
    const auto [balanceMs, lastLines] = pairedMedianMs(
        21, [&] { f.renew(); },
        [&] {
            sum = Amount();
            for (const Book::AccountBalance &b : f.book->balances())
                sum += b.balance.amount.value_or(Amount());
        },
        [] {},
        [&] {
            for (const QString &account : accounts)
                readLastLine(f.dir.sheetPath(account));
        });
    Amount expected;
    for (const Book::AccountSheet &s : f.book->allSheets())
        expected += s.sheet->sheet.lastBalance();
    if (sum != expected)
        qFatal("balances: %s, %s expected", qPrintable(sum.format()),
               qPrintable(expected.format()));
    balances = {"balances", 50 * Lines, balanceMs, lastLines};
    const double warm = medianMs(
        21, [] {}, [&] { f.book->balances(); });
    others.push_back({"balances-again", 50 * Lines, warm, lastLines});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Figure ticked = tick();
    // From here on every large buffer is fresh memory from the system, as in a program that
    // reads the files for the first time: ours and the baselines pay the same page faults,
    // whatever the allocator kept from the run before (its threshold no longer moves).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::vector<Figure> others;
    const Figure view = combinedView(others);
    Figure sheets, balances;
    everyAccount(sheets, balances, others);
    reportHeading();
    // No pause the user would see: the view of 200,000 lines within 50 ms (the bound in the
    // baseline column), and within 1.5x the read of its files.
    bool ok =
        reportAgainst("view (limit)", static_cast<long long>(view.lines), view.ours, 50.0, 1.0);
    ok &= against(view, 1.5);
    ok &= against(ticked, 1.5);
    ok &= against(sheets, 1.5);
    ok &= against(balances, 2.0);
    for (const Figure &f : others)
        print(f);
    return ok ? 0 : 1;
}
