#include "library/network/backgroundreads.h"

#include <condition_variable>
#include <thread>

#include <QCoreApplication>

#include "library/network/exchangestop.h"

namespace network {

// The threads of a pool and the tasks waiting for them. A thread is made whenever the tasks waiting
// outnumber the idle threads, up to the pool's size, so that a burst of tasks runs on as many
// threads at once, not on the one thread that happened to be idle; idle threads wait for the next
// task until the pool goes. A thread woken for a task counts as idle until it takes one, and that
// task still counts as waiting, so the two stay in step.
// Destroyed with the application object: it stops the exchanges of its threads, which ends those
// in flight at once however the server stalls them, lets the tasks queued run (a
// cancelled read's task finds nothing to do, and no exchange starts), then joins every thread.
class ReadPool::Workers final : public QObject
{
public:
    Workers(int threads, QObject *parent) : QObject(parent), m_size(threads) {}
    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    ~Workers() override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_exchanges.stop();
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    void start(std::function<void()> task)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
            if (static_cast<int>(m_tasks.size()) > m_idle &&
                static_cast<int>(m_threads.size()) < m_size)
                m_threads.emplace_back([this] { run(); });
        }
        m_wake.notify_one();
    }

    void waitForDone()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_tasks.empty() && m_busy == 0; });
    }

private:
    void run()
    {
        const ExchangeScope scope(m_exchanges);
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            --m_idle;
            if (m_tasks.empty())
                return;
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            ++m_busy;
            lock.unlock();
            task();
            lock.lock();
            --m_busy;
            if (m_tasks.empty() && m_busy == 0)
                m_done.notify_all();
        }
    }

    const int m_size;
    // The exchanges of the pool's threads, stopped when the pool goes.
    const ExchangeStop m_exchanges;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    int m_idle = 0;
    int m_busy = 0;
    bool m_stopping = false;
};

ReadPool::Workers *ReadPool::workers()
{
    if (m_workers == nullptr)
        m_workers = new Workers(m_threads, QCoreApplication::instance());
    return m_workers;
}

void ReadPool::start(std::function<void()> task)
{
    workers()->start(std::move(task));
}

void ReadPool::waitForDone()
{
    workers()->waitForDone();
}

} // namespace network
