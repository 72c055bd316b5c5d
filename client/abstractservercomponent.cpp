#include "client/abstractservercomponent.h"

#include "library/common/trace.h"
#include "library/gui/waitcursor.h"
#include "library/network/servertransaction.h"
#include "library/records/selectanswers.h"

AbstractServerComponent::AbstractServerComponent(QObject *parent) : Component(parent)
{
    DORVANEL_TRACE();
}

AbstractServerComponent::~AbstractServerComponent()
{
    DORVANEL_TRACE();
}

void AbstractServerComponent::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                             const std::string &request)
{
    DORVANEL_TRACE();
    defaultRequestHandler(majorOpcode, minorOpcode, request);
}

void AbstractServerComponent::defaultRequestHandler(common::Opcode majorOpcode,
                                                    common::Opcode minorOpcode,
                                                    const std::string &request)
{
    DORVANEL_TRACE();
    network::ServerTransaction transaction(majorOpcode, minorOpcode, request);
    WaitCursor waitCursor(true);
    const bool executed = transaction.execute();
    // The receivers' message boxes appear with the normal cursor.
    waitCursor.restore();
    if (!executed) {
        deliverNoReply(majorOpcode, minorOpcode, request, noReplyReason(transaction));
        return;
    }
    // A row of another folder, group, user or message than the one asked for, one the request
    // excluded, or one that names no record: an answer that could not be read, which no window
    // lists. A record the reply repeats reaches the windows once.
    const std::optional<std::string> taken =
        records::takenReply(majorOpcode, request, transaction.reply());
    if (!taken)
        deliverNoReply(majorOpcode, minorOpcode, request,
                       common::ercode::variant::ServiceNoReplyEr::Unreadable);
    else
        emit deliverReply(majorOpcode, minorOpcode, request, transaction.majorErcode(),
                          transaction.minorErcode(), *taken);
}

void AbstractServerComponent::deliverNoReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                             const std::string &request, common::Ercode minorErcode)
{
    DORVANEL_TRACE();
    emit deliverReply(majorOpcode, minorOpcode, request, common::ercode::ServiceNoReplyEr,
                      minorErcode, std::string());
}

common::Ercode AbstractServerComponent::noReplyReason(const network::ServerTransaction &transaction)
{
    DORVANEL_TRACE();
    return transaction.unreadable() ? common::ercode::variant::ServiceNoReplyEr::Unreadable
                                    : common::ercode::variant::ServiceNoReplyEr::NoReply;
}
