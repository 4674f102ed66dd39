// Opening, saving, re-sorting and editing large account sheets, each beside the cost of the
// bare file operation it cannot avoid. Prints "name lines ours_ms baseline_ms ratio" per case,
// then one verdict per target. Build it Release for figures that mean anything.

#include "Median.h"
#include "SampleSheet.h"
#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"
#include "ledger/Sheet.h"
#include "ledger/SheetOrder.h"
#include "ui/listings/SortedViewPanel.h"
#include "ui/main/FrmGene.h"
#include "ui/widgets/main/SheetModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString Account = QStringLiteral("Courant Société");

struct Figure
{
    double ours = 0;
    double baseline = 0;
};

// One sheet size, in its own application directory, with the main window logic over it
// and a sheet model reset on every sheet change, as the view does.
class Case
{
public:
    explicit Case(qsizetype n)
        : m_n(n), m_dir(m_temp.path()), m_book(m_dir, m_settings),
          m_gene(m_book, m_fakes.services())
    {
        m_lines = SampleSheet::inDateOrder(n);
        m_shuffled = SampleSheet::outOfOrder(m_lines);
        if (!SampleSheet::layOut(m_dir, Account, m_lines))
            qFatal("cannot lay out the sample folder in %s", qPrintable(m_temp.path()));
        m_path = m_dir.sheetPath(Account);
        m_book.setAccount(Account);
    }

    int runs() const { return m_n >= 1000000 ? 5 : (m_n >= 100000 ? 9 : (m_n >= 10000 ? 11 : 21)); }
    Figure open();
    Figure save();
    Figure resort();
    // A sorted view of the open sheet through its panel, against the raw read of the file.
    Figure view(const char *which);
    // The entry: a new operation saved, a middle line's debit changed, a middle line deleted.
    Figure add();
    Figure edit();
    Figure remove();
    // "Annuler" after an edit saved, against the atomic write of the sheet.
    Figure undo();
    // The memory a hundred edits saved add to the process (their history with them), in MiB,
    // against the history's bound.
    Figure undoMemory();

private:
    QByteArray fileBytes() const;
    // Each case's runs alternate with its baseline's, so that a change in the machine's load
    // weighs on both alike (pairedMedianMs).
    Figure timedBeside(const std::function<void()> &prepare, const std::function<void()> &run,
                       const std::function<void()> &prepareBaseline,
                       const std::function<void()> &baseline);
    // The atomic write of the sheet's bytes as they stand on disk now, into a file beside the
    // sheet's: the sheet's own file, leased while it is open, is left to the case.
    std::function<void()> writeBaseline();
    // The raw read of the sheet's file.
    std::function<void()> readBaseline();
    // Opens the sample sheet as laid out, for one entry case.
    void openForEntry();
    // A line near the middle without the "E" mark, so no protection question comes first.
    qsizetype middleLine() const;
    // The file holds the sheet, no box came unasked, and every balance follows from the
    // line before it.
    void checkSheet(const char *name, qsizetype lines) const;

    qsizetype m_n;
    QTemporaryDir m_temp;
    AppDir m_dir;
    Settings m_settings;
    FakeServices m_fakes;
    Book m_book;
    FrmGene m_gene;
    SheetModel m_model{m_book};
    QStringList m_lines;
    QStringList m_shuffled;
    QString m_path;
};

QByteArray Case::fileBytes() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(m_path));
    return file.readAll();
}

Figure Case::timedBeside(const std::function<void()> &prepare, const std::function<void()> &run,
                         const std::function<void()> &prepareBaseline,
                         const std::function<void()> &baseline)
{
    const PairedMedians m = pairedMedianMs(runs(), prepare, run, prepareBaseline, baseline);
    return {m.first, m.second};
}

std::function<void()> Case::readBaseline()
{
    // Into memory already faulted in, taken once: the copy out of the file cache alone, the
    // least that bringing the sheet's bytes into the program can cost.
    auto buffer = std::make_shared<QByteArray>(QFileInfo(m_path).size(), '\0');
    return [this, buffer] {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) ||
            file.read(buffer->data(), buffer->size()) != buffer->size())
            qFatal("baseline read failed");
    };
}

