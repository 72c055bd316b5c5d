// The read pool and the background reads over it: a burst of tasks runs on up to the pool's size
// of threads at once, whatever threads are idle when it comes (seen at a gate inside the pool and
// at the loopback test server, which holds the replies of the reads it was sent); tasks start in
// the order they were started; a cancelled read and a reader that went deliver nothing.

#include "library/network/backgroundreads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include <QJsonObject>
#include <QObject>

#include <gtest/gtest.h>

#include "library/common/opcode.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/subfolderreads.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using network::BackgroundReads;
using network::ReadPool;
using testsupport::subfolderName;
using testsupport::SubfolderRead;

// The longest a test waits at a gate for tasks that must come; they come at once when they come.
constexpr std::chrono::milliseconds arrivalLimit(testsupport::defaultWaitMs);

// The threads of the process. A thread exists once the call that made it returned, whenever it
// comes to run.
long processThreads()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// A gate that the pool's tasks wait at until it opens: it counts the tasks inside at once, and
// the most that ever were.
class Gate final
{
public:
    Gate() = default;
    Gate(const Gate &) = delete;
    Gate &operator=(const Gate &) = delete;

    // Runs on a task's thread: waits there until the gate opens.
    void pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_inside;
        m_peak = std::max(m_peak, m_inside);
        m_arrived.notify_all();
        m_opened.wait(lock, [this] { return m_open; });
        --m_inside;
    }

    void open()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

    // Waits until so many tasks are inside at once or the limit passed; how many are inside.
    int inside(int count, std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_arrived.wait_for(lock, limit, [this, count] { return m_inside >= count; });
        return m_inside;
    }

    int peak()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_peak;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::condition_variable m_opened;
    int m_inside = 0;
    int m_peak = 0;
    bool m_open = false;
};

// Leaves the pool with so many idle threads: as many tasks held at once, then let go.
void leaveIdle(ReadPool &pool, int threads)
{
    Gate warmUp;
    for (int task = 0; task < threads; ++task)
        pool.start([&warmUp] { warmUp.pass(); });
    EXPECT_EQ(warmUp.inside(threads, arrivalLimit), threads) << "the warm-up tasks did not all run";
    warmUp.open();
    pool.waitForDone();
}

TEST(ReadPool, BurstRunsOnUpToThePoolsSizeOfThreadsAtOnce)
{
    const struct
    {
        const char *what;
        int size;
        int idle; // threads left idle before the burst
        int burst;
        int atOnce;
    } rows[] = {
        {"a new pool", 4, 0, 6, 4},
        {"one idle thread, as after a first listing", 4, 1, 6, 4},
        {"three idle threads", 4, 3, 8, 4},
        {"every thread idle", 4, 4, 8, 4},
        {"a burst smaller than the pool", 4, 1, 3, 3},
        {"a pool of one thread", 1, 1, 3, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ReadPool pool(row.size);
        leaveIdle(pool, row.idle);
        Gate gate;
        const long threadsBefore = processThreads();
        for (int task = 0; task < row.burst; ++task)
            pool.start([&gate] { gate.pass(); });
        // A thread made for a task beyond the pool's size exists now, even if it has not run yet.
        EXPECT_LE(processThreads() - threadsBefore, row.size - row.idle)
            << "threads made for the burst";
        EXPECT_EQ(gate.inside(row.atOnce, arrivalLimit), row.atOnce) << "tasks running at once";
        gate.open();
        pool.waitForDone();
        EXPECT_LE(gate.peak(), row.atOnce) << "more tasks ran at once than the pool has threads";
    }
}

TEST(ReadPool, TasksStartInTheOrderTheyWereStarted)
{
    ReadPool pool(1);
    leaveIdle(pool, 1);
    // The first task holds the thread until every other task waits behind it.
    Gate gate;
    std::mutex mutex;
    std::vector<int> order;
    constexpr int tasks = 12;
    for (int task = 0; task < tasks; ++task)
        pool.start([&, task] {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                order.push_back(task);
            }
            if (task == 0)
                gate.pass();
        });
    ASSERT_EQ(gate.inside(1, arrivalLimit), 1);
    gate.open();
    pool.waitForDone();
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(order, expected);
}

// Reads of numbers through a pool of one thread, each answered ten times the number; the read of
// 1 waits at the gate. The reads worked on and the answers taken are kept.
class HeldReads final
{
public:
    using Reads = BackgroundReads<int, int>;

    HeldReads() = default;
    HeldReads(const HeldReads &) = delete;
    HeldReads &operator=(const HeldReads &) = delete;

