#pragma once

namespace network {

// Releases the calling thread's OpenSSL state (its error queue and random generators) when the
// scope ends. A task that runs exchanges on a Qt thread or in Qt's thread pool declares one first
// in its body, so that the state goes before the thread is reported finished: Qt's threads wake
// their waiters before the thread-local destructors run, and a program that ends right after
// would otherwise reach OpenSSL's own clean-up first and leave that thread's state behind. (A
// std::thread or std::async worker needs none: joining it waits for those destructors.)
class WorkerThreadScope final
{
public:
    WorkerThreadScope() = default;
    ~WorkerThreadScope();

    WorkerThreadScope(const WorkerThreadScope &) = delete;
    WorkerThreadScope &operator=(const WorkerThreadScope &) = delete;
};

} // namespace network
