/*
 * Runs one request and reply against the server, using connection state shared by the whole
 * process. The server name and port must be set before execute, which copies the session key and
 * that state, then encrypts, connects, sends, receives and decrypts in this order. Within execute,
 * shared state is written only after the reply has decrypted, and then only the session id. The
 * status pair and flags stay in the object for the caller to query afterwards.
 */
#include "library/network/servertransaction.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <ace/Log_Msg.h>
#include <openssl/crypto.h>

#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/database/lib/nullableint.h"
#include "library/network/exchangestop.h"
#include "library/network/framereader.h"
#include "library/network/message.h"

namespace network {
namespace {

// The process-wide connection state. Exchanges may run on worker threads (the message list reads
// its To names off the GUI thread), so every access holds the lock.
struct ConnectionState
{
    std::string serverName;
    std::int32_t serverPort = 0;
    NullableInt sessionId;
    std::string sessionCreationDate;
};

// The static is constructed on first use, and the language makes that thread-safe, so the mutex
// exists before any caller can lock it.
std::mutex &stateMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared data itself: hold stateMutex before calling and do not use
// the reference after releasing it.
ConnectionState &state()
{
    static ConnectionState connection;
    return connection;
}

// A copy of the session key for one exchange, wiped when the exchange is done.
struct SessionKeyCopy
{
    SessionKeyCopy() { Cryptographer::instance().copyKey(bytes); }
    // Unlike a plain memset, OPENSSL_cleanse is not optimised away as a dead store. As a
    // destructor it runs on each return from execute and when an exception unwinds it.
    ~SessionKeyCopy() { OPENSSL_cleanse(bytes, sizeof bytes); }
    SessionKeyCopy(const SessionKeyCopy &) = delete;
    SessionKeyCopy &operator=(const SessionKeyCopy &) = delete;

    // The key is all zero while no session is open: before the log-on and after the log-off.
    bool isSessionKey() const
    {
        return std::any_of(std::begin(bytes), std::end(bytes),
                           [](unsigned char byte) { return byte != 0; });
    }

    unsigned char bytes[Cryptographer::keyLength];
};

} // namespace

bool isValidPort(std::int32_t port)
{
    DORVANEL_TRACE();
    // The upper bound also ensures that an accepted port survives the cast to 16 bits in execute.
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
    // Work whose window closed, or a pool that is going, starts no exchange.
    if (exchangesStopped())
        return false;
    // One copy serves both encrypt and decrypt, so a key change during the exchange cannot split
    // the two.
    SessionKeyCopy keyCopy;
    // Only the log-on travels without a session; nothing else is ever sent under the cleared key.
    if (m_majorOpcode != common::opcode::AuthenticateUser && !keyCopy.isSessionKey()) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) request %d not sent: no session is open\n"),
                   m_majorOpcode));
        return false;
    }
    ConnectionState connection;
    {
        // The lock covers only the copying: name, port and session id are taken as one consistent
        // set, and no other thread is held up while this one waits on the network.
        const std::lock_guard<std::mutex> lock(stateMutex());
        connection = state();
    }
    Message message(static_cast<std::uint16_t>(connection.serverPort), connection.serverName);
    message.setMajorOpcode(m_majorOpcode);
    message.setMinorOpcode(m_minorOpcode);
    message.setSessionId(connection.sessionId.value());
    message.setBody(m_request);
    unsigned char *key = keyCopy.bytes;
    message.encrypt(key);

    if (message.connect() == -1 || message.send() == -1) {
        m_majorErcode = message.majorErcode();
        m_minorErcode = message.minorErcode();
        return false;
    }
    const int received = message.receive();
    if (received != FrameReader::whole) {
        // Still (1, 1) unless a reply header had arrived.
        m_majorErcode = message.majorErcode();
        m_minorErcode = message.minorErcode();
        // Only a refusal marks the answer unreadable; a reply that merely stopped short does not.
        m_unreadable = received == FrameReader::refused;
        return false;
    }
    // Zero counts as failure too. The pair is not taken from the message on this path, so the
    // status in the header of a reply that did not decrypt is not passed on.
    if (message.decrypt(key) <= 0) {
        m_unreadable = true;
        return false;
    }

    m_majorErcode = message.majorErcode();
    m_minorErcode = message.minorErcode();
    {
        // Assigns the one field instead of writing the earlier copy back, so a server name or port
        // set meanwhile is kept. When exchanges overlap, the last to get here decides the session
        // id.
        const std::lock_guard<std::mutex> lock(stateMutex());
        state().sessionId = NullableInt(message.sessionId());
    }
    m_reply = message.body();
    m_executed = true;
    return true;
}

bool ServerTransaction::succeeded() const
{
    DORVANEL_TRACE();
    // A whole reply with the pair (5, 0) makes execute return true but gives false here.
    return m_executed && m_majorErcode == 0 && m_minorErcode == 0;
}

bool ServerTransaction::unreadable() const
{
    DORVANEL_TRACE();
    return m_unreadable;
}

std::string ServerTransaction::reply() const
{
    DORVANEL_TRACE();
    return m_reply;
}

std::string ServerTransaction::serverName()
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(stateMutex());
    // The returned string is copied before the lock is released, so the caller holds no reference
    // to shared state.
    return state().serverName;
}

void ServerTransaction::setServerName(const std::string &serverName)
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(stateMutex());
    state().serverName = serverName;
}

std::int32_t ServerTransaction::serverPort()
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(stateMutex());
    return state().serverPort;
}

bool ServerTransaction::setServerPort(std::int32_t serverPort)
{
    DORVANEL_TRACE();
    // A refused port, such as 1023 or 65536, leaves the previous one in place.
    if (!isValidPort(serverPort))
        return false;
    const std::lock_guard<std::mutex> lock(stateMutex());
    state().serverPort = serverPort;
    return true;
}

std::int32_t ServerTransaction::sessionId()
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(stateMutex());
    return state().sessionId.value();
}

std::string ServerTransaction::sessionCreationDate()
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(stateMutex());
    return state().sessionCreationDate;
}

void ServerTransaction::setSessionCreationDate(const std::string &sessionCreationDate)
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(stateMutex());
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
