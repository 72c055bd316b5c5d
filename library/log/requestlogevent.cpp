/*
 * Turns a local request into its audit line: the mask is asked, handleEvent() adds the pairs, and
 * logEvent() renders and writes the line.
 */
#include "library/log/requestlogevent.h"

#include <utility>

#include "library/common/trace.h"

namespace {
// The outcome that adds no outcome pair.
constexpr std::int32_t noOutcome = 2;
} // namespace

RequestLogEvent::RequestLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                 std::string request, QObject *parent)
    : ClientLogEvent(parent), m_majorOpcode(majorOpcode), m_minorOpcode(minorOpcode),
      m_request(std::move(request))
{
    DORVANEL_TRACE();
}

RequestLogEvent::~RequestLogEvent()
{
    DORVANEL_TRACE();
}

std::string RequestLogEvent::operator()()
{
    DORVANEL_TRACE();
    // Either test failing ends the call before anything is logged; an unaudited severity also
    // keeps handleEvent() from running.
    if (!auditEvent() || !handleEvent())
        return {};
    return logEvent(noOutcome);
}

void RequestLogEvent::addCountPair(Counters &counters)
{
    DORVANEL_TRACE();
    // Incremented before use, so the first action counted gives "cnt=1".
    addKeyValuePair("cnt", ++counters.eventCount);
}

common::Opcode RequestLogEvent::majorOpcode() const
{
    DORVANEL_TRACE();
    return m_majorOpcode;
}

common::Opcode RequestLogEvent::minorOpcode() const
{
    DORVANEL_TRACE();
    return m_minorOpcode;
}

const std::string &RequestLogEvent::request() const
{
    DORVANEL_TRACE();
    return m_request;
}
