/*
 * Relays bus traffic: what enters a receive slot leaves through the deliver signal of its kind, so
 * the connections made to that signal decide where it goes next.
 */
#include "library/common/connector.h"

#include "library/common/trace.h"

Connector::Connector(QObject *parent) : QObject(parent)
{
    DORVANEL_TRACE();
}

Connector::~Connector()
{
    DORVANEL_TRACE();
}

void Connector::receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode,
                             const std::string &event)
{
    DORVANEL_TRACE();
    emit deliverEvent(majorEvcode, minorEvcode, event);
}

void Connector::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                             const std::string &request, common::Ercode majorErcode,
                             common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    // Every argument is passed on because the signal has defaults: without the error codes, a
    // failed reply would arrive as (0, 0), which means success.
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void Connector::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                               const std::string &request)
{
    DORVANEL_TRACE();
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
