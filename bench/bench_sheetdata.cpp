// The sheet held as its file's bytes, on large sample sheets: reading and writing its file,
// the date re-sort and the entry's edits, each beside the bare file operation it cannot avoid.
// Prints each case beside its baseline, then one verdict per target, in the benchmarks' shared
// table (Median.h). Build it Release for figures that mean anything.

#include "Median.h"
#include "SampleSheet.h"

#include "core/AppDir.h"
#include "ledger/LedgerLine.h"
#include "ledger/Sheet.h"
#include "ledger/SheetEdit.h"
#include "ledger/SheetOrder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const QString Account = QStringLiteral("Courant Société");

struct Figure
{
    double ours = 0;
    double baseline = 0; // 0: an absolute figure
};

// One sheet size in its own application directory.
class Case
{
public:
    explicit Case(qsizetype n);

    int runs() const { return m_n >= 1000000 ? 7 : 15; }
    // The machine's own scale: one copy of the sheet's bytes in memory. A sheet of 100,000
    // lines stays in the processor's caches from one run to the next, one of a million lines
    // does not, so every pass over the bytes grows faster than the sheet; this shows by how
    // much.
    Figure copy();
    Figure read();
    Figure write();
    Figure sort();
    Figure rewrite();
    Figure append();
    Figure remove();

private:
    // A sheet of its own, holding the file's bytes: a copy would share them, and the first
    // edit would then pay for copying the whole buffer.
    Sheet freshSheet() const
    {
        return Sheet::fromBytes(QByteArray(m_bytes.data(), m_bytes.size()));
    }
    double writeBaseline();
    // An edit of the sheet, then the save of the file, against the bare write.
    Figure editAndSave(const std::function<void(Sheet &)> &edit, qsizetype lines);
    void check(const char *name, const Sheet &sheet, qsizetype lines) const;

    qsizetype m_n;
    QTemporaryDir m_temp;
    AppDir m_dir;
    QString m_path;
    QByteArray m_bytes;
    Sheet m_shuffled;
    double m_writeBaseline = -1;
};

Case::Case(qsizetype n) : m_n(n), m_dir(m_temp.path())
{
    const QStringList lines = SampleSheet::inDateOrder(n);
    if (!SampleSheet::layOut(m_dir, Account, lines))
        qFatal("cannot lay out the sample folder in %s", qPrintable(m_temp.path()));
    m_path = m_dir.sheetPath(Account);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(m_path));
    m_bytes = file.readAll();
    m_shuffled = Sheet::fromLines(SampleSheet::outOfOrder(lines));
}

Figure Case::copy()
{
    QByteArray target(m_bytes.size(), '\0');
    Figure f;
    f.ours = medianMs(
        runs(), [] {},
        [&] { std::memcpy(target.data(), m_bytes.constData(), size_t(m_bytes.size())); });
    if (target != m_bytes)
        qFatal("copy: the bytes differ");
    return f;
}

Figure Case::read()
{
    Figure f;
    SheetFile::ReadResult result;
    f.ours = medianMs(
        runs(), [&] { result = {}; }, [&] { result = SheetFile::read(m_dir, Account); });
    if (result.status != SheetFile::ReadResult::Status::Read || result.sheet.bytes() != m_bytes)
        qFatal("read: the sheet did not come whole");
    QByteArray bytes;
    f.baseline = medianMs(
        runs(), [&] { bytes.clear(); },
        [&] {
            QFile file(m_path);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        });
    if (bytes != m_bytes)
        qFatal("read: the baseline read something else");
    return f;
}

double Case::writeBaseline()
{
    if (m_writeBaseline >= 0)
        return m_writeBaseline;
    m_writeBaseline = medianMs(
        runs(), [] {},
        [&] {
            QSaveFile file(m_path);
            if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size() ||
                !file.commit())
                qFatal("baseline write failed");
        });
    return m_writeBaseline;
}

Figure Case::write()
{
    const Sheet sheet = freshSheet();
    Figure f;
    f.ours = medianMs(
        runs(), [] {},
        [&] {
            if (!SheetFile::write(m_dir, Account, sheet))
                qFatal("write failed");
        });
    check("write", sheet, m_n);
    f.baseline = writeBaseline();
    return f;
}

Figure Case::sort()
{
    Sheet sheet;
    Figure f;
    f.ours = medianMs(
        runs(), [&] { sheet = m_shuffled; },
        [&] {
            if (!sheet.sortByDate().ok)
                qFatal("re-sort refused the sample");
        });
    // The last balance is the sum of every line whatever the order; the dates must ascend.
    if (sheet.size() != m_n || sheet.lastBalance() != Sheet::fromBytes(m_bytes).lastBalance())
        qFatal("re-sort: wrong balance");
    for (qsizetype i = 1; i < sheet.size(); ++i) {
        if (SheetOrder::sortKey(sheet.date(i)) < SheetOrder::sortKey(sheet.date(i - 1)))
            qFatal("re-sort: dates out of order at line %lld", static_cast<long long>(i));
    }
    return f;
}

