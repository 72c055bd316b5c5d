#pragma once

// What the benchmarks share: the median of a run's figures (pairs of runs are compared by the
// median of their ratios, so that one slow run does not decide), the time since a start, the
// alternated pairs of a subject and its yardstick, the pairs and sizes of a run from its command
// line, the parts of it an environment variable chooses, and the medians of each size printed
// with the growth from the first size to the last.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// The medians of the subject's and the yardstick's times of one run, taken in pairs, and the
// median of the pairs' ratios.
inline PairedFigures pairedFigures(const std::vector<double> &subject,
                                   const std::vector<double> &yardstick)
{
    std::vector<double> ratios;
    for (std::size_t index = 0; index < subject.size() && index < yardstick.size(); ++index)
        ratios.push_back(subject[index] / yardstick[index]);
    return {median(subject), median(yardstick), median(ratios)};
}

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

// The pairs and the sizes a benchmark is run with: "[pairs] [sizes...]" on its command line, each
// at least 1; the defaults where none are given.
struct Run
{
    int pairs;
    std::vector<int> sizes;
};

inline Run runArguments(int argc, char **argv, Run defaults)
{
    Run run = defaults;
    if (argc >= 2)
        run.pairs = std::max(1, std::atoi(argv[1]));
    if (argc >= 3) {
        run.sizes.clear();
        for (int index = 2; index < argc; ++index)
            run.sizes.push_back(std::max(1, std::atoi(argv[index])));
    }
    return run;
}

// Whether the part of a run named so is chosen by the environment variable: every part where it
// is not set, else the parts it names, separated by ";".
inline bool chosenBy(const char *variable, const std::string &name)
{
    const char *names = std::getenv(variable);
    if (names == nullptr)
        return true;
    const std::string list = std::string(";") + names + ";";
    return list.find(";" + name + ";") != std::string::npos;
}

// Prints the medians of each size ("<what>, <size> <unit>: median <subject> x ms, <yardstick>
// y ms, ratio r") and the growth of each side's median time from the first size to the last.
inline void printBySize(const std::string &what, const char *unit, const char *subjectName,
                        const char *yardstickName, const std::vector<int> &sizes,
                        const std::vector<PairedFigures> &figures)
{
    for (std::size_t index = 0; index < sizes.size() && index < figures.size(); ++index)
        std::printf("%s, %d %s: median %s %.1f ms, %s %.1f ms, ratio %.2f\n", what.c_str(),
                    sizes[index], unit, subjectName, figures[index].subject * 1e3, yardstickName,
                    figures[index].yardstick * 1e3, figures[index].ratio);
    if (sizes.size() >= 2 && figures.size() == sizes.size())
        std::printf("%s, growth from %d to %d %s (%.1fx the rows): %s %.1fx, %s %.1fx\n",
                    what.c_str(), sizes.front(), sizes.back(), unit,
                    static_cast<double>(sizes.back()) / sizes.front(), subjectName,
                    figures.back().subject / figures.front().subject, yardstickName,
                    figures.back().yardstick / figures.front().yardstick);
    std::fflush(stdout);
}

} // namespace bench
