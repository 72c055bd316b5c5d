#pragma once

#include <optional>

#include <QtGlobal>

// What the kernel counts of a running process's main thread, from the start of the process: the
// processor time it ran, and the time it waited, ready to run, for a processor (Linux's
// /proc/<pid>/schedstat). Nothing where the kernel does not count it or the process is gone.
struct ProcessTimes
{
    qint64 ranNs = 0;
    qint64 waitedNs = 0;

    static std::optional<ProcessTimes> of(qint64 processId);
};
