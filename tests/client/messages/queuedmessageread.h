#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "message3.pb.h"

#include "client/messages/messagereads.h"
#include "library/gui/writechecks.h"

// A queued check of one message, as a window's queued write to it would be (WriteChecks::check
// naming the message): it reads the message and keeps what its verdict was built on. A write of
// the message made now (WriteChecks::now naming it) while the check's read is out overtakes it,
// and the check reads the message again: reads() is then 2, and last() what that write left.
//
//     peer->setBehaviour(PeerBehaviour().hold().major(46).count(1));
//     QueuedMessageRead queued(window, 5);      // its read waits at the server
//     ... the write made now ...
//     peer->releaseHeld();
//     waitUntil(..., [&] { return queued.done(); });
class QueuedMessageRead final
{
public:
    QueuedMessageRead(QObject *window, std::int32_t messageId) : m_state(std::make_shared<State>())
    {
        WriteChecks::instance().check(window, {WriteChecks::record<yvex::data::Message>(messageId)},
                                      [state = m_state, messageId] {
                                          ++state->reads;
                                          const RecordRead<yvex::data::Message> read =
                                              messagereads::readMessage(messageId);
                                          return [state, read] {
                                              state->last = read.record;
                                              state->done = true;
                                          };
                                      });
    }

    // How many times the check read the message.
    int reads() const { return m_state->reads; }
    // Whether its verdict ran.
    bool done() const { return m_state->done; }
    // The message its verdict was built on; none when that read found none.
    const std::optional<yvex::data::Message> &last() const { return m_state->last; }

private:
    struct State
    {
        std::atomic<int> reads{0};
        bool done = false;
        std::optional<yvex::data::Message> last;
    };
    std::shared_ptr<State> m_state;
};
