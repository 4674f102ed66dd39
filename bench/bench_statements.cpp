// The statements over 50 accounts of 20,000 lines each: "Totaux Avoir" (the columns and the
// figures from every balance) against reading the last line of the 50 files, one budget pick
// over 12 months against the raw read of the 50 files, and the balances graph; then the same
// through the statements window as the user runs it, over the book and the main window, with
// the sheet list's model counting its resets, and the window opened on its first panel.
// Prints each case in the benchmarks' shared table (Median.h) with its verdict; build it
// Release.

#include "Median.h"
#include "SampleSheet.h"

#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/TextFile.h"
#include "ledger/AccountList.h"
#include "ledger/Sheet.h"
#include "statements/BalancesGraph.h"
#include "statements/Budget.h"
#include "statements/BudgetForecast.h"
#include "statements/Totals.h"
#include "ui/main/FrmGene.h"
#include "ui/widgets/main/FrmGeneView.h"
#include "ui/widgets/main/SheetModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int Accounts = 50;
constexpr int Lines = 20000;

// The last line of a file, as a reader that only wants the balance would get it: the file's
// last 4 KiB read and the line before the final CR LF taken.
QByteArray lastLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = f.size();
    f.seek(qMax<qint64>(0, size - 4096));
    const QByteArray tail = f.readAll();
    const qsizetype end = tail.endsWith("\r\n") ? tail.size() - 2 : tail.size();
    const qsizetype start = tail.lastIndexOf('\n', end - 1) + 1;
    return tail.mid(start, end - start);
}

constexpr long long AllLines = (long long)Accounts * Lines;

// A figure in the benchmarks' shared table (Median.h): its target a ratio to the baseline, or
// an absolute limit in ms (the bound then stands in the baseline column). Figures under a
// millisecond are given in microseconds, so that two decimals still say something.
bool report(const char *name, double ours, double baseline, double target, bool ratio)
{
    const bool small = ours < 1 && (!ratio || baseline < 10);
    const double scale = small ? 1000 : 1;
    const char *unit = small ? "us" : "ms";
    if (ratio)
        return reportAgainst(name, AllLines, ours * scale, baseline * scale, target, unit);
    return reportAgainst(name, AllLines, ours * scale, target * scale, 1.0, unit);
}

// Writes one list file of the data folder.
bool writeList(const AppDir &dir, const QString &relative, const QStringList &lines)
{
    return TextFile::writeBytes(dir.path(relative), TextFile::encodeLines(lines));
}

