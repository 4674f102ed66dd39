// The start-up as a user waits for it, each run a fresh process on a real display (run it
// under Xvfb): the floor (floor_window, a bare Qt Widgets program mapping one window), the
// same floor showing one line of text, and the program on a sample folder, in turn, each
// timing its own steps from the moment this launcher started it (StartTrace). Prints the
// median of every step of the program, then each target beside its baseline of the same run,
// with its verdict; exits 1 when one is missed.
//
//   tirelyx-bench-startup PROGRAM FLOOR [lines ...]     (default 1000 and 100000 lines)

#include "Median.h"
#include "SampleSheet.h"

#include "core/AppDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace {

constexpr int Runs = 7;

struct Run
{
    std::map<std::string, double> steps; // ms since the launch
    std::map<std::string, double> peaks; // MiB held at most by then
    double peakMiB = 0;                  // the process's largest resident set, at its last step
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Starts the command with the trace asked for, reads its steps from its standard error, and
// reaps it; a run that does not end within 30 s is killed and fails the benchmark.
Run launch(const std::vector<std::string> &command, const std::string &exitAt)
{
    int err[2];
    if (pipe(err) != 0)
        qFatal("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawn_file_actions_addclose(&actions, err[1]);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "TIRELYX_START_", 14) != 0)
            env.emplace_back(*e);
    }
    env.push_back("TIRELYX_START_EXIT=" + exitAt);
    const size_t traceAt = env.size();
    env.emplace_back();
    std::vector<char *> argv, envp;
    for (const std::string &a : command)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    env[traceAt] = "TIRELYX_START_TRACE=" + std::to_string(monotonicNs());
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        qFatal("cannot start %s", argv[0]);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    std::string text;
    const long long deadline = monotonicNs() + 30000000000LL;
    for (;;) {
        pollfd p{err[0], POLLIN, 0};
        const int left = int((deadline - monotonicNs()) / 1000000);
        if (left <= 0 || poll(&p, 1, left) <= 0) {
            kill(pid, SIGKILL);
            qFatal("%s did not end within 30 s:\n%s", argv[0], text.c_str());
        }
        char buf[4096];
        const ssize_t n = read(err[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, size_t(n));
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s failed:\n%s", argv[0], text.c_str());
    Run run;
    size_t at = 0;
    while ((at = text.find("start-trace ", at)) != std::string::npos) {
        char step[64];
        double ms = 0;
        long kib = 0;
        if (std::sscanf(text.c_str() + at, "start-trace %63s %lf %ld", step, &ms, &kib) == 3) {
            run.steps[step] = ms;
            run.peaks[step] = double(kib) / 1024.0;
            // The peak so far only grows: the last step's is the run's. Not the child's
            // ru_maxrss: posix_spawn starts it in this process's memory, and Linux carries
            // that memory's peak (this launcher's, with its sample sheet) across the exec.
            run.peakMiB = std::max(run.peakMiB, run.peaks[step]);
        }
        at += 12;
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double step(const Run &run, const char *name)
{
    const auto it = run.steps.find(name);
    if (it == run.steps.end())
        qFatal("no step %s in a run", name);
    return it->second;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM FLOOR [lines ...]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const std::string floor = argv[2];
    std::vector<long long> sizes;
    for (int i = 3; i < argc; ++i)
        sizes.push_back(std::atoll(argv[i]));
    if (sizes.empty())
        sizes = {1000, 100000};

    bool ok = true;
    for (long long n : sizes) {
        QTemporaryDir temp;
        QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
        if (!SampleSheet::layOut(AppDir(temp.path()), QStringLiteral("Courant"),
                                 SampleSheet::inDateOrder(n)))
            qFatal("cannot lay out the sample folder");
        const std::string dir = QDir(temp.path()).absolutePath().toStdString();
        std::vector<Run> floors, textFloors, ours;
        // One warm-up of each first, then the three in turn.
        for (int r = 0; r <= Runs; ++r) {
            Run f = launch({floor}, "shown");
            Run t = launch({floor, "--text"}, "shown");
            // Half a second after the due check: the start-up's memory has all been asked for.
            Run o = launch({program, "--appdir", dir}, "due-check+500");
            if (r > 0) {
                floors.push_back(f);
                textFloors.push_back(t);
                ours.push_back(o);
            }
        }
        std::printf("\nstart-up, %lld lines, medians of %d runs (ms since the process was "
                    "started)\n",
                    n, Runs);
        std::printf("  %-12s %8s  %8s  %8s\n", "step", "ms", "+ms", "peak MiB");
        auto split = [](const std::vector<Run> &runs, const char *name, double &before) {
            std::vector<double> v, p;
            for (const Run &o : runs) {
                v.push_back(step(o, name));
                p.push_back(o.peaks.at(name));
            }
            const double m = median(v);
            std::printf("  %-12s %8.2f  %+8.2f  %8.1f\n", name, m, m - before, median(p));
            before = m;
        };
        double before = 0;
        std::printf("  the floor:\n");
        for (const char *s : {"main", "platform", "shown"})
            split(floors, s, before);
        before = 0;
        std::printf("  the floor with one line of text:\n");
        for (const char *s : {"main", "platform", "shown"})
            split(textFloors, s, before);
        before = 0;
        // The program's steps in the order it took them: some come where their first use
        // falls (the sound module at the first cue), and a step a build lacks is left out.
        std::vector<std::pair<double, std::string>> steps;
        for (const auto &first : ours.front().steps) {
            const std::string &name = first.first; // a name, not a binding: lambdas take it
            if (std::all_of(ours.begin(), ours.end(),
                            [&](const Run &o) { return o.steps.count(name) != 0; })) {
                std::vector<double> v;
                for (const Run &o : ours)
                    v.push_back(o.steps.at(name));
                steps.emplace_back(median(v), name);
            }
        }
        std::sort(steps.begin(), steps.end());
        std::printf("  the program:\n");
        for (const auto &[ms, name] : steps)
            split(ours, name.c_str(), before);

        std::vector<double> about, floorShown, textShown, data, allowed, memory;
        for (size_t r = 0; r < ours.size(); ++r) {
            const Run &o = ours[r];
            about.push_back(step(o, "about-shown"));
            floorShown.push_back(step(floors[r], "shown"));
            textShown.push_back(step(textFloors[r], "shown"));
            // The data on screen less the about window's wait (from its timer's start, just
            // before the settings step, to its end).
            const double wait = step(o, "wait-over") - step(o, "settings");
            data.push_back(step(o, "data-shown") - wait);
            const double open = step(o, "loaded") - step(o, "wait-over");
            allowed.push_back(step(floors[r], "shown") + 2 * open);
            memory.push_back(o.peakMiB);
        }
        reportHeading();
        ok &= reportAgainst("about window mapped", n, median(about), median(floorShown), 1.2);
        // The bare floor paints no text: beside the floor that shows one line, which pays the
        // font database and one font as any window with text does.
        ok &= reportAgainst("about / text floor", n, median(about), median(textShown), 1.2);
        // The target is the 100,000-line sheet's: a smaller one's open is too short for twice
        // it to leave room for anything, and is shown beside it for the record.
        if (n == 100000)
            ok &= reportAgainst("data shown less wait", n, median(data), median(allowed), 1.0);
        else
            reportBeside("data shown less wait", n, median(data), median(allowed));
        ok &= reportAgainst("peak resident memory", n, median(memory), 50, 1.0, "MiB");
    }
    return ok ? 0 : 1;
}