std::function<void()> Case::writeBaseline()
{
    const QString path = m_path + QStringLiteral(".baseline");
    return [path, bytes = fileBytes()] {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            qFatal("baseline write failed");
    };
}

Figure Case::view(const char *which)
{
    m_gene.cliqueConte();
    SortedViewPanel &panel = m_gene.frame12;
    const QString month = m_book.sheet().date(m_n / 2).mid(3);
    const QString name = QString::fromLatin1(which);
    const Figure f = timedBeside(
        [&] {
            panel.fermer();
            if (name == u"bymonth")
                m_fakes.dialogs.inputs.append(month);
        },
        [&] {
            if (name == u"bymonth")
                panel.parMois();
            else if (name == u"bylabel")
                panel.labelClicked(QStringLiteral("Loyer"));
            else
                panel.enCours();
        },
        [] {}, readBaseline());
    if (panel.list6.size() < 12 || panel.list6.line(2).isEmpty())
        qFatal("%s: the view holds %lld lines", which, static_cast<long long>(panel.list6.size()));
    panel.fermer();
    return f;
}

Figure Case::open()
{
    const Figure f = timedBeside([] {}, [this] { m_gene.cliqueConte(); }, [] {}, readBaseline());
    if (m_book.sheet().size() != m_n || m_model.rowCount() != m_n || m_gene.labResultat.isEmpty())
        qFatal("open: the sheet did not load whole");
    return f;
}

Figure Case::save()
{
    m_gene.cliqueConte();
    m_gene.mnuChronoChecked = false;
    const Figure f =
        timedBeside([this] { m_gene.entry.fieldEdited(EntryPanel::Debit, QStringLiteral("1")); },
                    [this] { m_gene.saveBank1(); }, [] {}, writeBaseline());
    if (m_book.sheet() != Sheet::fromLines(m_lines) || m_fakes.dialogs.shown.size() != 0)
        qFatal("save: the sheet changed or a box was shown");
    return f;
}

Figure Case::resort()
{
    m_gene.cliqueConte();
    const Sheet shuffled = Sheet::fromLines(m_shuffled);
    // What a re-sort cannot avoid: a plain sort of the lines' date and text keys, then the
    // atomic write of the sorted bytes.
    struct Key
    {
        qint64 day;
        QByteArray text;
    };
    std::vector<Key> keys;
    for (const QString &line : m_shuffled)
        keys.push_back(
            {SheetOrder::sortKey(Ledger::dateOf(line)).value_or(0), TextFile::encode(line)});
    const QByteArray inOrder = Sheet::fromLines(m_lines).bytes();
    const QString baselinePath = m_path + QStringLiteral(".baseline");
    std::vector<Key> order;
    const Figure f = timedBeside(
        [&] { m_book.setSheet(shuffled); }, [this] { m_gene.triRecalcul(); }, [&] { order = keys; },
        [&] {
            std::stable_sort(order.begin(), order.end(), [](const Key &a, const Key &b) {
                return a.day != b.day ? a.day < b.day : a.text < b.text;
            });
            QSaveFile file(baselinePath);
            if (!file.open(QIODevice::WriteOnly) || file.write(inOrder) != inOrder.size() ||
                !file.commit())
                qFatal("baseline write failed");
        });
    // The last balance is the sum of every line whatever the order; the dates must ascend.
    const Sheet &sorted = m_book.sheet();
    const Amount expected = m_lines.isEmpty() ? Amount() : Ledger::balanceOf(m_lines.constLast());
    if (sorted.size() != m_n || sorted.lastBalance() != expected)
        qFatal("re-sort: wrong balance");
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        if (SheetOrder::sortKey(sorted.columns(i, 0, 12)) <
            SheetOrder::sortKey(sorted.columns(i - 1, 0, 12)))
            qFatal("re-sort: dates out of order at line %lld", static_cast<long long>(i));
    }
    return f;
}

void Case::openForEntry()
{
    // Every case starts from the sample sheet, whatever the one before it left.
    if (!SheetFile::write(m_dir, Account, Sheet::fromLines(m_lines)))
        qFatal("entry: cannot lay the sheet out again");
    m_gene.cliqueConte();
    m_gene.mnuChronoChecked = false;
    if (m_book.sheet().size() != m_n)
        qFatal("entry: the sheet did not load whole");
}

