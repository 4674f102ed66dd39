#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The median time of `runs` runs, in milliseconds; `prepare` runs before each, untimed.
inline double medianMs(int runs, const std::function<void()> &prepare,
                       const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median times of two cases run in turn, `runs` times each, so that a change in the load
// of the machine weighs on both alike: a case and the baseline it is set against.
struct PairedMedians
{
    double first;
    double second;
};
inline PairedMedians pairedMedianMs(int runs, const std::function<void()> &prepareFirst,
                                    const std::function<void()> &runFirst,
                                    const std::function<void()> &prepareSecond,
                                    const std::function<void()> &runSecond)
{
    std::vector<double> first, second;
    for (int i = 0; i < runs; ++i) {
        first.push_back(medianMs(1, prepareFirst, runFirst));
        second.push_back(medianMs(1, prepareSecond, runSecond));
    }
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    return {first[first.size() / 2], second[second.size() / 2]};
}

// One figure beside the baseline measured in the same run, with its target stated as a ratio
// to it and the verdict: "name lines ours baseline ratio <= limit met". Returns whether the
// target is met. A figure whose target is a bound of its own (a memory limit) passes the bound
// as `baseline` and 1 as `limit`.
inline bool reportAgainst(const char *name, long long lines, double ours, double baseline,
                          double limit, const char *unit = "ms")
{
    const double ratio = baseline > 0 ? ours / baseline : 0;
    const bool met = baseline > 0 && ratio <= limit;
    std::printf("%-22s %8lld %10.2f %10.2f %s %6.2fx <= %.2fx  %s\n", name, lines, ours, baseline,
                unit, ratio, limit, met ? "met" : "NOT met");
    std::fflush(stdout);
    return met;
}

// The column captions of reportAgainst's lines.
inline void reportHeading()
{
    std::printf("%-22s %8s %10s %10s %s %7s %8s  %s\n", "name", "lines", "ours", "baseline", "  ",
                "ratio", "target", "verdict");
}

// A figure with no target of its own, beside its baseline for the record (none when
// `baseline` is 0: a figure that is itself the scale of the others).
inline void reportBeside(const char *name, long long lines, double ours, double baseline,
                         const char *unit = "ms")
{
    if (baseline <= 0) {
        std::printf("%-22s %8lld %10.2f %10s %s %7s  (no target)\n", name, lines, ours, "-", unit,
                    "-");
        std::fflush(stdout);
        return;
    }
    std::printf("%-22s %8lld %10.2f %10.2f %s %6.2fx  (no target)\n", name, lines, ours, baseline,
                unit, baseline > 0 ? ours / baseline : 0);
    std::fflush(stdout);
}
