// Kills the program with SIGKILL at random moments of gestures that write several files (a
// planned transfer executed, a consolidation of three accounts, an account created, the undo
// of that consolidation, a save that first takes the day's copy of the data files, the
// restore of a copy, an archive purge of two of three accounts after their copy to a drive,
// a backup of the data folder to a drive, a bank statement imported with its new labels, and a
// line removed from the middle of a long sheet and saved),
// then runs what a start runs first (the journal played back, the stale temporaries swept)
// and checks that the data folder is wholly as before the gesture or wholly as after it, and
// every copy on the drive whole or absent. For the planned transfer the next start's due
// check runs too: it must end in the state of one execution, never two.
//
//   tirelyx-kill-trials [trials per gesture] [--no-recovery]   (20 by default)
//   tirelyx-kill-trials --at-each-rename
//
// The second form kills at each rename of each gesture in turn, not at random: strace, attached
// once the gesture is about to begin, fails the K-th rename and kills the child there
// (K = 1, 2, ... until the gesture runs to its end untouched).
//
// With --no-recovery the journal is not played back: the half-done folders it counts show
// that the kills do fall within the gestures.
//
// Each trial forks a child that lays the window logic over a copy of the folder, tells the
// parent through a pipe when its gesture begins, and runs it; the parent waits a random
// number of microseconds within the gesture's measured length, then kills the child.

#include "support/FakeServices.h"
#include "support/SheetBuilder.h"

#include "app/Book.h"
#include "app/DataFolder.h"
#include "app/KeptCopies.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/FilePlan.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"
#include "planned/PlannedOperation.h"
#include "ui/main/FrmGene.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using Snapshot = QMap<QString, QByteArray>;

// Every file and folder of the data folder but the lock and the journal's own folder.
Snapshot snapshot(const QString &root)
{
    Snapshot all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(root.size() + 1);
        if (name == u".tirelyx.lock" || name.startsWith(FilePlan::folderName()))
            continue;
        if (it.fileInfo().isDir()) {
            all.insert(name, "folder");
            continue;
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        all.insert(name, file.readAll());
    }
    return all;
}

void writeLines(const QString &root, const QString &relative, const QStringList &lines)
{
    const QString path = QDir(root).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!TextFile::writeLines(path, lines))
        qFatal("cannot lay out %s", qPrintable(path));
}

void settingsFile(const QString &root, const QString &lastAccount)
{
    QDir().mkpath(root);
    Settings settings;
    settings.assign(Settings::defaultLines());
    settings.setLine(Settings::LastAccount, lastAccount);
    if (!settings.save(AppDir(root)))
        qFatal("cannot write the settings");
}

// A data folder whose settings name account A: the accounts, each its own parent, and the
// label and category lists (none written when `categories` is empty).
void accountsAndLists(const QString &root, const QStringList &accounts, const QStringList &labels,
                      const QStringList &categories)
{
    settingsFile(root, QStringLiteral("A"));
    writeLines(root, DataFiles::accountNames(), accounts);
    writeLines(root, DataFiles::accountParents(), accounts);
    writeLines(root, DataFiles::labels(), labels);
    if (!categories.isEmpty())
        writeLines(root, DataFiles::categories(), categories);
}

// One gesture: how its folder is laid out, how the window logic is brought to the point
// where the gesture begins, and the gesture itself.
struct Gesture
{
    const char *name;
    std::function<void(const QString &root)> layOut;
    std::function<void(FrmGene &gene, FakeServices &fakes)> prepare;
    std::function<void(FrmGene &gene, FakeServices &fakes, Book &book)> run;
    bool plannedCheck = false;
    // The book dates the copies it keeps with the fake clock: the gesture is the day's first
    // change, which takes a copy first.
    bool clocked = false;
    // The states between "before" and "after" that are whole too (a copy made, the change
    // not yet begun).
    std::function<QList<Snapshot>(const Snapshot &before, const Snapshot &after)> between = {};
    // Copies to a drive outside the data folder: each must be whole or absent.
    bool copiesOut = false;
};

