// The archive and the backup over 20 accounts of 20,000 sample lines, through the window
// logic as the program runs them, each beside a plain copy of the same files measured in the
// same run:
//
// - archive: "O.K" of the archive panel, every sheet copied to drive A and half of the
//   accounts purged of the lines before a date in the middle of their range (one gesture,
//   journalled), against `QFile::copy` of the 20 sheet files; target 3x.
// - backup: "OUI" of the backup window, every file of Dth and Cfdat copied to drive B, each
//   through a temporary name, synced and renamed, against `QFile::copy` of the same files;
//   target 1.5x. `backup-synced` sets it against the same plain copy followed by one
//   `fdatasync` of each copy, what a copy that is sure to be on the volume costs at least.
//
// Prints each figure with its target and verdict in the benchmarks' shared table (Median.h).
// The files, the line counts and the balances are checked after each run.

#include "Median.h"
#include "SampleSheet.h"
#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "ledger/AccountList.h"
#include "ledger/Sheet.h"
#include "ui/main/FrmGene.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Accounts = 20;
constexpr qsizetype Lines = 20000;

struct Figure
{
    const char *name;
    qsizetype lines;
    double ours;
    double baseline;
};

bool against(const Figure &f, double limit)
{
    return reportAgainst(f.name, static_cast<long long>(f.lines), f.ours, f.baseline, limit);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fdatasync(fd);
        ::close(fd);
    }
}

// The plain copy: every file of the folders, QFile::copy, the target emptied first.
void plainCopy(const AppDir &from, const QString &to, const QStringList &folders, bool sync)
{
    for (const QString &folder : folders) {
        const QDir source(from.path(folder));
        const QString target = QDir(to).filePath(folder);
        QDir().mkpath(target);
        for (const QString &name : source.entryList(QDir::Files, QDir::Name)) {
            const QString copy = QDir(target).filePath(name);
            QFile::remove(copy);
            if (!QFile::copy(source.filePath(name), copy))
                qFatal("plain copy of %s failed", qPrintable(name));
            if (sync)
                syncFile(copy);
        }
    }
}

void emptyFolder(const QString &path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}

struct Bench
{
    QTemporaryDir temp;
    AppDir dir{temp.filePath(QStringLiteral("data"))};
    QString volume = temp.filePath(QStringLiteral("volume"));
    QString plain = temp.filePath(QStringLiteral("plain"));
    QStringList accounts;
    std::vector<QByteArray> sheets; // as laid out
    QDate limit;

    Bench()
    {
        QDir().mkpath(dir.path(DataFiles::sheetFolder()));
        for (int k = 0; k < Accounts; ++k)
            accounts.append(QStringLiteral("Compte %1").arg(k));
        if (!AccountList{accounts, accounts}.write(dir))
            qFatal("cannot write the account list");
        for (int k = 0; k < Accounts; ++k) {
            const Sheet sheet = Sheet::fromLines(SampleSheet::inDateOrder(Lines, quint32(k + 1)));
            sheets.push_back(sheet.bytes());
            if (k == 0) {
                // The middle of the first sheet's dates: about half its lines go.
                const QDate first = *DateText::parse(sheet.date(0));
                const QDate last = *DateText::parse(sheet.date(sheet.size() - 1));
                limit = first.addDays(first.daysTo(last) / 2);
            }
        }
        layOutSheets();
        QFile labels(dir.path(DataFiles::labels()));
        labels.open(QIODevice::WriteOnly);
        labels.write("Carrefour\r\nLoyer\r\n");
    }
    void layOutSheets()
    {
        for (int k = 0; k < Accounts; ++k) {
            QFile file(dir.sheetPath(accounts.at(k)));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(sheets[size_t(k)]) != sheets[size_t(k)].size())
                qFatal("cannot lay out the sheets");
        }
    }
    qint64 bytes() const
    {
        qint64 n = 0;
        for (const QByteArray &s : sheets)
            n += s.size();
        return n;
    }
};

