#pragma once

#include <cstdint>
#include <string>

#include "library/common/ercode.h"
#include "library/common/opcode.h"
#include "library/log/clientlogevent.h"

// The audit line of a server reply, built from the reply as the bus delivered it. The line is that
// of a success when majorErcode is 0 (the minor code is not consulted) and otherwise that of a
// failure, which carries the status as "reason" and, with details, its text as "msg".
class ReplyLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    // The process-wide counters of one audited operation: its successful and failed replies.
    struct Counters
    {
        std::uint32_t successCount = 0;
        std::uint32_t failureCount = 0;
    };

    // Copies the six values of the reply.
    ReplyLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string request,
                  common::Ercode majorErcode, common::Ercode minorErcode, std::string reply,
                  QObject *parent = nullptr);
    ~ReplyLogEvent() override;
    Q_DISABLE_COPY_MOVE(ReplyLogEvent)

    // The audit line, written to the system log as well; the empty text when the signed-in user's
    // audit mask leaves out this event's severity or the record cannot be read. Called once.
    virtual std::string operator()();

    common::Opcode majorOpcode() const;
    common::Opcode minorOpcode() const;
    const std::string &request() const;
    common::Ercode majorErcode() const;
    common::Ercode minorErcode() const;
    const std::string &reply() const;

protected:
    // The line with outcome "success" or "failure".
    virtual std::string handleSuccess();
    virtual std::string handleFailure();

    // Counts this reply as a success or a failure and adds the new count as "cnt".
    void addCountPair(Counters &counters);

private:
    common::Opcode m_majorOpcode;
    common::Opcode m_minorOpcode;
    std::string m_request;
    common::Ercode m_majorErcode;
    common::Ercode m_minorErcode;
    std::string m_reply;
};