// The drive a gesture copies to, beside the data folder.
QString volumeOf(const QString &root)
{
    return root + QStringLiteral(".volume");
}

// Every file on the drive under its real name is the data folder's file of that name as it
// stood before the gesture: a copy is whole or absent, never cut.
bool copiesWholeOrAbsent(const QString &root, const Snapshot &before, int *copies)
{
    const QString volume = volumeOf(root);
    QDirIterator it(volume, QDir::Files, QDirIterator::Subdirectories);
    bool whole = true;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(volume.size() + 1);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        if (!before.contains(name) || file.readAll() != before.value(name)) {
            std::printf("  %s on the drive is not a whole copy\n", qPrintable(name));
            whole = false;
        }
        ++*copies;
    }
    return whole;
}

// Many lines a sheet, so that the copies and the purge take a while.
QStringList longSheet(int lines)
{
    SheetBuilder b;
    b.add("01/01/2023", "0", "5000", "Report", "E");
    for (int i = 1; i < lines; ++i)
        b.add(QDate(2023, 1, 1).addDays(i % 700).toString(QStringLiteral("dd/MM/yyyy")), "1", "0",
              "Essai", i % 3 == 0 ? "E" : "");
    return b.lines;
}

// The entries of a snapshot in the copies folder (the folder itself included), or all the
// others.
Snapshot part(const Snapshot &all, bool copies)
{
    Snapshot some;
    const QString folder = DataFiles::copiesFolder();
    const QString prefix = folder + u'/';
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if ((it.key() == folder || it.key().startsWith(prefix)) == copies)
            some.insert(it.key(), it.value());
    return some;
}

Snapshot joined(const Snapshot &a, const Snapshot &b)
{
    Snapshot all = a;
    all.insert(b);
    return all;
}

QString plannedTransfer()
{
    PlannedOperation op{QStringLiteral("19/12/2026"),  QStringLiteral("Mensuel"),
                        QStringLiteral("Vir.Interne"), QStringLiteral("100.00"),
                        QStringLiteral("0.00"),        QStringLiteral("CCP"),
                        QStringLiteral("Livret")};
    return op.line();
}

void answerYes(FakeServices &fakes, int n)
{
    for (int i = 0; i < n; ++i)
        fakes.dialogs.answer({Dialogs::Answer::Yes});
}

// The statement the import reads, in the folder last laid out (the child is forked after).
QString statementPath;

