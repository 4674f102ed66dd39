#pragma once

// The steps of the start-up timed for the start-up benchmark, which launches the program with
// TIRELYX_START_TRACE set to the CLOCK_MONOTONIC time (in nanoseconds) it started it at: each
// step is then written to the standard error as "start-trace STEP MS KIB", in milliseconds since
// that time with the peak resident memory so far, and TIRELYX_START_EXIT=STEP (or STEP+MS) ends the
// program at that step (or so many milliseconds after it). Without them nothing is written and
// nothing changes. Header only, so that the benchmark's bare Qt program (the floor) times itself
// the same way.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace StartTrace {

inline const char *origin()
{
    static const char *value = std::getenv("TIRELYX_START_TRACE");
    return value && *value ? value : nullptr;
}

inline double elapsedMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    return double(ns - std::atoll(origin())) / 1e6;
}

// The most memory the process has held so far, in KiB (VmHWM).
inline long peakKiB()
{
    long kib = 0;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
                break;
        }
        std::fclose(status);
    }
    return kib;
}

// Writes the step, its time and the peak memory so far; ends the program there when asked.
inline void mark(const char *step)
{
    if (!origin())
        return;
    std::fprintf(stderr, "start-trace %s %.2f %ld\n", step, elapsedMs(), peakKiB());
    std::fflush(stderr);
    const char *exitAt = std::getenv("TIRELYX_START_EXIT");
    if (!exitAt)
        return;
    const char *plus = std::strchr(exitAt, '+');
    const size_t length = plus ? size_t(plus - exitAt) : std::strlen(exitAt);
    if (std::strlen(step) != length || std::strncmp(step, exitAt, length) != 0)
        return;
    // The event loop ends as it would at a quit: nothing is left behind in the data folder.
    QTimer::singleShot(plus ? std::atoi(plus + 1) : 0, qApp, [] {
        std::fprintf(stderr, "start-trace exit %.2f %ld\n", elapsedMs(), peakKiB());
        std::fflush(stderr);
        QCoreApplication::exit(0);
    });
}

// Marks `step` at the first paint of `widget` (once).
inline void markFirstPaint(QWidget *widget, const char *step)
{
    if (!origin())
        return;
    struct Watch : QObject
    {
        const char *step;
        explicit Watch(QObject *parent, const char *s) : QObject(parent), step(s) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                mark(step);
                deleteLater();
            }
            return false;
        }
    };
    widget->installEventFilter(new Watch(widget, step));
}

} // namespace StartTrace
