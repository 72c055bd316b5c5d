// The cost of a burst of background reads through the read pool.
//
// A burst of n reads of a folder's subfolders (40) against the loopback test server, which waits
// a fixed time before each reply, as a slow server would: through network::BackgroundReads with at
// most 4 reads in flight over a pool of 4 threads that one read warmed first and that is kept from
// burst to burst (as the program keeps its pool), until every answer was handed over on this
// thread; against a yardstick that runs the same reads, at most 4 at once, on threads made fresh
// for the burst and joined after it, each answer handed over on this thread as it comes. Both
// sides make the same exchanges, so the ratio is the pool's cost over reads that run side by side:
// near 1 when a burst runs on the pool's 4 threads at once, up to 4 when it runs on one. The
// server's waits alone take ceil(n / 4) waits; each size prints that beside the medians.
// Pairs alternate; the median of the pairs' ratios is printed for each size, with the growth of
// each side's median time from the first size to the last.
//
// Usage: readpool_bench [pairs] [sizes...]   (5 pairs; sizes 4 8 16)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QJsonObject>
#include <QObject>

#include "bench/medians.h"
#include "library/common/opcode.h"
#include "library/network/backgroundreads.h"
#include "tests/support/subfolderreads.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

constexpr int inFlight = 4;
constexpr int serverWaitMs = 50;
// The longest a burst may take before it counts as not answered.
constexpr std::chrono::seconds burstLimit(60);

using Clock = std::chrono::steady_clock;
using testsupport::subfolderName;
using testsupport::SubfolderRead;

std::vector<int> parents(int count)
{
    std::vector<int> list;
    for (int parent = 1; parent <= count; ++parent)
        list.push_back(parent);
    return list;
}

// Runs this thread's events until the burst's answers are all in or the limit passed.
void waitForAnswers(const std::vector<SubfolderRead> &answers, int count)
{
    const auto limit = Clock::now() + burstLimit;
    while (answers.size() < static_cast<std::size_t>(count) && Clock::now() < limit)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Says so when a burst did not bring every subfolder's name.
void checkAnswers(const char *side, const std::vector<SubfolderRead> &answers, int count)
{
    const bool right = answers.size() == static_cast<std::size_t>(count) &&
                       std::all_of(answers.begin(), answers.end(), [](const SubfolderRead &answer) {
                           return answer.name == subfolderName(answer.parent);
                       });
    if (!right)
        std::printf("%s: a burst of %d reads was NOT all answered right\n", side, count);
}

double burstThroughPool(network::ReadPool &pool, int count)
{
    QObject receiver;
    std::vector<SubfolderRead> answers;
    network::BackgroundReads<int, SubfolderRead> reads(
        &receiver, pool, inFlight, testsupport::readSubfolder,
        [&answers](std::vector<SubfolderRead> &taken) {
            answers.insert(answers.end(), taken.begin(), taken.end());
        });
    const std::vector<int> burst = parents(count);
    const auto start = Clock::now();
    reads.read(burst);
    waitForAnswers(answers, count);
    const double elapsed = bench::secondsSince(start);
    pool.waitForDone();
    checkAnswers("pool", answers, count);
    return elapsed;
}

double burstOnFreshThreads(int count)
{
    QObject receiver;
    std::vector<SubfolderRead> answers;
    std::mutex mutex;
    int next = 1;
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int thread = 0; thread < std::min(count, inFlight); ++thread)
        threads.emplace_back([&] {
            for (;;) {
                int parent = 0;
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (next > count)
                        return;
                    parent = next++;
                }
                const SubfolderRead answer = testsupport::readSubfolder(parent);
                QMetaObject::invokeMethod(
                    &receiver, [&answers, answer] { answers.push_back(answer); },
                    Qt::QueuedConnection);
            }
        });
    waitForAnswers(answers, count);
    for (std::thread &thread : threads)
        thread.join();
    const double elapsed = bench::secondsSince(start);
    checkAnswers("fresh threads", answers, count);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {5, {4, 8, 16}});
    const int largest = *std::max_element(run.sizes.begin(), run.sizes.end());

    // The peer first: the process reads its trust store at its first connection.
    testsupport::TestPeer peer;
    peer.addUser({"ada", "secret", "", QJsonObject{}});
    if (!testsupport::logOn(peer, "ada", "secret")) {
        std::printf("log-on failed\n");
        return 1;
    }
    testsupport::seedSubfolders(peer, largest);

    network::ReadPool pool(inFlight);
    // The warm-up: one read, which leaves a thread of the pool idle.
    burstThroughPool(pool, 1);
    peer.setBehaviour(
        testsupport::PeerBehaviour().delay(serverWaitMs).major(common::opcode::SelectFolder));

    std::printf("each reply after %d ms, at most %d reads in flight, a pool of %d threads\n",
                serverWaitMs, inFlight, inFlight);
    std::vector<bench::PairedFigures> figures;
    for (const int size : run.sizes) {
        figures.push_back(bench::alternatedPairs(
            run.pairs, std::to_string(size) + " reads", "pool", "fresh threads",
            [&pool, size] { return burstThroughPool(pool, size); },
            [size] { return burstOnFreshThreads(size); }));
        std::printf("%d reads: the server's waits alone %d ms\n", size,
                    (size + inFlight - 1) / inFlight * serverWaitMs);
    }
    bench::printBySize("a burst", "reads", "pool", "fresh threads", run.sizes, figures);
    peer.resetBehaviour();
    testsupport::logOff();
    return 0;
}