// The main window over the folder, as at the start of the program.
struct Program
{
    Settings settings;
    FakeServices fakes;
    std::unique_ptr<Book> book;
    std::unique_ptr<FrmGene> gene;

    Program(const Bench &bench, const QString &letter)
    {
        book = std::make_unique<Book>(bench.dir, settings);
        gene = std::make_unique<FrmGene>(*book, fakes.services());
        fakes.drives.folders.insert(letter, bench.volume);
        gene->load();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    std::printf("%d accounts of %lld lines, %.1f MB of sheets\n", Accounts,
                static_cast<long long>(Lines), double(bench.bytes()) / 1e6);
    const qsizetype allLines = Accounts * Lines;
    const QStringList sheetFolder{DataFiles::sheetFolder()};
    const QStringList bothFolders{DataFiles::sheetFolder(), DataFiles::listFolder()};

    // Archive: fresh sheets and an empty volume before each run, a new program each time.
    std::unique_ptr<Program> program;
    const PairedMedians archive = pairedMedianMs(
        7,
        [&] {
            program.reset();
            bench.layOutSheets();
            emptyFolder(bench.volume);
            program = std::make_unique<Program>(bench, QStringLiteral("A"));
            program->gene->runCommand(QStringLiteral("MnuArchiver"));
            for (int k = 0; k < Accounts; k += 2)
                program->gene->frame10.toggle(k);
            program->gene->frame10.setDate(DateText::format(bench.limit));
        },
        [&] {
            if (!program->gene->frame10.ok())
                qFatal("the archive failed");
        },
        [&] { emptyFolder(bench.plain); },
        [&] { plainCopy(bench.dir, bench.plain, sheetFolder, false); });
    // Every copy is the sheet as laid out; the purged sheets keep their last balance.
    for (int k = 0; k < Accounts; ++k) {
        const QString name = bench.accounts.at(k);
        if (readAll(QDir(bench.volume).filePath(DataFiles::sheet(name))) != bench.sheets[size_t(k)])
            qFatal("the archive of %s is not its sheet", qPrintable(name));
        const Sheet now = Sheet::fromBytes(readAll(bench.dir.sheetPath(name)));
        const Sheet was = Sheet::fromBytes(bench.sheets[size_t(k)]);
        if (now.lastBalance() != was.lastBalance() || (k % 2 == 0) == (now.size() == was.size()))
            qFatal("the purge of %s is wrong", qPrintable(name));
    }

    // Backup: the sheets as laid out, an empty volume, the window opened from the menu.
    program.reset();
    bench.layOutSheets();
    const PairedMedians backup = pairedMedianMs(
        7,
        [&] {
            program.reset();
            emptyFolder(bench.volume);
            program = std::make_unique<Program>(bench, QStringLiteral("B"));
            program->gene->copy.openAtQuit();
            program->gene->copy.setDrive(QStringLiteral("B"));
        },
        [&] {
            if (!program->gene->copy.backupCopy())
                qFatal("the backup failed");
        },
        [&] { emptyFolder(bench.plain); },
        [&] { plainCopy(bench.dir, bench.plain, bothFolders, false); });
    for (const QString &folder : bothFolders) {
        const QDir source(bench.dir.path(folder));
        for (const QString &name : source.entryList(QDir::Files))
            if (readAll(source.filePath(name)) !=
                readAll(QDir(bench.volume).filePath(folder + u'/' + name)))
                qFatal("the backup of %s is not the file", qPrintable(name));
    }
    const double synced = medianMs(
        7, [&] { emptyFolder(bench.plain); },
        [&] { plainCopy(bench.dir, bench.plain, bothFolders, true); });
    reportHeading();
    const bool archiveMet = against({"archive", allLines, archive.first, archive.second}, 3.0);
    const bool backupMet = against({"backup", allLines, backup.first, backup.second}, 1.5);
    reportBeside("backup-synced", static_cast<long long>(allLines), backup.first, synced);
    return archiveMet && backupMet ? 0 : 1;
}
