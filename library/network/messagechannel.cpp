#include "library/network/messagechannel.h"

#include <cerrno>
#include <mutex>
#include <optional>

#include <ace/INET_Addr.h>
#include <ace/SSL/SSL_SOCK_Connector.h>
#include <ace/SSL/SSL_SOCK_Stream.h>
#include <ace/Time_Value.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include "library/common/trace.h"
#include "library/network/exchangestop.h"
#include "library/network/tlscontext.h"

namespace network {
namespace {

std::chrono::milliseconds &limit()
{
    static std::chrono::milliseconds value{std::chrono::seconds(30)};
    return value;
}

ACE_Time_Value timeValue(std::chrono::steady_clock::duration duration)
{
    // A zero time value would mean "do not wait at all": the shortest wait is a microsecond.
    auto micro = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
    if (micro < 1)
        micro = 1;
    return ACE_Time_Value(static_cast<time_t>(micro / 1000000),
                          static_cast<suseconds_t>(micro % 1000000));
}

bool wouldBlock()
{
    return errno == EWOULDBLOCK || errno == EAGAIN;
}

// Moves size bytes in steps (a send or a receive of at most the bytes left, waiting at most the
// timeout) until all have moved, the peer closes or fails, or no byte moved for the whole time
// limit. Returns the number of bytes moved.
template <typename Step> std::size_t transfer(std::size_t size, Step step)
{
    std::size_t done = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    while (done < size) {
        const auto remaining = limit() - (std::chrono::steady_clock::now() - lastProgress);
        if (remaining <= std::chrono::steady_clock::duration::zero())
            break;
        const ssize_t moved = step(done, size - done, timeValue(remaining));
        if (moved > 0) {
            done += static_cast<std::size_t>(moved);
            lastProgress = std::chrono::steady_clock::now();
        } else if (moved == 0 || !wouldBlock()) {
            break;
        }
    }
    return done;
}

} // namespace

namespace {

// ACE writes its verify mode into the shared SSL_CTX each time a stream takes the context, so
// streams are made one at a time: exchanges may run on worker threads.
std::mutex &streamMutex()
{
    static std::mutex mutex;
    return mutex;
}

ACE_SSL_Context *lockedContext(std::unique_lock<std::mutex> &lock)
{
    lock = std::unique_lock<std::mutex>(streamMutex());
    return TlsContext::prepared();
}

} // namespace

struct MessageChannel::Connection
{
    Connection() : stream(lockedContext(streamLock)) { streamLock.unlock(); }

    // Held while the stream is made; declared first so that it is set before the stream.
    std::unique_lock<std::mutex> streamLock;

    ACE_SSL_SOCK_Connector connector;
    ACE_SSL_SOCK_Stream stream;
    bool connected = false;
    // The socket under the stops over the thread that connected, while it is open.
    std::optional<StoppableConnection> stoppable;
};

MessageChannel::MessageChannel(std::uint16_t port, const std::string &host)
    : m_port(port), m_host(host), m_connection(std::make_unique<Connection>())
{
    DORVANEL_TRACE();
    m_connection->stream.disable(ACE_NONBLOCK);
}

MessageChannel::~MessageChannel()
{
    DORVANEL_TRACE();
    // Left before the socket is closed, so that a stop never shuts a socket number reused since.
    m_connection->stoppable.reset();
    if (m_connection->connected)
        m_connection->stream.close_reader();
    m_connection->stream.close();
}

int MessageChannel::connect()
{
    DORVANEL_TRACE();
    if (m_host.empty() || m_port == 0)
        return -1;
    ACE_INET_Addr address;
    if (address.set(m_port, m_host.c_str(), 1, AF_UNSPEC) == -1)
        return -1;

    // The server must prove it is the configured host: a numeric host is checked against the
    // certificate's addresses, a name against its names (and sent as SNI).
    SSL *ssl = m_connection->stream.ssl();
    X509_VERIFY_PARAM *parameters = SSL_get0_param(ssl);
    if (X509_VERIFY_PARAM_set1_ip_asc(parameters, m_host.c_str()) != 1) {
        SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (SSL_set1_host(ssl, m_host.c_str()) != 1 ||
            SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                     const_cast<char *>(m_host.c_str())) != 1)
            return -1;
    }
    SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);

    const ACE_Time_Value timeout = timeValue(limit());
    if (m_connection->connector.connect(m_connection->stream, address, &timeout) == -1)
        return -1;
    m_connection->connected = true;
    // A stop that came while the connection was made ends it here; one that comes later shuts it.
    m_connection->stoppable.emplace(static_cast<int>(m_connection->stream.get_handle()));
    if (m_connection->stoppable->stopped())
        return -1;
    m_connection->stream.disable(ACE_NONBLOCK);
    // Belt and braces: the handshake has already failed unless both hold.
    X509 *certificate = SSL_get1_peer_certificate(ssl);
    const bool verified = certificate != nullptr && SSL_get_verify_result(ssl) == X509_V_OK;
    X509_free(certificate);
    return verified ? 0 : -1;
}

long MessageChannel::writeAll(const char *data, std::size_t size)
{
    DORVANEL_TRACE();
    if (!m_connection->connected)
        return 0;
    return static_cast<long>(
        transfer(size, [&](std::size_t done, std::size_t left, const ACE_Time_Value &timeout) {
            return m_connection->stream.send(data + done, left, &timeout);
        }));
}

bool MessageChannel::readExact(char *buffer, std::size_t size)
{
    DORVANEL_TRACE();
    if (!m_connection->connected)
        return false;
    return transfer(size, [&](std::size_t done, std::size_t left, const ACE_Time_Value &timeout) {
               return m_connection->stream.recv(buffer + done, left, &timeout);
           }) == size;
}

std::chrono::milliseconds MessageChannel::timeLimit()
{
    DORVANEL_TRACE();
    return limit();
}

void MessageChannel::setTimeLimit(std::chrono::milliseconds value)
{
    DORVANEL_TRACE();
    limit() = value;
}

std::uint16_t MessageChannel::port() const
{
    DORVANEL_TRACE();
    return m_port;
}

const std::string &MessageChannel::host() const
{
    DORVANEL_TRACE();
    return m_host;
}

} // namespace network
