#pragma once

#include <string>

#include <QObject>

#include "library/common/icomponent.h"

// A bus member that ends the traffic it receives: its receive slots only trace. Derived
// components (the server component, the clock, the application component, the view managers)
// override the slots for the traffic they act on and send their own with the deliver signals.
class Component : public QObject, public IComponent
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Component)

public:
    explicit Component(QObject *parent = nullptr);
    ~Component() override;

signals:
    void deliverEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());
    void deliverReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string());
    void deliverRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string());

public slots:
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;
};
