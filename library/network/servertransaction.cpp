#include "library/network/servertransaction.h"

#include <utility>

#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/database/lib/nullableint.h"
#include "library/network/message.h"

namespace network {
namespace {

// The process-wide connection state, touched only from the GUI thread.
struct ConnectionState
{
    std::string serverName;
    std::int32_t serverPort = 0;
    NullableInt sessionId;
    std::string sessionCreationDate;
};

ConnectionState &state()
{
    static ConnectionState connection;
    return connection;
}

} // namespace

bool isValidPort(std::int32_t port)
{
    DORVANEL_TRACE();
    return port >= 1024 && port <= 65535;
}

ServerTransaction::ServerTransaction(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     std::string request)
    : m_majorOpcode(majorOpcode), m_minorOpcode(minorOpcode), m_request(std::move(request))
{
    DORVANEL_TRACE();
}

ServerTransaction::~ServerTransaction()
{
    DORVANEL_TRACE();
}

bool ServerTransaction::execute()
{
    DORVANEL_TRACE();
    ConnectionState &connection = state();
    Message message(static_cast<std::uint16_t>(connection.serverPort), connection.serverName);
    message.setMajorOpcode(m_majorOpcode);
    message.setMinorOpcode(m_minorOpcode);
    message.setSessionId(connection.sessionId.value());
    message.setBody(m_request);
    unsigned char *key = Cryptographer::instance().key();
    message.encrypt(key);

    if (message.connect() == -1 || message.send() == -1 || message.receive() == -1) {
        // Still (1, 1) unless a reply header had arrived.
        m_majorErcode = message.majorErcode();
        m_minorErcode = message.minorErcode();
        return false;
    }
    if (message.decrypt(key) <= 0)
        return false;

    m_majorErcode = message.majorErcode();
    m_minorErcode = message.minorErcode();
    connection.sessionId = NullableInt(message.sessionId());
    m_reply = message.body();
    m_executed = true;
    return true;
}

bool ServerTransaction::succeeded() const
{
    DORVANEL_TRACE();
    return m_executed && m_majorErcode == 0 && m_minorErcode == 0;
}

std::string ServerTransaction::reply() const
{
    DORVANEL_TRACE();
    return m_reply;
}

std::string ServerTransaction::serverName()
{
    DORVANEL_TRACE();
    return state().serverName;
}

void ServerTransaction::setServerName(const std::string &serverName)
{
    DORVANEL_TRACE();
    state().serverName = serverName;
}

std::int32_t ServerTransaction::serverPort()
{
    DORVANEL_TRACE();
    return state().serverPort;
}

bool ServerTransaction::setServerPort(std::int32_t serverPort)
{
    DORVANEL_TRACE();
    if (!isValidPort(serverPort))
        return false;
    state().serverPort = serverPort;
    return true;
}

std::int32_t ServerTransaction::sessionId()
{
    DORVANEL_TRACE();
    return state().sessionId.value();
}

std::string ServerTransaction::sessionCreationDate()
{
    DORVANEL_TRACE();
    return state().sessionCreationDate;
}

void ServerTransaction::setSessionCreationDate(const std::string &sessionCreationDate)
{
    DORVANEL_TRACE();
    state().sessionCreationDate = sessionCreationDate;
}

common::Ercode ServerTransaction::majorErcode() const
{
    DORVANEL_TRACE();
    return m_majorErcode;
}

common::Ercode ServerTransaction::minorErcode() const
{
    DORVANEL_TRACE();
    return m_minorErcode;
}

} // namespace network
