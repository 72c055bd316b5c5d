#pragma once

#include <string>

#include <QObject>

#include "library/common/component.h"

// The bus member that talks to the server. Every request it receives runs one synchronous server
// transaction under a wait cursor, and the outcome goes back onto the bus as the reply to that
// request: (majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply bytes).
//
// A transaction that brought a whole reply delivers the server's status pair and reply bytes
// (success or the server's refusal). Any other outcome (server unreachable, connection lost,
// reply cut short even after its header, reply that does not decrypt) delivers (-1, 1) with empty
// reply bytes, so a half-read header can never reach the bus as a status pair. Exceptions of the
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
    // Delivers (majorOpcode, minorOpcode, request, -1, 1, empty bytes): no usable answer.
    void deliverNoReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                        const std::string &request);
};
