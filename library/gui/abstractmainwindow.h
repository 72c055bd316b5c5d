#pragma once

#include <string>

#include <QMainWindow>

#include "library/common/icomponent.h"

// A top-level window that is a member of the component bus. Its manager wires it with
// AbstractApplicationComponent::connectAbstractViewWindow: it then receives every event and reply
// the executive connector hands on, and sends its requests with deliverRequest. deliverEvent and
// deliverReply are declared for the bus's shape but a window never emits them.
//
// Replies are split by their status pair: (0, 0) goes to processReply, any other pair (also
// (0, 1) and (1, 0)) to processError. A window that handles only some replies overrides those
// two; one that wants every reply whatever its pair overrides receiveReply itself. Windows are
// never sent requests and ignore events unless they override receiveEvent.
class AbstractMainWindow : public QMainWindow, public IComponent
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractMainWindow)

public:
    explicit AbstractMainWindow(QWidget *parent = nullptr);
    ~AbstractMainWindow() override;

signals:
    void deliverEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());
    void deliverReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string());
    void deliverRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string());

public slots:
    // Does nothing.
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    // processError with all six values when either status code is not 0, else processReply.
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;
    // Does nothing.
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

    // A reply with the pair (0, 0). Does nothing by default.
    virtual void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                              const std::string &request, const std::string &reply);
    // A reply with any other pair. Does nothing by default.
    virtual void processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                              const std::string &request, common::Ercode majorErcode,
                              common::Ercode minorErcode, const std::string &reply);
};