QList<Gesture> gestures()
{
    Gesture planned{
        "planned execution",
        [](const QString &root) {
            settingsFile(root, QStringLiteral("CCP"));
            writeLines(root, DataFiles::accountNames(), {"CCP", "Livret"});
            writeLines(root, DataFiles::accountParents(), {"CCP", "Livret"});
            writeLines(root, DataFiles::labels(), {"Report", "Vir.Interne"});
            writeLines(root, DataFiles::categories(), {"Divers"});
            writeLines(root, DataFiles::sheet("CCP"),
                       SheetBuilder().add("01/12/2026", "0", "1000", "Report", "E").lines);
            writeLines(root, DataFiles::sheet("Livret"),
                       SheetBuilder().add("01/12/2026", "0", "200", "Report", "E").lines);
            writeLines(root, DataFiles::planned(), {plannedTransfer()});
        },
        [](FrmGene &gene, FakeServices &) { gene.load(); },
        [](FrmGene &gene, FakeServices &fakes, Book &) {
            answerYes(fakes, 2); // the due question, the transfer's own
            gene.startTimerFired();
        },
        true};
    Gesture consolidation{
        "consolidation of three accounts",
        [](const QString &root) {
            accountsAndLists(root, {"A", "B", "C"}, {"Report", "Essai"}, {"Divers"});
            for (const char *account : {"A", "B", "C"})
                writeLines(root, DataFiles::sheet(QString::fromLatin1(account)),
                           SheetBuilder()
                               .add("01/01/2024", "0", "100", "Report", "E")
                               .add("02/01/2024", "10", "0", "Essai", "P")
                               .add("03/01/2024", "5", "0", "Essai", "P")
                               .lines);
        },
        [](FrmGene &gene, FakeServices &) {
            gene.load();
            gene.commands().run(QStringLiteral("MnuSelMultiple"));
            for (int i = 0; i < 3; ++i)
                gene.frame9.toggle(i);
            gene.frame9.ok();
            gene.frame11.setTxtReleve(QStringLiteral("255"));
            gene.frame11.balance();
            if (!gene.frame11.cmdConsoliderEnabled)
                qFatal("consolidation: the balance check did not pass");
        },
        [](FrmGene &gene, FakeServices &, Book &) { gene.frame11.consolider(); }};
    Gesture creation{
        "account creation",
        [](const QString &root) {
            accountsAndLists(root, {"A"}, {"Report"}, {"Divers"});
            // No sheet yet: the creation makes the Dth folder too.
        },
        [](FrmGene &gene, FakeServices &) { gene.load(); },
        [](FrmGene &, FakeServices &, Book &book) {
            const Sheet opening = Sheet::fromLines(
                SheetBuilder().add("20/12/2026", "0", "50", "Ouverture", "E", "Epargne").lines);
            if (!book.createAccount(QStringLiteral("Livret"), QStringLiteral("Livret"), opening))
                qFatal("creation failed");
        }};
    // The undo is a plan of its own: killed halfway, the consolidation is wholly there or
    // wholly gone.
    Gesture undo{"undo of that consolidation", consolidation.layOut,
                 [prepare = consolidation.prepare, run = consolidation.run](FrmGene &gene,
                                                                            FakeServices &fakes) {
                     prepare(gene, fakes);
                     run(gene, fakes, gene.book());
                 },
                 [](FrmGene &, FakeServices &, Book &book) {
                     if (!book.undo())
                         qFatal("undo refused");
                 }};
    // The day's copy of three sheets of 4,000 lines, then the save itself, then, at the next
    // pass of the event loop, the oldest of the fifteen copies removed.
    Gesture dailyCopy{
        "save after the day's copy",
        [](const QString &root) {
            accountsAndLists(root, {"A", "B", "C"}, {"Report", "Essai"}, {});
            SheetBuilder sheet;
            for (int i = 0; i < 4000; ++i)
                sheet.add("01/01/2024", "1", "2", "Essai");
            for (const char *account : {"A", "B", "C"})
                writeLines(root, DataFiles::sheet(QString::fromLatin1(account)), sheet.lines);
            for (int day = 1; day <= KeptCopies::Kept; ++day)
                writeLines(root,
                           DataFiles::copiesFolder() +
                               QStringLiteral("/2026-12-%1 09-00-00/Dth/A.dth")
                                   .arg(day, 2, 10, QLatin1Char('0')),
                           SheetBuilder().add("01/01/2024", "0", QString::number(day)).lines);
        },
        [](FrmGene &gene, FakeServices &) {
            gene.load();
            gene.openAccount(QStringLiteral("A"));
        },
        [](FrmGene &, FakeServices &, Book &book) {
            LedgerLine line;
            line.date = QStringLiteral("20/12/2026");
            line.label = QStringLiteral("Essai");
            line.debit = QStringLiteral("5.00");
            if (book.appendOperation(line) < 0 || !book.saveSheet())
                qFatal("save failed");
            QCoreApplication::processEvents();
        },
        false,
        true,
        [](const Snapshot &before, const Snapshot &after) {
            // The new copy in, the oldest still there; then the save, the oldest still there.
            const Snapshot copiesAfter = part(after, true);
            return QList<Snapshot>{joined(before, copiesAfter), joined(after, part(before, true))};
        }};
    // A copy put back: two sheets and the account list written, a sheet made since removed.
    Gesture restore{"restore of a copy",
                    [layOut = consolidation.layOut](const QString &root) {
                        layOut(root);
                        const QString copy =
                            DataFiles::copiesFolder() + QStringLiteral("/2026-12-19 09-00-00/");
                        writeLines(root, copy + DataFiles::accountNames(), {"A", "B"});
                        writeLines(root, copy + DataFiles::accountParents(), {"A", "B"});
                        for (const char *account : {"A", "B"})
                            writeLines(root, copy + DataFiles::sheet(QString::fromLatin1(account)),
                                       SheetBuilder().add("01/01/2024", "0", "100").lines);
                    },
                    [](FrmGene &gene, FakeServices &) { gene.load(); },
                    [](FrmGene &, FakeServices &, Book &book) {
                        if (!book.restoreCopy(QStringLiteral("2026-12-19 09-00-00")))
                            qFatal("restore refused");
                    }};
    const auto threeLongAccounts = [](const QString &root) {
        accountsAndLists(root, {"A", "B", "C"}, {"Report", "Essai"}, {"Divers"});
        QDir().mkpath(volumeOf(root));
        for (const char *account : {"A", "B", "C"})
            writeLines(root, DataFiles::sheet(QString::fromLatin1(account)), longSheet(3000));
    };
    Gesture archive{"archive purge of two accounts", threeLongAccounts,
                    [](FrmGene &gene, FakeServices &fakes) {
                        fakes.drives.folders.insert(QStringLiteral("A"),
                                                    volumeOf(gene.book().dir().root()));
                        gene.load();
                        gene.commands().run(QStringLiteral("MnuArchiver"));
                        gene.frame10.toggle(0);
                        gene.frame10.toggle(2);
                        gene.frame10.setDate(QStringLiteral("01/06/2024"));
                    },
                    [](FrmGene &gene, FakeServices &, Book &) {
                        if (!gene.frame10.ok())
                            qFatal("archive: refused");
                    }};
    archive.copiesOut = true;
    // The purge takes a copy of the data folder first, dated by the fake clock: the copies
    // folder made, then the copy in it, then the purge.
    archive.clocked = true;
    archive.between = [](const Snapshot &before, const Snapshot &after) {
        const Snapshot copies = part(after, true);
        Snapshot folderAlone;
        folderAlone.insert(DataFiles::copiesFolder(), copies.value(DataFiles::copiesFolder()));
        return QList<Snapshot>{joined(before, folderAlone), joined(before, copies)};
    };
    Gesture backup{"backup of the data folder", threeLongAccounts,
                   [](FrmGene &gene, FakeServices &fakes) {
                       fakes.drives.folders.insert(QStringLiteral("B"),
                                                   volumeOf(gene.book().dir().root()));
                       gene.load();
                       gene.commands().run(QStringLiteral("MnuDisquette"));
                       gene.copy.setDrive(QStringLiteral("B"));
                   },
                   [](FrmGene &gene, FakeServices &, Book &) {
                       if (!gene.copy.backupCopy())
                           qFatal("backup: refused");
                   }};
    backup.copiesOut = true;
    // A statement's operations and its new labels and category: the sheet and both lists.
    Gesture import{
        "import of a statement",
        [](const QString &root) {
            accountsAndLists(root, {"A"}, {"Report"}, {"Divers"});
            writeLines(root, DataFiles::sheet("A"),
                       SheetBuilder().add("01/12/2026", "0", "1000", "Report", "E").lines);
            statementPath = QDir(root).filePath(QStringLiteral("releve.qif"));
            QFile statement(statementPath);
            if (!statement.open(QIODevice::WriteOnly) ||
                statement.write("!Type:Bank\r\nD03/12/2026\r\nT-45.10\r\nPCarrefour\r\n"
                                "LCourses\r\n^\r\nD15/12/2026\r\nT1500.00\r\nPSalaire\r\n"
                                "^\r\n") < 0)
                qFatal("import: cannot write the statement");
        },
        [](FrmGene &gene, FakeServices &fakes) {
            gene.load();
            gene.openAccount(QStringLiteral("A"));
            fakes.dialogs.files.append(statementPath);
            gene.commands().run(QStringLiteral("MnuImporter"));
            if (!gene.import.visible || !gene.import.canImport())
                qFatal("import: the statement was not read (%s)",
                       fakes.dialogs.last() ? qPrintable(fakes.dialogs.last()->text) : "no box");
        },
        [](FrmGene &gene, FakeServices &fakes, Book &) {
            answerYes(fakes, 1); // the new labels and category go to the lists
            if (!gene.import.importer())
                qFatal("import failed");
        }};
    // A line removed from the middle of a long sheet, and the save: every later line moves,
    // in a copy kept in a file of its own, which the save puts in the sheet file's place.
    Gesture longEdit{"removal in a long sheet",
                     [](const QString &root) {
                         accountsAndLists(root, {"A"}, {"Report", "Essai"}, {});
                         writeLines(root, DataFiles::sheet(QStringLiteral("A")), longSheet(40000));
                     },
                     [](FrmGene &gene, FakeServices &) {
                         gene.load();
                         gene.openAccount(QStringLiteral("A"));
                     },
                     [](FrmGene &, FakeServices &, Book &book) {
                         if (!book.removeOperation(10001) || !book.saveSheet())
                             qFatal("removal failed");
                     }};
    // A debit changed in the middle of a long sheet, and the save: every later balance is
    // rewritten, in the same copy in a file as the removal.
    Gesture longRewrite{"rewrite in a long sheet",
                        [](const QString &root) {
                            accountsAndLists(root, {"A"}, {"Report", "Essai"}, {});
                            writeLines(root, DataFiles::sheet(QStringLiteral("A")),
                                       longSheet(40000));
                        },
                        [](FrmGene &gene, FakeServices &) {
                            gene.load();
                            gene.openAccount(QStringLiteral("A"));
                        },
                        [](FrmGene &, FakeServices &, Book &book) {
                            LedgerLine fields = book.sheet().fields(10001);
                            fields.debit = QStringLiteral("99.99");
                            if (!book.replaceOperation(10001, fields) || !book.saveSheet())
                                qFatal("rewrite failed");
                        }};
    return {planned, consolidation, creation, undo,     dailyCopy,  restore,
            archive, backup,        import,   longEdit, longRewrite};
}

