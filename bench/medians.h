#pragma once

// What the benchmarks share: the median of a run's figures (pairs of runs are compared by the
// median of their ratios, so that one slow run does not decide) and the time since a start.

#include <algorithm>
#include <chrono>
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

} // namespace bench
