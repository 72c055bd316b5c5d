/*
 * Looks up an audit kind for the major code of passing traffic and, where there is one, emits an
 * audit event. Replies then continue in any case, while an audited request ends here. The router
 * keeps no state between calls.
 */
#include "client/servicerouter.h"

#include <memory>
#include <optional>

#include "library/common/trace.h"
#include "library/log/auditlogevents.h"

ServiceRouter::ServiceRouter(QObject *parent) : AbstractServiceRouter(parent)
{
    DORVANEL_TRACE();
}

ServiceRouter::~ServiceRouter()
{
    DORVANEL_TRACE();
}

void ServiceRouter::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                 const std::string &request, common::Ercode majorErcode,
                                 common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    if (const std::optional<common::Evcode> kind = common::replyAuditKind(majorOpcode)) {
        std::string line;
        // The factory may return null; the line then stays empty, and the event below is still
        // sent with its kind.
        if (const std::unique_ptr<ReplyLogEvent> event = makeReplyLogEvent(
                majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply))
            line = (*event)();
        // Emitted ahead of the reply, so directly connected receivers handle the audit event
        // before the reply's own effects.
        emit deliverEvent(common::evcode::LogEventLine, *kind, line);
    }
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void ServiceRouter::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                   const std::string &request)
{
    DORVANEL_TRACE();
    if (const std::optional<common::Evcode> kind = common::requestAuditKind(majorOpcode)) {
        std::string line;
        if (const std::unique_ptr<RequestLogEvent> event =
                makeRequestLogEvent(majorOpcode, minorOpcode, request))
            line = (*event)();
        emit deliverEvent(common::evcode::LogEventLine, *kind, line);
        // An audited request is consumed; without this return it would also travel on as an
        // ordinary request.
        return;
    }
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