qsizetype Case::middleLine() const
{
    const Sheet &sheet = m_book.sheet();
    qsizetype row = sheet.size() / 2;
    while (row + 1 < sheet.size() && sheet.markLetter(row) == u'E')
        ++row;
    return row;
}

void Case::checkSheet(const char *name, qsizetype lines) const
{
    const Sheet &sheet = m_book.sheet();
    if (sheet.size() != lines)
        qFatal("%s: %lld lines instead of %lld", name, static_cast<long long>(sheet.size()),
               static_cast<long long>(lines));
    if (SheetFile::read(m_dir, Account).sheet != sheet)
        qFatal("%s: the file does not hold the sheet", name);
    if (!m_fakes.dialogs.unexpected.isEmpty() || !m_fakes.dialogs.answers.isEmpty())
        qFatal("%s: a box came that was not asked for", name);
    Sheet recomputed = sheet;
    recomputed.recomputeBalances(1, sheet.balance(0));
    if (recomputed != sheet)
        qFatal("%s: a balance does not follow from the line before it", name);
}

Figure Case::add()
{
    openForEntry();
    const std::function<void()> baseline = writeBaseline();
    EntryPanel &entry = m_gene.entry;
    const Figure f = timedBeside(
        [&] {
            entry.nouvelleOperation();
            entry.comboPicked(EntryPanel::LabelCombo, QStringLiteral("Carrefour"));
            entry.comboPicked(EntryPanel::CategoryCombo, QStringLiteral("Alimentation"));
            entry.fieldPressed(EntryPanel::Debit);
            entry.fieldEdited(EntryPanel::Debit, QStringLiteral("42.17"));
        },
        [&] { entry.commandSave(); }, [] {}, baseline);
    checkSheet("add", m_n + runs());
    return f;
}

Figure Case::edit()
{
    openForEntry();
    const std::function<void()> baseline = writeBaseline();
    EntryPanel &entry = m_gene.entry;
    int round = 0;
    QString debit;
    const Figure f = timedBeside(
        [&] {
            entry.sheetPressed(middleLine());
            entry.pick();
            entry.fieldPressed(EntryPanel::Debit);
            debit = ++round % 2 ? QStringLiteral("12.34") : QStringLiteral("56.78");
            entry.fieldEdited(EntryPanel::Debit, debit);
        },
        [&] { entry.commandSave(); }, [] {}, baseline);
    if (m_book.sheet().debit(middleLine()) != Amount::read(debit))
        qFatal("edit: the debit was not written");
    checkSheet("edit", m_n);
    return f;
}

Figure Case::remove()
{
    openForEntry();
    const std::function<void()> baseline = writeBaseline();
    EntryPanel &entry = m_gene.entry;
    const Figure f = timedBeside(
        [&] {
            entry.sheetPressed(middleLine());
            entry.pick();
            m_fakes.dialogs.answer({Dialogs::Answer::Yes});
        },
        [&] { entry.deletePicked(); }, [] {}, baseline);
    checkSheet("delete", m_n - runs());
    return f;
}

Figure Case::undo()
{
    openForEntry();
    const std::function<void()> baseline = writeBaseline();
    EntryPanel &entry = m_gene.entry;
    const Figure f = timedBeside(
        [&] {
            entry.sheetPressed(middleLine());
            entry.pick();
            entry.fieldPressed(EntryPanel::Debit);
            entry.fieldEdited(EntryPanel::Debit, QStringLiteral("12.34"));
            entry.commandSave();
        },
        [&] {
            if (!m_gene.commands().run(QStringLiteral("MnuAnnuler")))
                qFatal("undo: refused");
        },
        [] {}, baseline);
    if (SheetFile::read(m_dir, Account).sheet != Sheet::fromLines(m_lines))
        qFatal("undo: the file is not the sheet as it was");
    checkSheet("undo", m_n);
    return f;
}

namespace {

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

Figure Case::undoMemory()
{
    openForEntry();
    EntryPanel &entry = m_gene.entry;
    const double before = residentMiB();
    for (int i = 0; i < 100; ++i) {
        entry.sheetPressed(middleLine());
        entry.pick();
        entry.fieldPressed(EntryPanel::Debit);
        entry.fieldEdited(EntryPanel::Debit, QString::number(i + 1));
        entry.commandSave();
    }
    if (m_book.history().undoCount() < 100)
        qFatal("undo memory: %lld gestures kept",
               static_cast<long long>(m_book.history().undoCount()));
    Figure f;
    f.ours = qMax(0.0, residentMiB() - before) +
             double(m_book.history().bytesHeld()) / (1024.0 * 1024.0);
    f.baseline = 64;
    return f;
}

struct Results
{
    std::map<QString, std::map<qsizetype, Figure>> byName;