// The program over the folder, up to the gesture; `ready` is told just before it.
[[noreturn]] void child(const Gesture &gesture, const QString &root, int ready)
{
    Settings settings;
    Book book(AppDir(root), settings);
    FakeServices fakes;
    if (gesture.clocked)
        book.setClock(&fakes.clock);
    FrmGene gene(book, fakes.services());
    gesture.prepare(gene, fakes);
    const char go = 'g';
    if (::write(ready, &go, 1) != 1)
        _exit(3);
    gesture.run(gene, fakes, book);
    _exit(0);
}

// What a start does before anything else, then, for the planned gesture, its due check.
bool playBack = true;

void restart(const QString &root)
{
    if (playBack) {
        const FilePlan::Recovery recovery = FilePlan::recover(root);
        if (!recovery.error.isEmpty())
            qFatal("recovery: %s", qPrintable(recovery.error));
    }
    DataFolder::removeStaleTemporaries(root, QDateTime::currentDateTime().addSecs(1));
    KeptCopies::removePartial(root);
}

bool whole(const Gesture &gesture, const Snapshot &now, const Snapshot &before,
           const Snapshot &after)
{
    return now == before || now == after ||
           (gesture.between && gesture.between(before, after).contains(now));
}

// How the folders found after the kills stood: wholly before the gesture, wholly after it,
// in a whole state between, or half done.
struct Tally
{
    int wholeBefore = 0, wholeAfter = 0, wholeBetween = 0, broken = 0;

