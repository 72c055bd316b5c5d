/*
 * Reads the first two numbers of a process's schedstat file and gives nothing unless both are
 * there and neither is negative.
 */
#include "library/gui/textpanes/processtimes.h"

#include <cstdio>
#include <cinttypes>

std::optional<ProcessTimes> ProcessTimes::of(qint64 processId)
{
    // Zero and negative ids name no single process, so no path is built for them.
    if (processId <= 0)
        return std::nullopt;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/schedstat", static_cast<long long>(processId));
    std::FILE *file = std::fopen(path, "r");
    if (file == nullptr)
        return std::nullopt;
    long long ran = 0;
    long long waited = 0;
    const int read = std::fscanf(file, "%lld %lld", &ran, &waited);
    std::fclose(file);
    if (read != 2 || ran < 0 || waited < 0)
        return std::nullopt;
    return ProcessTimes{ran, waited};
}