    void print(const QString &name, qsizetype n, const Figure &f)
    {
        byName[name][n] = f;
        const auto lines = static_cast<long long>(n);
        if (f.baseline > 0)
            std::printf("%-7s %7lld %10.2f %10.2f %7.2f\n", qPrintable(name), lines, f.ours,
                        f.baseline, f.ours / f.baseline);
        else
            std::printf("%-7s %7lld %10.2f %10s %7s\n", qPrintable(name), lines, f.ours, "-", "-");
        std::fflush(stdout);
    }
};

bool verdicts(Results &r)
{
    // Every target as a ratio to a baseline of this run.
    std::printf("\n");
    reportHeading();
    bool ok = true;
    const struct
    {
        const char *name;
        double limit;
    } targets[] = {{"open", 3},     {"save", 1.2},      {"resort", 1.5}, {"bymonth", 3},
                   {"bylabel", 3},  {"outstanding", 3}, {"add", 1.5},    {"edit", 1.5},
                   {"delete", 1.5}, {"undo", 1.5}};
    for (const auto &t : targets) {
        const Figure f = r.byName[QString::fromLatin1(t.name)][100000];
        ok &= reportAgainst(t.name, 100000, f.ours, f.baseline, t.limit);
    }
    const Figure memory = r.byName[QStringLiteral("undomem")][100000];
    ok &= reportAgainst("undomem", 100000, memory.ours, memory.baseline, 1, "MiB");
    // Ten times the lines, at most twelve times the time: the 1M figure against the 100k one.
    // The bare file operation beside it grows too: a sheet of 1M lines no longer stays in the
    // processor's caches, and its fresh memory is faulted in page by page.
    for (auto &[name, sizes] : r.byName) {
        if (!sizes.count(1000000) || !sizes.count(100000))
            continue;
        const QByteArray growth = (name + QStringLiteral(" growth")).toLatin1();
        ok &=
            reportAgainst(growth.constData(), 1000000, sizes[1000000].ours, sizes[100000].ours, 12);
        if (sizes[100000].baseline > 0)
            std::printf("%-22s %8s its baseline grows %.1fx\n", "", "",
                        sizes[1000000].baseline / sizes[100000].baseline);
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // The program's allocator, as main() sets it: a buffer of a megabyte or more is given back
    // when freed. Left to itself, glibc raises that bound to the largest buffer freed, and the
    // baseline's read of the whole file would then reuse memory already faulted in from its
    // second run on, which the program's own reads never find.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    QCoreApplication app(argc, argv);
    // Sizes may be named on the command line (for a profiler run); the verdicts need the
    // default ones.
    QList<qsizetype> sizes;
    for (const QString &arg : QCoreApplication::arguments().mid(1))
        sizes.append(arg.toLongLong());
    if (sizes.isEmpty())
        sizes = {10000, 100000, 1000000};
    Results results;
    std::printf("%-7s %7s %10s %10s %7s\n", "name", "lines", "ours_ms", "baseline_ms", "ratio");
    for (qsizetype n : sizes) {
        Case c(n);
        results.print(QStringLiteral("open"), n, c.open());
        results.print(QStringLiteral("save"), n, c.save());
        results.print(QStringLiteral("resort"), n, c.resort());
        for (const char *view : {"bymonth", "bylabel", "outstanding"})
            results.print(QString::fromLatin1(view), n, c.view(view));
        results.print(QStringLiteral("add"), n, c.add());
        results.print(QStringLiteral("edit"), n, c.edit());
        results.print(QStringLiteral("delete"), n, c.remove());
        results.print(QStringLiteral("undo"), n, c.undo());
        if (n == 100000)
            results.print(QStringLiteral("undomem"), n, c.undoMemory());
    }
    if (!sizes.contains(100000))
        return 0;
    return verdicts(results) ? 0 : 1;
}
