#pragma once

#include <QElapsedTimer>

#include <algorithm>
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
