#pragma once

#include "library/log/logevent.h"

// An audit line of this program: the header names the application (its organization name,
// application name and version), and the pairs name the server and the session the line belongs
// to. The server's address is resolved anew for every event: "dst" is its numeric address and
// "dpt" its port, both left out when the name is empty or does not resolve; "externalId" is the
// session id of the last completed server exchange, left out until there is one above 0.
class ClientLogEvent : public LogEvent
{
    Q_OBJECT

public:
    explicit ClientLogEvent(QObject *parent = nullptr);
    ~ClientLogEvent() override;
    Q_DISABLE_COPY_MOVE(ClientLogEvent)
};
