#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "message3.pb.h"

#include "client/messages/messagereads.h"
#include "library/gui/writechecks.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

// What a queued check of one message (WriteChecks::check naming it, as a window's queued write
// to it would be) read when a write ran while the check's read was out: how many times it read
// the message, and what its verdict was built on (none when its last read found no message).
struct QueuedMessageRead
{
    int reads = 0;
    std::optional<yvex::data::Message> last;
};

// Queues that check for the window, holds its read of the message at the server, runs the write,
// lets the read go and waits for the check's verdict. A write of the message made now
// (WriteChecks::now naming it) overtakes the check, which then reads the message again: reads is
// 2, and last what the write left.
inline QueuedMessageRead readQueuedAround(testsupport::TestPeer &peer, QObject *window,
                                          std::int32_t messageId,
                                          const std::function<void()> &write)
{
    struct State
    {
        std::atomic<int> reads{0};
        bool done = false;
        std::optional<yvex::data::Message> last;
    };
    const auto state = std::make_shared<State>();
    peer.setBehaviour(testsupport::PeerBehaviour().hold().major(46).count(1));
    WriteChecks::instance().check(
        window, {WriteChecks::record<yvex::data::Message>(messageId)}, [state, messageId] {
            ++state->reads;
            const RecordRead<yvex::data::Message> read = messagereads::readMessage(messageId);
            return [state, read] {
                state->last = read.record;
                state->done = true;
            };
        });
    EXPECT_TRUE(testsupport::waitUntil("the queued read held at the server",
                                       [&peer] { return peer.heldReplies() == 1; }));
    write();
    peer.releaseHeld();
    EXPECT_TRUE(testsupport::waitUntil("the queued check", [state] { return state->done; }));
    peer.resetBehaviour();
    return {state->reads, state->last};
}
