#pragma once

namespace network {

// Releases the calling thread's OpenSSL state (its error queue and random generators) when the
// scope ends. A worker thread that runs exchanges declares one first in its body, so that the
// state goes before the thread is reported finished: Qt's threads (and so its thread pool) wake
// their waiters before the thread-local destructors run, and a program that ends right after
// would otherwise reach OpenSSL's own clean-up first and leave that thread's state behind.
class WorkerThreadScope final
{
public:
    WorkerThreadScope() = default;
    ~WorkerThreadScope();

    WorkerThreadScope(const WorkerThreadScope &) = delete;
    WorkerThreadScope &operator=(const WorkerThreadScope &) = delete;
};

} // namespace network
