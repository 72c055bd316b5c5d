#pragma once

#include <string>

#include "library/common/ercode.h"
#include "library/common/evcode.h"
#include "library/common/opcode.h"

class QObject;

// A member of the component bus. Every bus member (connectors, routers, the server component, the
// clock, the application component, the view managers and the windows) receives the three kinds
// of traffic through these operations and sends its own through three signals of the same shapes:
//
//     deliverEvent(majorEvcode, minorEvcode = 1, event = "")
//     deliverReply(majorOpcode, minorOpcode = 1, request = "", majorErcode = 0, minorErcode = 0,
//                  reply = "")
//     deliverRequest(majorOpcode, minorOpcode = 1, request = "")
//
// The interface is not a QObject: each implementing class declares the receive operations as Qt
// slots and the deliver operations as Qt signals. A reply repeats the request it answers.
class IComponent
{
public:
    virtual ~IComponent();

    virtual void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode,
                              const std::string &event) = 0;
    virtual void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                              const std::string &request, common::Ercode majorErcode,
                              common::Ercode minorErcode, const std::string &reply) = 0;
    virtual void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                const std::string &request) = 0;
};

namespace common {

// A bus member leaves the bus for good when it is to go but cannot yet: a window whose close was
// accepted, kept (hidden) until the loops running over it return. From then on the bus hands it
// no event and no reply, so nothing that another window does reaches it and makes it act (read
// from the server, show a box over a window that is gone for the user).
void leaveBus(QObject &member);
// Whether the member has not left the bus.
bool onBus(const QObject &member);

} // namespace common