    std::unique_ptr<Reads> makeReads()
    {
        return std::make_unique<Reads>(
            &m_receiver, pool, 1,
            [this](const int &read) {
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    m_worked.push_back(read);
                }
                if (read == 1)
                    gate.pass();
                return read * 10;
            },
            [this](std::vector<int> &answers) {
                taken.insert(taken.end(), answers.begin(), answers.end());
            });
    }

    // The reads worked on so far.
    std::vector<int> worked()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_worked;
    }

    ReadPool pool{1};
    Gate gate;
    // The answers handed over, on this thread.
    std::vector<int> taken;

private:
    QObject m_receiver;
    std::mutex m_mutex;
    std::vector<int> m_worked;
};

TEST(BackgroundReads, CancelledReadsDeliverNothing)
{
    HeldReads held;
    const std::unique_ptr<HeldReads::Reads> reads = held.makeReads();
    reads->read({1, 2, 3});
    ASSERT_EQ(held.gate.inside(1, arrivalLimit), 1);
    // 1 is in flight, 2 and 3 wait; a read asked for after the cancel counts.
    reads->cancel();
    reads->read({4});
    held.gate.open();
    ASSERT_TRUE(testsupport::waitUntil("the read asked for after the cancel",
                                       [&held] { return !held.taken.empty(); }));
    // Every answer of the reads run so far is handed over once what they posted has run.
    held.pool.waitForDone();
    testsupport::runPostedEvents();
    EXPECT_EQ(held.taken, std::vector<int>{40});
    EXPECT_EQ(held.worked(), (std::vector<int>{1, 4}));
}

TEST(BackgroundReads, AReaderThatWentTakesNoAnswer)
{
    const struct
    {
        const char *what;
        bool answeredFirst; // the answer waits to be handed over when the reader goes
    } rows[] = {{"the read in flight", false}, {"the answer on its way to the receiver", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        HeldReads held;
        std::unique_ptr<HeldReads::Reads> reads = held.makeReads();
        reads->read({1});
        ASSERT_EQ(held.gate.inside(1, arrivalLimit), 1);
        if (row.answeredFirst) {
            held.gate.open();
            held.pool.waitForDone();
        }
        reads.reset();
        held.gate.open();
        held.pool.waitForDone();
        testsupport::runPostedEvents();
        EXPECT_TRUE(held.taken.empty());
        EXPECT_EQ(held.worked(), std::vector<int>{1});
    }
}

class BackgroundReadsServerTest : public testsupport::SignedInSuite
{
protected:
    static constexpr int burst = 8;

    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "", QJsonObject{}}});
        testsupport::seedSubfolders(*peer, burst + 1);
    }
};

TEST_F(BackgroundReadsServerTest, BurstAfterAFirstReadGoesToTheServerAtOnce)
{
    constexpr int threads = 4;
    QObject receiver;
    ReadPool pool(threads);
    std::vector<SubfolderRead> answers;
    BackgroundReads<int, SubfolderRead> reads(&receiver, pool, threads, testsupport::readSubfolder,
                                              [&answers](std::vector<SubfolderRead> &taken) {
                                                  answers.insert(answers.end(), taken.begin(),
                                                                 taken.end());
                                              });

    // A first read leaves a thread of the pool idle.
    reads.read({burst + 1});
    ASSERT_TRUE(testsupport::waitUntil("the first read", [&answers] { return !answers.empty(); }));
    pool.waitForDone();
    ASSERT_EQ(answers.front().name, subfolderName(burst + 1));
    answers.clear();

    peer->setBehaviour(testsupport::PeerBehaviour().hold().major(common::opcode::SelectFolder));
    std::vector<int> burstReads;
    for (int parent = 1; parent <= burst; ++parent)
        burstReads.push_back(parent);
    reads.read(burstReads);
    testsupport::comesWithin([] { return peer->heldReplies() >= threads; },
                             testsupport::defaultWaitMs, 20);
    EXPECT_EQ(peer->heldReplies(), threads) << "reads held at the server at once";
    testsupport::comesWithin([] { return peer->heldReplies() > threads; });
    EXPECT_LE(peer->heldReplies(), threads) << "more reads in flight than asked for";
    peer->resetBehaviour();
    peer->releaseHeld();

    ASSERT_TRUE(testsupport::waitUntil("every read of the burst answered", [&answers] {
        return answers.size() >= std::size_t{burst};
    }));
    std::vector<int> answered;
    for (const SubfolderRead &answer : answers) {
        EXPECT_EQ(answer.name, subfolderName(answer.parent));
        answered.push_back(answer.parent);
    }
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, burstReads);
    pool.waitForDone();
}

} // namespace