Figure Case::editAndSave(const std::function<void(Sheet &)> &edit, qsizetype lines)
{
    Sheet sheet;
    Figure f;
    f.ours = medianMs(
        runs(), [&] { sheet = freshSheet(); },
        [&] {
            edit(sheet);
            if (!SheetFile::write(m_dir, Account, sheet))
                qFatal("write after an edit failed");
        });
    check("edit", sheet, lines);
    f.baseline = writeBaseline();
    return f;
}

Figure Case::rewrite()
{
    const qsizetype middle = m_n / 2;
    return editAndSave(
        [&](Sheet &sheet) {
            LedgerLine fields = sheet.fields(middle);
            fields.debit = QStringLiteral("1234.56");
            fields.credit = QStringLiteral("0.00");
            if (!SheetEdit::rewrite(sheet, middle, fields))
                qFatal("rewrite refused the middle line");
        },
        m_n);
}

Figure Case::append()
{
    LedgerLine fields;
    fields.date = QStringLiteral("31/12/2099");
    fields.label = QStringLiteral("Boulangerie");
    fields.debit = QStringLiteral("4.20");
    fields.credit = QStringLiteral("0.00");
    return editAndSave([&](Sheet &sheet) { SheetEdit::append(sheet, fields); }, m_n + 1);
}

Figure Case::remove()
{
    return editAndSave(
        [&](Sheet &sheet) {
            if (!SheetEdit::remove(sheet, m_n / 2))
                qFatal("remove refused the middle line");
        },
        m_n - 1);
}

// The file holds the sheet and every balance follows from the line before it.
void Case::check(const char *name, const Sheet &sheet, qsizetype lines) const
{
    const auto read = SheetFile::read(m_dir, Account);
    if (sheet.size() != lines || read.sheet != sheet)
        qFatal("%s: the file does not hold the sheet", name);
    for (qsizetype i = 1; i < sheet.size(); ++i) {
        const Amount expected = sheet.balance(i - 1) + sheet.credit(i) - sheet.debit(i);
        if (sheet.balance(i) != expected.roundedToCent())
            qFatal("%s: wrong balance at line %lld", name, static_cast<long long>(i));
    }
}

void print(const char *name, qsizetype n, const Figure &f)
{
    reportBeside(name, static_cast<long long>(n), f.ours, f.baseline);
}

using Figures = std::map<std::string, Figure>;

Figures measure(qsizetype n, const std::vector<std::string> &only)
{
    Case c(n);
    Figures figures;
    const std::vector<std::pair<const char *, Figure (Case::*)()>> cases = {
        {"copy", &Case::copy},     {"read", &Case::read},       {"write", &Case::write},
        {"sort", &Case::sort},     {"rewrite", &Case::rewrite}, {"append", &Case::append},
        {"remove", &Case::remove},
    };
    for (const auto &[name, run] : cases) {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end())
            continue;
        figures[name] = (c.*run)();
        print(name, n, figures[name]);
    }
    return figures;
}

// The targets at 100,000 lines, then the growth of each case to 1,000,000 lines set against
// its own figure at 100,000 (12x for ten times the lines).
bool verdicts(qsizetype smallLines, const Figures &small, qsizetype largeLines,
              const Figures *large)
{
    const long long n = static_cast<long long>(smallLines);
    auto against = [&](const char *name, double limit) {
        return reportAgainst(name, n, small.at(name).ours, small.at(name).baseline, limit);
    };
    std::printf("\ntargets (the sort's is an absolute limit, shown in the baseline column):\n");
    reportHeading();
    bool ok = against("read", 3.0);
    ok &= against("write", 1.2);
    ok &= reportAgainst("sort", n, small.at("sort").ours, 30.0, 1.0);
    ok &= against("rewrite", 1.5);
    if (large) {
        std::printf("\ngrowth to %lld lines, beside the same case at %lld:\n",
                    static_cast<long long>(largeLines), n);
        reportHeading();
        for (const auto &[name, figure] : small) {
            const std::string what = name + " growth";
            const long long m = static_cast<long long>(largeLines);
            if (name == "copy") // the machine's own scale
                reportBeside(what.c_str(), m, large->at(name).ours, figure.ours);
            else
                ok &= reportAgainst(what.c_str(), m, large->at(name).ours, figure.ours, 12.0);
        }
    }
    return ok;
}

} // namespace

// Arguments: line counts and case names, to run only those (for a profiler); without any,
// 100,000 and 1,000,000 lines, every case, and the verdicts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<qsizetype> sizes;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        bool number = false;
        const qsizetype n = QByteArray(argv[i]).toLongLong(&number);
        if (number)
            sizes.push_back(n);
        else
            only.emplace_back(argv[i]);
    }
    const bool chosen = !sizes.empty() || !only.empty();
    if (sizes.empty())
        sizes = {100000, 1000000};
    reportHeading();
    std::vector<Figures> figures;
    for (qsizetype n : sizes)
        figures.push_back(measure(n, only));
    if (chosen)
        return 0;
    return verdicts(sizes[0], figures[0], sizes[1], &figures[1]) ? 0 : 1;
}
