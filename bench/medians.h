#pragma once

// What the benchmarks share: the median of a run's figures (pairs of runs are compared by the
// median of their ratios, so that one slow run does not decide), the time since a start, and the
// alternated pairs of a subject and its yardstick.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The median of the figures; 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds from the start to now.
inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The medians of a run of alternated pairs, in seconds, and the median of the pairs' ratios.
struct PairedFigures
{
    double subject = 0;
    double yardstick = 0;
    double ratio = 0;
};

// Times the subject and then the yardstick (each returns its own seconds), pairs times, and
// prints each pair as "<what>, pair N: <subject> x ms, <yardstick> y ms, ratio r".
template <class Subject, class Yardstick>
PairedFigures alternatedPairs(int pairs, const std::string &what, const char *subjectName,
                              const char *yardstickName, Subject subject, Yardstick yardstick)
{
    std::vector<double> subjectTimes;
    std::vector<double> yardstickTimes;
    std::vector<double> ratios;
    for (int pair = 1; pair <= pairs; ++pair) {
        const double measured = subject();
        const double compared = yardstick();
        subjectTimes.push_back(measured);
        yardstickTimes.push_back(compared);
        ratios.push_back(measured / compared);
        std::printf("%s, pair %d: %s %.1f ms, %s %.1f ms, ratio %.2f\n", what.c_str(), pair,
                    subjectName, measured * 1e3, yardstickName, compared * 1e3, measured / compared);
        std::fflush(stdout);
    }
    return {median(subjectTimes), median(yardstickTimes), median(ratios)};
}

} // namespace bench
