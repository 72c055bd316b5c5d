#pragma once

#include <cstdint>
#include <string>

#include "library/common/opcode.h"
#include "library/log/clientlogevent.h"

// The audit line of a local action (copy to the clipboard, export to a file, paste, print),
// built from the local request that an editor window sent. Its line carries no outcome.
class RequestLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    // The process-wide counter of one audited action.
    struct Counters
    {
        std::uint32_t eventCount = 0;
    };

    // Copies the three values of the request.
    RequestLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string request,
                    QObject *parent = nullptr);
    ~RequestLogEvent() override;
    Q_DISABLE_COPY_MOVE(RequestLogEvent)

    // The audit line, written to the system log as well; the empty text when the signed-in user's
    // audit mask leaves out this event's severity or the record cannot be read. Called once.
    virtual std::string operator()();

    common::Opcode majorOpcode() const;
    common::Opcode minorOpcode() const;
    const std::string &request() const;

protected:
    // Counts this action and adds the new count as "cnt".
    void addCountPair(Counters &counters);

private:
    common::Opcode m_majorOpcode;
    common::Opcode m_minorOpcode;
    std::string m_request;
};
