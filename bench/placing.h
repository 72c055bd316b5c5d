#pragma once

// Where a benchmark's window and its trial helpers run: the processors this process may use, and
// each task of a process pinned to one of them. A helper inherits the window thread's processors
// when it is started, so it is pinned anew before each measure (a refused trial starts a new one).

#include <vector>

#include <sched.h>
#include <unistd.h>

#include <QDir>
#include <QString>

#include "tests/support/childprocesses.h"

namespace bench {

inline std::vector<int> allowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    return processors;
}

// Every task of the process on the processors given.
inline void placeProcess(pid_t process, const std::vector<int> &cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus)
        CPU_SET(cpu, &set);
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(process));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(pid_t(task.toInt()), sizeof set, &set);
}

inline void pinProcess(pid_t process, int cpu)
{
    placeProcess(process, {cpu});
}

// The window on one processor, its helpers on another (or the same).
inline void pin(int window, int helper)
{
    pinProcess(getpid(), window);
    for (const qint64 process : testsupport::childProcesses())
        pinProcess(pid_t(process), helper);
}

// The window and its helpers back on every processor given.
inline void unpin(const std::vector<int> &processors)
{
    for (const qint64 process : testsupport::childProcesses())
        placeProcess(pid_t(process), processors);
    placeProcess(getpid(), processors);
}

} // namespace bench