    // Counts one folder; false when it is half done.
    bool count(const Gesture &gesture, const Snapshot &now, const Snapshot &before,
               const Snapshot &after)
    {
        if (now == before)
            ++wholeBefore;
        else if (now == after)
            ++wholeAfter;
        else if (whole(gesture, now, before, after))
            ++wholeBetween;
        else {
            ++broken;
            return false;
        }
        return true;
    }
};

void nextDueCheck(const QString &root)
{
    Settings settings;
    Book book(AppDir(root), settings);
    FakeServices fakes;
    FrmGene gene(book, fakes.services());
    gene.load();
    answerYes(fakes, 2);
    gene.startTimerFired();
}

// Forks the child and kills it `delayUs` after its gesture began (never, when negative);
// returns how long the gesture ran when it was not killed.
qint64 trial(const Gesture &gesture, const QString &root, qint64 delayUs)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        qFatal("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        child(gesture, root, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char go = 0;
    if (::read(pipeFds[0], &go, 1) != 1)
        qFatal("the child did not reach its gesture");
    ::close(pipeFds[0]);
    QElapsedTimer timer;
    timer.start();
    if (delayUs >= 0) {
        ::usleep(useconds_t(delayUs));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const qint64 took = timer.nsecsElapsed() / 1000;
    if (delayUs < 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        qFatal("%s: the gesture failed without a kill", gesture.name);
    return took;
}

// Where the child of a rename trial waits: the parent attaches strace to it, then lets it go.
[[noreturn]] void tracedChild(const Gesture &gesture, const QString &root, int ready, int go)
{
    Settings settings;
    Book book(AppDir(root), settings);
    FakeServices fakes;
    if (gesture.clocked)
        book.setClock(&fakes.clock);
    FrmGene gene(book, fakes.services());
    gesture.prepare(gene, fakes);
    char byte = 'r';
    if (::write(ready, &byte, 1) != 1 || ::read(go, &byte, 1) != 1)
        _exit(3);
    gesture.run(gene, fakes, book);
    _exit(0);
}

bool isTraced(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed() != "0";
    return false;
}

// Runs the gesture with its `k`-th rename failed and the child killed there; false when the
// gesture has fewer renames than that and ran to its end.
bool killedAtRename(const Gesture &gesture, const QString &root, int k)
{
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0)
        qFatal("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        tracedChild(gesture, root, ready[1], go[0]);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    if (::read(ready[0], &byte, 1) != 1)
        qFatal("the child did not reach its gesture");
    const QByteArray rule =
        "inject=rename,renameat,renameat2:error=EIO:signal=SIGKILL:when=" + QByteArray::number(k);
    const QByteArray target = QByteArray::number(pid);
    const pid_t tracer = fork();
    if (tracer == 0) {
        ::execlp("strace", "strace", "-qq", "-f", "-o", "/dev/null", "-e",
                 "trace=rename,renameat,renameat2", "-e", rule.constData(), "-p",
                 target.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    QElapsedTimer waited;
    waited.start();
    while (!isTraced(pid)) {
        if (waited.elapsed() > 10000)
            qFatal("strace did not attach");
        ::usleep(1000);
    }
    if (::write(go[1], &byte, 1) != 1)
        qFatal("the child is gone");
    ::close(go[1]);
    ::close(ready[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::waitpid(tracer, nullptr, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return false;
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        qFatal("%s: the child ended otherwise than killed (status %d)", gesture.name, status);
    return true;
}

// The folder before and after the gesture, from a run that is not killed (the start itself may
// write, before the gesture: that is part of "before").
std::pair<Snapshot, Snapshot> statesAround(const Gesture &gesture, const QString &reference)
{
    gesture.layOut(reference);
    Settings settings;
    Book book{AppDir(reference), settings};
    FakeServices fakes;
    if (gesture.clocked)
        book.setClock(&fakes.clock);
    FrmGene gene(book, fakes.services());
    gesture.prepare(gene, fakes);
    const Snapshot before = snapshot(reference);
    gesture.run(gene, fakes, book);
    return {before, snapshot(reference)};
}

bool killAtEachRename(const Gesture &gesture)
{
    QTemporaryDir temp;
    const auto [before, after] = statesAround(gesture, temp.filePath(QStringLiteral("reference")));
    int renames = 0;
    Tally tally;
    for (int k = 1;; ++k) {
        const QString root = temp.filePath(QStringLiteral("rename%1").arg(k));
        gesture.layOut(root);
        if (!killedAtRename(gesture, root, k))
            break;
        ++renames;
        restart(root);
        const Snapshot now = snapshot(root);
        int copies = 0;
        if (gesture.copiesOut && !copiesWholeOrAbsent(root, before, &copies))
            ++tally.broken;
        if (!tally.count(gesture, now, before, after))
            std::printf("  killed at rename %d: neither before nor after\n", k);
        QDir(root).removeRecursively();
        QDir(volumeOf(root)).removeRecursively();
    }
    std::printf("%-32s killed at each of its %2d renames: %2d wholly before, %2d wholly after, "
                "%2d whole in between, %d half done\n",
                gesture.name, renames, tally.wholeBefore, tally.wholeAfter, tally.wholeBetween,
                tally.broken);
    std::fflush(stdout);
    return renames > 0 && tally.broken == 0;
}

bool runGesture(const Gesture &gesture, int trials)
{
    QTemporaryDir temp;
    const QString reference = temp.filePath(QStringLiteral("reference"));
    const auto [before, after] = statesAround(gesture, reference);
    if (before == after)
        qFatal("%s: the gesture changed nothing", gesture.name);
    Snapshot afterNextStart = after;
    if (gesture.plannedCheck) {
        nextDueCheck(reference);
        afterNextStart = snapshot(reference);
    }
    // The gesture's length, without a kill: the kills fall within it, and a little after.
    qint64 longest = 0;
    for (int i = 0; i < 3; ++i) {
        const QString root = temp.filePath(QStringLiteral("calibration%1").arg(i));
        gesture.layOut(root);
        longest = qMax(longest, trial(gesture, root, -1));
    }
    Tally tally;
    int twice = 0;
    int copiesSeen = 0, cutCopies = 0;
    for (int i = 0; i < trials; ++i) {
        const QString root = temp.filePath(QStringLiteral("trial%1").arg(i));
        gesture.layOut(root);
        const qint64 delay = QRandomGenerator::global()->bounded(longest + longest / 5 + 1);
        trial(gesture, root, delay);
        restart(root);
        const Snapshot now = snapshot(root);
        if (gesture.copiesOut && !copiesWholeOrAbsent(root, before, &copiesSeen))
            ++cutCopies;
        if (!tally.count(gesture, now, before, after))
            std::printf("  trial %d (killed after %lld us): neither before nor after\n", i,
                        static_cast<long long>(delay));
        if (gesture.plannedCheck && playBack && now != afterNextStart) {
            nextDueCheck(root);
            if (snapshot(root) != afterNextStart) {
                ++twice;
                std::printf("  trial %d: the next start did not end in one execution\n", i);
            }
        }
        QDir(root).removeRecursively();
        QDir(volumeOf(root)).removeRecursively();
    }
    std::printf("%-32s %4d trials, gesture %6lld us: %4d wholly before, %4d wholly after, "
                "%4d whole in between, %d half done, %d entered twice\n",
                gesture.name, trials, static_cast<long long>(longest), tally.wholeBefore,
                tally.wholeAfter, tally.wholeBetween, tally.broken, twice);
    if (gesture.copiesOut)
        std::printf("%-32s %4d copies found on the drive after the kills, %d of them cut\n", "",
                    copiesSeen, cutCopies);
    std::fflush(stdout);
    return tally.broken == 0 && twice == 0 && cutCopies == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--at-each-rename") {
        bool ok = true;
        for (const Gesture &gesture : gestures())
            ok = killAtEachRename(gesture) && ok;
        return ok ? 0 : 1;
    }
    const int trials = argc > 1 ? std::atoi(argv[1]) : 20;
    playBack = !(argc > 2 && QByteArray(argv[2]) == "--no-recovery");
    bool ok = true;
    for (const Gesture &gesture : gestures())
        ok = runGesture(gesture, trials) && ok;
    return ok || !playBack ? 0 : 1;
}
