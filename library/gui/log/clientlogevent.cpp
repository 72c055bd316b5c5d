/*
 * Fills a log event with what is known of the client and its connection as it is constructed: the
 * application's identity, the server's port and numeric address, and the session id. Connection
 * details that are unset or cannot be resolved are left out, and the event is still made.
 */
#include "library/gui/log/clientlogevent.h"

#include <cstdint>
#include <string>

#include <QCoreApplication>

#include <ace/INET_Addr.h>

#include "library/common/trace.h"
#include "library/network/servertransaction.h"

ClientLogEvent::ClientLogEvent(QObject *parent) : LogEvent(parent)
{
    DORVANEL_TRACE();
    setDeviceVendor(QCoreApplication::organizationName().toStdString());
    setDeviceProduct(QCoreApplication::applicationName().toStdString());
    setDeviceVersion(QCoreApplication::applicationVersion().toStdString());

    const std::string serverName = network::ServerTransaction::serverName();
    const std::int32_t serverPort = network::ServerTransaction::serverPort();
    ACE_INET_Addr address;
    // The range is checked before the cast to 16 bits, where 65537 would become 1. Setting the
    // address resolves the name, so the constructor can wait on a lookup.
    if (!serverName.empty() && serverPort >= 0 && serverPort <= 65535 &&
        address.set(static_cast<u_short>(serverPort), serverName.c_str(), 1, AF_UNSPEC) == 0) {
        if (address.get_port_number() != 0)
            addKeyValuePair("dpt", static_cast<std::int32_t>(address.get_port_number()));
        // Large enough for an IPv4 or IPv6 address in text form, terminator included.
        char numeric[INET6_ADDRSTRLEN] = {};
        if (address.get_host_addr(numeric, sizeof numeric) != nullptr && numeric[0] != '\0')
            addKeyValuePair("dst", std::string(numeric));
    }

    const std::int32_t sessionId = network::ServerTransaction::sessionId();
    if (sessionId > 0)
        addKeyValuePair("externalId", sessionId);
}

ClientLogEvent::~ClientLogEvent()
{
    DORVANEL_TRACE();
}
