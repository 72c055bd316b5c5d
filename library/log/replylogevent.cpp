/*
 * Turns a server reply into its audit line. The call operator asks the audit mask, lets
 * handleEvent() add the record's pairs, then branches on the major code into handleSuccess() or
 * handleFailure(), which both end in logEvent(). Every pair must be added before that, since
 * logEvent() renders the line.
 */
#include "library/log/replylogevent.h"

#include <utility>

#include <QCoreApplication>

#include "library/common/trace.h"

ReplyLogEvent::ReplyLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode,
                             std::string request, common::Ercode majorErcode,
                             common::Ercode minorErcode, std::string reply, QObject *parent)
    : ClientLogEvent(parent), m_majorOpcode(majorOpcode), m_minorOpcode(minorOpcode),
      m_request(std::move(request)), m_majorErcode(majorErcode), m_minorErcode(minorErcode),
      m_reply(std::move(reply))
{
    DORVANEL_TRACE();
}

ReplyLogEvent::~ReplyLogEvent()
{
    DORVANEL_TRACE();
}

std::string ReplyLogEvent::operator()()
{
    DORVANEL_TRACE();
    // The mask is asked first, so handleEvent() does not run for a severity the user does not
    // audit.
    if (!auditEvent() || !handleEvent())
        return {};
    if (m_majorErcode == common::ercode::NoEr)
        return handleSuccess();
    addKeyValuePair("reason", m_majorErcode);
    if (addEventDetails()) {
        const std::string id(common::auditMessageId(m_majorErcode));
        // Without a matching translation, translate() returns the message id itself.
        addKeyValuePair("msg",
                        QCoreApplication::translate("ReplyLogEvent", id.c_str()).toStdString());
    }
    return handleFailure();
}

std::string ReplyLogEvent::handleSuccess()
{
    DORVANEL_TRACE();
    return logEvent(1);
}

std::string ReplyLogEvent::handleFailure()
{
    DORVANEL_TRACE();
    return logEvent(0);
}

void ReplyLogEvent::addCountPair(Counters &counters)
{
    DORVANEL_TRACE();
    // A reference, so the increment stays in the caller's counters: a count of 4 becomes 5 and
    // gives "cnt=5". A second call on one event would count again but leave the first "cnt" in the
    // line.
    std::uint32_t &count =
        m_majorErcode == common::ercode::NoEr ? counters.successCount : counters.failureCount;
    addKeyValuePair("cnt", ++count);
}

common::Opcode ReplyLogEvent::majorOpcode() const
{
    DORVANEL_TRACE();
    return m_majorOpcode;
}

common::Opcode ReplyLogEvent::minorOpcode() const
{
    DORVANEL_TRACE();
    return m_minorOpcode;
}

common::Ercode ReplyLogEvent::majorErcode() const
{
    DORVANEL_TRACE();
    return m_majorErcode;
}

common::Ercode ReplyLogEvent::minorErcode() const
{
    DORVANEL_TRACE();
    return m_minorErcode;
}

const std::string &ReplyLogEvent::request() const
{
    DORVANEL_TRACE();
    return m_request;
}

const std::string &ReplyLogEvent::reply() const
{
    DORVANEL_TRACE();
    return m_reply;
}
