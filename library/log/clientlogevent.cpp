#include "library/log/clientlogevent.h"

#include <cstdint>
#include <string>

#include <QCoreApplication>

#include <ace/INET_Addr.h>

#include "library/common/trace.h"
#include "library/network/servertransaction.h"

namespace {

// The address in its own family's text: an IPv4 address in dotted form, also when the resolver
// handed it back IPv4-mapped ("::ffff:127.0.0.1"), and an IPv6 address in its standard text.
// Readers of the system log match the address as the server's own family writes it.
std::string numericAddress(const ACE_INET_Addr &address)
{
    char numeric[INET6_ADDRSTRLEN] = {};
    if (address.is_ipv4_mapped_ipv6()) {
        const ACE_INET_Addr ipv4(address.get_port_number(), address.get_ip_address());
        if (ipv4.get_host_addr(numeric, sizeof numeric) == nullptr)
            return std::string();
    } else if (address.get_host_addr(numeric, sizeof numeric) == nullptr) {
        return std::string();
    }
    return std::string(numeric);
}

} // namespace

ClientLogEvent::ClientLogEvent(QObject *parent) : LogEvent(parent)
{
    DORVANEL_TRACE();
    setDeviceVendor(QCoreApplication::organizationName().toStdString());
    setDeviceProduct(QCoreApplication::applicationName().toStdString());
    setDeviceVersion(QCoreApplication::applicationVersion().toStdString());

    const std::string serverName = network::ServerTransaction::serverName();
    const std::int32_t serverPort = network::ServerTransaction::serverPort();
    ACE_INET_Addr address;
    if (!serverName.empty() && serverPort >= 0 && serverPort <= 65535 &&
        address.set(static_cast<u_short>(serverPort), serverName.c_str(), 1, AF_UNSPEC) == 0) {
        if (address.get_port_number() != 0)
            addKeyValuePair("dpt", static_cast<std::int32_t>(address.get_port_number()));
        const std::string numeric = numericAddress(address);
        if (!numeric.empty())
            addKeyValuePair("dst", numeric);
    }

    const std::int32_t sessionId = network::ServerTransaction::sessionId();
    if (sessionId > 0)
        addKeyValuePair("externalId", sessionId);
}

ClientLogEvent::~ClientLogEvent()
{
    DORVANEL_TRACE();
}
