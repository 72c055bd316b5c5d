// The one road from a read to a write: a write made at once on the GUI thread overtakes a queued
// check that reads the same record meanwhile, so that the queued write is built on a read made
// after it; no queued check starts while one made at once runs; and a queued check whose window
// closes or goes makes no further exchange with the server.

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "folder3.pb.h"

#include "library/gui/windowteardown.h"
#include "library/gui/writechecks.h"
#include "library/network/servertransaction.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using yvex::data::Document;
using yvex::data::Folder;

bool settled(const QObject &window)
{
    return !WriteChecks::instance().pending(&window);
}

struct OvertakeCase
{
    const char *name;
    WriteChecks::Record writtenNow; // the record the write made at once goes to
    std::vector<int> verdictsOfRead; // which read of the queued check its verdict rests on
};

TEST(WriteChecksRoad, AWriteMadeNowOvertakesAQueuedCheckOfTheSameRecord)
{
    const OvertakeCase cases[] = {
        {"the same record", WriteChecks::record<Document>(5), {2}},
        {"another record of the type", WriteChecks::record<Document>(6), {1}},
        {"a record of another type with the same id", WriteChecks::record<Folder>(5), {1}},
    };
    for (const OvertakeCase &row : cases) {
        SCOPED_TRACE(row.name);
        QWidget window;
        std::atomic<int> reads{0};
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::vector<int> verdicts;
        WriteChecks::instance().check(&window, {WriteChecks::record<Document>(5)}, [&, released] {
            const int read = ++reads;
            if (read == 1)
                released.wait();
            return [&verdicts, read] { verdicts.push_back(read); };
        });
        ASSERT_TRUE(testsupport::waitUntil("the queued read", [&] { return reads == 1; }));
        bool written = false;
        EXPECT_TRUE(WriteChecks::instance().now(&window, {row.writtenNow}, [&written] {
            return [&written] { written = true; };
        }));
        EXPECT_TRUE(written);
        release.set_value();
        ASSERT_TRUE(testsupport::waitUntil("the queued check", [&] { return settled(window); }));
        EXPECT_EQ(verdicts, row.verdictsOfRead);
    }
}

// A queued check asked while a check made now runs its verdict (a box over the window) waits until
// that verdict returned; then it runs. A check that started during the box would have read by the
// time the box's loop ran what was posted and the worker had nothing left to do.
TEST(WriteChecksRoad, NoQueuedCheckStartsWhileACheckMadeNowRuns)
{
    QWidget window;
    std::atomic<bool> started{false};
    bool startedDuringTheBox = true;
    WriteChecks::instance().now(&window, {WriteChecks::record<Document>(8)}, [&] {
        return [&] {
            WriteChecks::instance().check(&window, {WriteChecks::record<Document>(8)}, [&] {
                started = true;
                return [] {};
            });
            QEventLoop box;
            QTimer::singleShot(0, &box, &QEventLoop::quit);
            box.exec();
            WriteChecks::instance().waitForReads();
            startedDuringTheBox = started;
        };
    });
    EXPECT_FALSE(startedDuringTheBox);
    EXPECT_TRUE(testsupport::waitUntil("the queued check", [&] { return settled(window); }));
    EXPECT_TRUE(started);
}

TEST(WriteChecksRoad, ACheckMadeNowForAWindowThatWentSendsNothing)
{
    auto *window = new QWidget;
    bool written = false;
    const bool ran = WriteChecks::instance().now(window, {}, [&] {
        delete window;
        return [&written] { written = true; };
    });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(written);
}

// Against the loopback test server: a check that reads twice, its first read held by the server.
class WriteChecksExchanges : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite() { signIn({{"ada", "secret", "", QJsonObject{}}}); }

    static constexpr std::int32_t readCode = 42;

    static int readsReceived()
    {
        int count = 0;
        for (const testsupport::PeerConnection &connection : peer->received())
            count += connection.complete && connection.majorOpcode == readCode ? 1 : 0;
        return count;
    }
};

TEST_F(WriteChecksExchanges, AQueuedCheckWhoseWindowClosedOrWentMakesNoFurtherExchange)
{
    const struct
    {
        const char *name;
        bool deleted; // the window is deleted, rather than closed and left waiting
    } roads[] = {{"closed", false}, {"deleted", true}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        peer->clearReceived();
        peer->setBehaviour(testsupport::PeerBehaviour().hold().major(readCode).count(1));
        auto *window = new QWidget;
        const QPointer<QWidget> guard(window);
        std::atomic<int> readsMade{0};
        bool verdictRun = false;
        WriteChecks::instance().check(window, {WriteChecks::record<Document>(9)}, [&] {
            for (int read = 0; read < 2; ++read) {
                network::ServerTransaction transaction(readCode, 1, "read");
                transaction.execute();
                ++readsMade;
            }
            return [&verdictRun] { verdictRun = true; };
        });
        ASSERT_TRUE(
            testsupport::waitUntil("the first read held", [] { return peer->heldReplies() == 1; }));
        if (road.deleted) {
            delete window;
        } else {
            windowteardown::markClosed(*window);
        }
        ASSERT_TRUE(testsupport::waitUntil("the check to end its reads",
                                           [&] { return readsMade == 2; }));
        peer->releaseHeld();
        ASSERT_TRUE(testsupport::waitUntil("the check to settle",
                                           [&] { return guard.isNull() || settled(*guard); }));
        EXPECT_EQ(readsReceived(), 1);
        EXPECT_FALSE(verdictRun);
        peer->resetBehaviour();
        delete guard.data();
    }
}

} // namespace
