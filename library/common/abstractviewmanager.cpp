/*
 * Gives view managers default receivers, which trace the call and drop the message, except that
 * receiveReply forwards each reply to one of two virtual handlers. An override of receiveReply
 * that does not call this one bypasses both handlers.
 */
#include "library/common/abstractviewmanager.h"

#include "library/common/trace.h"

AbstractViewManager::AbstractViewManager(QObject *parent) : Component(parent)
{
    DORVANEL_TRACE();
}

AbstractViewManager::~AbstractViewManager()
{
    DORVANEL_TRACE();
}

void AbstractViewManager::receiveEvent(common::Evcode, common::Evcode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractViewManager::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                       const std::string &request, common::Ercode majorErcode,
                                       common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    // processReply gets no status codes, since both are known to be 0. A pair such as (-1, 1) goes
    // to processError with its codes, so that an override can tell failures apart.
    if (common::succeeded(majorErcode, minorErcode))
        processReply(majorOpcode, minorOpcode, request, reply);
    else
        processError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void AbstractViewManager::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractViewManager::processReply(common::Opcode, common::Opcode, const std::string &,
                                       const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractViewManager::processError(common::Opcode, common::Opcode, const std::string &,
                                       common::Ercode, common::Ercode, const std::string &)
{
    DORVANEL_TRACE();
}
