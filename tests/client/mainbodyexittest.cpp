// The program ends at once when it is left while a read runs off the GUI thread whose reply the
// server holds back: the reads in flight are abandoned, not waited for. The main body runs in this
// process; one run per test program.

#include "client/mainbody.h"

#include <chrono>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

#include "library/network/backgroundreads.h"
#include "library/network/messagechannel.h"
#include "library/network/servertransaction.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

constexpr std::int32_t heldCode = 42;

testsupport::TestPeer *peer = nullptr;
bool heldWhenLeft = false;
bool readEnded = false;

// Starts a read that the server holds, on a pool that the application object owns, and leaves the
// program once the server holds it.
void whenTheApplicationIsMade()
{
    QTimer::singleShot(0, [] {
        static network::ReadPool pool(1);
        pool.start([] {
            network::ServerTransaction transaction(heldCode, 1, "held");
            transaction.execute();
            readEnded = true;
        });
        auto *poll = new QTimer(QCoreApplication::instance());
        QObject::connect(poll, &QTimer::timeout, [poll] {
            if (peer->heldReplies() == 0)
                return;
            poll->stop();
            heldWhenLeft = true;
            QCoreApplication::quit();
        });
        poll->start(20);
    });
}

TEST(MainBody, LeavesAtOnceWhileTheServerHoldsAReadInFlight)
{
    testsupport::TestPeer server;
    peer = &server;
    server.addUser({"ada", "secret", "", QJsonObject{}});
    ASSERT_TRUE(testsupport::logOn(server, "ada", "secret"));
    // The read would end only with the reply: the peer holds it for at most a minute, and the
    // link gives up only after longer.
    network::MessageChannel::setTimeLimit(std::chrono::minutes(2));
    server.setBehaviour(testsupport::PeerBehaviour().hold().major(heldCode));
    qAddPreRoutine(whenTheApplicationIsMade);

    char program[] = "DorvanelClient";
    char *argv[] = {program, nullptr};
    const int status = runMainBody(1, argv);

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(heldWhenLeft);
    EXPECT_TRUE(readEnded);
    // The program was gone while the server still held the reply: it did not wait for it.
    EXPECT_EQ(server.heldReplies(), 1);
    server.releaseHeld();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

} // namespace
