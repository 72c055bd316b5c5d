#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>


namespace network {

// A pool of worker threads for server reads, made on first use (on the GUI thread) and owned by
// the application object. When it goes, the reads in flight end at once in whatever phase they
// are (see ExchangeStop), none starts any more, and the threads are joined: the program ends at
// once however the server stalls.
// Joined, not only finished: a thread's thread-local state (what OpenSSL and ACE keep per thread,
// ACE's log object among it, made when ACE logs a failed exchange) is released by the thread's own
// clean-up after its last task, and a program that ended before that ran would leave it behind.
class ReadPool final
{
public:
    explicit ReadPool(int threads) : m_threads(threads) {}
    ReadPool(const ReadPool &) = delete;
    ReadPool &operator=(const ReadPool &) = delete;

    // Runs the task on one of the pool's threads, in the order the tasks were started; the tasks
    // waiting run at once on as many threads, up to the pool's size.
    void start(std::function<void()> task);
    // Waits until the pool runs no task (for tests and benchmarks).
    void waitForDone();

private:
    class Workers;
    Workers *workers();

    int m_threads;
    QPointer<Workers> m_workers;
};

// Runs server reads off the GUI thread for an object that lives there (the receiver), so that a
// window keeps answering while they run. The reads asked for wait in one queue that at most
// maxInFlight workers of a pool work through, so that any number of reads costs the pool a few
// tasks, not one a read. Each read is turned into an answer on a worker by the work function;
// the answers are gathered and handed over on the receiver's thread in batches, through the take
// function, in the order they came.
//
// cancel() makes the reads asked for so far deliver nothing: those not started do not run at
// all, those in flight finish unheard. Destroying the reader (as its receiver goes) cancels;
// nothing waits for the reads in flight, and none of them reaches a receiver that is gone.
//
//     BackgroundReads<Read, Answer> reads(this, pool, 4,
//         [](const Read &read) { return ...one exchange...; },
//         [this](std::vector<Answer> &answers) { ...fill the rows... });
template <class Read, class Answer>
class BackgroundReads final
{
public:
    // Runs on a worker thread: it must touch nothing of the receiver.
    using Work = std::function<Answer(const Read &)>;
    // Runs on the receiver's thread, while the receiver exists.
    using Take = std::function<void(std::vector<Answer> &answers)>;

    BackgroundReads(QObject *receiver, ReadPool &pool, int maxInFlight, Work work, Take take)
        : m_pool(pool), m_mailbox(std::make_shared<Mailbox>())
    {
        m_mailbox->receiver = receiver;
        m_mailbox->maxInFlight = maxInFlight;
        m_mailbox->work = std::move(work);
        m_mailbox->take = std::move(take);
    }
    ~BackgroundReads()
    {
        const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        m_mailbox->receiver = nullptr;
        m_mailbox->queue.clear();
        m_mailbox->answers.clear();
    }
    BackgroundReads(const BackgroundReads &) = delete;
    BackgroundReads &operator=(const BackgroundReads &) = delete;

    // Queues these reads after those already queued.
    void read(const std::vector<Read> &reads)
    {
        if (reads.empty())
            return;
        int started = 0;
        {
            const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
            m_mailbox->queue.insert(m_mailbox->queue.end(), reads.begin(), reads.end());
            started = std::min<int>(m_mailbox->maxInFlight - m_mailbox->workers,
                                    static_cast<int>(m_mailbox->queue.size()));
            m_mailbox->workers += std::max(started, 0);
        }
        for (int worker = 0; worker < started; ++worker)
            m_pool.start([mailbox = m_mailbox] { work(mailbox); });
    }

    void cancel()
    {
        const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        ++m_mailbox->generation;
        m_mailbox->queue.clear();
        m_mailbox->answers.clear();
    }

private:
    // What the reader and its workers share, under one lock: the reads not yet started, the
    // workers at them, the answers not yet handed over, the receiver they go to (null once it is
    // gone) and the generation of reads that still count. A worker keeps an answer while it
    // holds the lock, so the receiver cannot go in between. work and take are set before the
    // first read and never changed.
    struct Mailbox
    {
        std::mutex mutex;
        QObject *receiver = nullptr;
        int maxInFlight = 1;
        Work work;
        Take take;
        unsigned long long generation = 0;
        std::deque<Read> queue;
        int workers = 0;
        std::vector<Answer> answers;
        // A handing over of the answers is on its way to the receiver's thread.
        bool delivering = false;
    };

    // Works through the queue until it is empty or cancelled.
    static void work(const std::shared_ptr<Mailbox> &mailbox)
    {
        for (;;) {
            std::optional<Read> next;
            unsigned long long generation = 0;
            {
                const std::lock_guard<std::mutex> lock(mailbox->mutex);
                if (mailbox->queue.empty()) {
                    --mailbox->workers;
                    return;
                }
                next.emplace(std::move(mailbox->queue.front()));
                mailbox->queue.pop_front();
                generation = mailbox->generation;
            }
            Answer answer = mailbox->work(*next);
            const std::lock_guard<std::mutex> lock(mailbox->mutex);
            if (mailbox->receiver == nullptr || mailbox->generation != generation)
                continue;
            mailbox->answers.push_back(std::move(answer));
            if (mailbox->delivering)
                continue;
            mailbox->delivering = true;
            QMetaObject::invokeMethod(
                mailbox->receiver, [mailbox] { deliver(mailbox); }, Qt::QueuedConnection);
        }
    }

    // Hands the answers gathered so far over, on the receiver's thread.
    static void deliver(const std::shared_ptr<Mailbox> &mailbox)
    {
        std::vector<Answer> answers;
        bool present = false;
        {
            const std::lock_guard<std::mutex> lock(mailbox->mutex);
            mailbox->delivering = false;
            answers.swap(mailbox->answers);
            present = mailbox->receiver != nullptr;
        }
        // Runs on the receiver's thread, so the receiver cannot go meanwhile.
        if (present && !answers.empty())
            mailbox->take(answers);
    }

    ReadPool &m_pool;
    std::shared_ptr<Mailbox> m_mailbox;
};

} // namespace network
