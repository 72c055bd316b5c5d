#pragma once

#include <string>

#include <QObject>

#include "library/common/component.h"

namespace network {
class ServerTransaction;
} // namespace network

// The bus member that talks to the server. Every request it receives runs one synchronous server
// transaction under a wait cursor, and the outcome goes back onto the bus as the reply to that
// request: (majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply bytes).
//
// A transaction that brought a whole reply delivers the server's status pair and reply bytes
// (success or the server's refusal). A reply that came but could not be read (its frame did not
// decrypt or authenticate, or its header's lengths were refused) delivers (-1, 2); any other
// outcome (server unreachable, connection lost or timed out, reply cut short even after its
// header) delivers (-1, 1). A select answered with a row of another folder, group, user or
// message than the one asked for, with a row its request excluded, or with a row that names no
// record (records::takenReply), is an answer that could not be read as well, and delivers
// (-1, 2); a select's reply that repeats a record is delivered with it once. Both come with empty reply bytes,
// so a header whose frame was not read can never reach the bus as a status pair. Exceptions of the
// cipher library pass through (the cursor is restored on the way) and no reply is delivered.
class AbstractServerComponent : public Component
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractServerComponent)

public:
    explicit AbstractServerComponent(QObject *parent = nullptr);
    ~AbstractServerComponent() override;

    // One transaction for the request, then its reply.
    virtual void defaultRequestHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                       const std::string &request);

public slots:
    // Hands every request to defaultRequestHandler.
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

protected:
    // Delivers (majorOpcode, minorOpcode, request, -1, minorErcode, empty bytes): no usable
    // answer, with minorErcode 1 when none came and 2 when one came that could not be read.
    void deliverNoReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                        const std::string &request, common::Ercode minorErcode);
    // The minor code of deliverNoReply for a transaction that did not execute.
    static common::Ercode noReplyReason(const network::ServerTransaction &transaction);
};
