#pragma once

#include <string>

#include <QObject>

#include "library/common/component.h"

// The base of the view managers: the bus members that open windows on local requests and on
// replies. The application component creates the managers, wires each to the service connector
// (events and replies) and the executive connector (requests), and is their Qt parent; a manager
// keeps a link to it to wire the windows it opens.
//
// Replies are split by their status pair: (0, 0) goes to processReply, any other pair to
// processError. A manager overrides the one it acts on (or receiveReply itself when it wants the
// whole reply), and receiveRequest or receiveEvent for the local traffic it handles; it ignores
// every code it does not handle.
class AbstractViewManager : public Component
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractViewManager)

public:
    explicit AbstractViewManager(QObject *parent = nullptr);
    ~AbstractViewManager() override;

public slots:
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

    // A reply with the pair (0, 0). Does nothing by default.
    virtual void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                              const std::string &request = std::string(),
                              const std::string &reply = std::string());
    // A reply with any other pair. Does nothing by default.
    virtual void processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                              const std::string &request, common::Ercode majorErcode,
                              common::Ercode minorErcode, const std::string &reply);
};