// The statements window as the user runs it: the main window on the first account, its
// sheet model reset on each change as the view's is, then "Total de tous comptes" and a pick
// from the toolbar and the selection list.
bool windowFigures(const AppDir &dir, const AccountList &list, const QStringList &paths,
                   double tailMs, double readMs)
{
    if (!QDir().mkpath(dir.path(DataFiles::listFolder())) ||
        !writeList(dir, DataFiles::accountNames(), list.names) ||
        !writeList(dir, DataFiles::accountParents(), list.parents) ||
        !writeList(dir, DataFiles::labels(), {QStringLiteral("Carrefour")})) {
        std::printf("cannot write the lists\n");
        return false;
    }
    Settings settings;
    Book book(dir, settings);
    book.loadAccounts();
    FakeServices fakes;
    FrmGene gene(book, fakes.services());
    SheetModel model(book);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    FrmEtat &etat = gene.etat;
    const QString first = list.names.first();
    auto onFirst = [&] { gene.openAccount(first); };
    onFirst();
    gene.commands().run(QStringLiteral("MnuEtat"));

    // The last account is opened once at the end of each, as the visits of every account
    // would leave the main window: its raw read is part of the baseline.
    const double lastReadMs = medianMs(
        11, [] {},
        [&] {
            QFile f(paths.last());
            f.open(QIODevice::ReadOnly);
            f.readAll();
        });
    int resetsPerRun = 0;
    const double totalsMs = medianMs(11, onFirst, [&] {
        const int before = resets;
        etat.commands().runButton(FrmEtat::TotalsTool);
        resetsPerRun = resets - before;
    });
    if (etat.columns.size() != list.names.size() || book.account() != list.names.last()) {
        std::printf("window totals: %lld rows, open account %s\n", qint64(etat.columns.size()),
                    qPrintable(book.account()));
        return false;
    }
    // With the main window on the last account already.
    const double totalsOnLastMs = medianMs(
        11, [] {}, [&] { etat.commands().runButton(FrmEtat::TotalsTool); });

    etat.commands().runButton(FrmEtat::BudgetTool);
    // The first pick reads every sheet into the book; later ones find them at hand.
    etat.pick(0);
    const double pickMs = medianMs(
        11, [&] { etat.clearBudget(); }, [&] { etat.pick(0); });
    etat.commands().runButton(FrmEtat::TotalsTool);
    const double graphMs = medianMs(
        21, [] {}, [&] { etat.commands().runButton(FrmEtat::GraphTool); });

    std::printf("window: %d sheet-list reset(s) per \"Totaux Avoir\", %lld rows\n", resetsPerRun,
                qint64(etat.columns.size()));
    bool met = report("w-totals", totalsMs, tailMs + lastReadMs, 2.0, true);
    report("w-tot-last", totalsOnLastMs, tailMs + lastReadMs, 2.0, true);
    reportBeside("w-totals / the tails", AllLines, totalsMs, tailMs);
    met = report("w-pick", pickMs, readMs, 2.0, true) && met;
    met = report("w-graph", graphMs, readMs, 16.0, false) && met;
    if (resetsPerRun > 1) {
        std::printf("the sheet list was reset %d times in one \"Totaux Avoir\"\n", resetsPerRun);
        met = false;
    }

    // The window opened from the main window, shown with its first panel.
    FrmGeneView view(gene);
    view.show();
    QApplication::processEvents();
    QWidget *window = view.findChild<QWidget *>(QStringLiteral("FrmEtat"));
    auto close = [&] {
        etat.close();
        QApplication::processEvents();
    };
    auto open = [&] {
        gene.commands().run(QStringLiteral("MnuEtat"));
        etat.commands().runButton(FrmEtat::BudgetTool);
        QApplication::processEvents();
        if (window)
            window->repaint();
    };
    // The first time, its native window is made too.
    const double firstOpenMs = medianMs(1, close, open);
    const double openMs = medianMs(11, close, open);
    met = report("w-open1st", firstOpenMs, readMs, 50.0, false) && met;
    met = report("w-open", openMs, readMs, 50.0, false) && met;
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const AppDir dir(temp.path());
    AccountList list;
    std::vector<Sheet> held;
    for (int k = 0; k < Accounts; ++k) {
        const QString name = QStringLiteral("Compte %1").arg(k);
        list.names.append(name);
        list.parents.append(name);
        held.push_back(Sheet::fromLines(SampleSheet::inDateOrder(Lines, quint32(k + 1))));
        if (!SheetFile::write(dir, name, held.back())) {
            std::printf("cannot write the sample sheets\n");
            return 1;
        }
    }
    QStringList paths;
    for (const QString &name : list.names)
        paths.append(dir.sheetPath(name));
    // "Today" the day after the last operation of the first sheet: twelve months of lines.
    const QDate today = DateText::parse(held[0].date(held[0].size() - 1))->addDays(1);

    // Baselines: the last line of each file, and each file read whole.
    QList<QByteArray> tails;
    const double tailMs = medianMs(
        21, [&] { tails.clear(); },
        [&] {
            for (const QString &path : paths)
                tails.append(lastLine(path));
        });
    qint64 bytes = 0;
    const double readMs = medianMs(
        11, [&] { bytes = 0; },
        [&] {
            for (const QString &path : paths) {
                QFile f(path);
                f.open(QIODevice::ReadOnly);
                bytes += f.readAll().size();
            }
        });

    // "Totaux Avoir": each balance from its file's last line, then the columns and figures.
    TotalsColumns columns;
    TotalsFigures figures;
    const double totalsMs = medianMs(
        21, [] {},
        [&] {
            QList<std::optional<Amount>> balances;
            for (const QString &path : paths) {
                const QByteArray line = lastLine(path);
                balances.append(line.isEmpty()
                                    ? std::nullopt
                                    : std::optional(Ledger::balanceOf(QString::fromLatin1(line))));
            }
            columns = TotalsColumns::build(list, balances, QStringLiteral("6.543"),
                                           QStringLiteral("Euro"));
            figures = Totals::all(columns);
        });

    // One pick over 12 months: on the sheets as the book holds them, and with each read first.
    QList<Budget::AccountSheet> sheets;
    for (int k = 0; k < Accounts; ++k)
        sheets.append({list.names[k], &held[size_t(k)]});
    BudgetForecast::Pick pick;
    const double pickMs = medianMs(
        11, [] {},
        [&] {
            BudgetForecast f;
            pick = f.pick(QStringLiteral("Carrefour"), sheets, today);
        });
    // The same pick visiting the accounts one at a time, each sheet read from its file and
    // dropped after: what it costs when the book does not hold every sheet.
    const double visitMs = medianMs(
        7, [] {},
        [&] {
            Budget::Sum total;
            const QDate cutOff = Budget::cutOff(today, Budget::DefaultMonths);
            for (const QString &name : list.names) {
                const Sheet sheet = SheetFile::read(dir, name).sheet;
                const Budget::Sum s = Budget::sum(
                    Budget::Mode::Expenses, QStringLiteral("Carrefour"), {{name, &sheet}}, cutOff);
                total.total += s.total;
                total.operations += s.operations;
            }
            if (total.operations != pick.sum.operations)
                std::printf("visit: %lld operations, not %lld\n", qint64(total.operations),
                            qint64(pick.sum.operations));
        });

    BalancesGraph graph;
    const double graphMs = medianMs(
        101, [&] { graph.reset(columns.size()); }, [&] { graph.draw(columns, figures); });

    if (columns.size() != Accounts || pick.sum.operations == 0 || graph.bar(11).name.isEmpty()) {
        std::printf("wrong results: %lld rows, %lld operations\n", qint64(columns.size()),
                    qint64(pick.sum.operations));
        return 1;
    }
    std::printf("%d accounts of %d lines, %.1f MB; pick: %lld operations, %s\n", Accounts, Lines,
                double(bytes) / 1e6, qint64(pick.sum.operations),
                qPrintable(pick.sum.total.format()));
    reportHeading();
    bool met = report("totals", totalsMs, tailMs, 2.0, true);
    met = report("pick", pickMs, readMs, 2.0, true) && met;
    // Each sheet read from its file and dropped after: no target.
    reportBeside("visit", AllLines, visitMs, readMs);
    met = report("graph", graphMs, readMs, 16.0, false) && met;
    met = windowFigures(dir, list, paths, tailMs, readMs) && met;
    return met ? 0 : 1;
}
