#include "library/network/messagechannel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>

#include <ace/SSL/SSL_Context.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "library/common/trace.h"
#include "library/network/exchangestop.h"
#include "library/network/hostlookup.h"
#include "library/network/tlscontext.h"

namespace network {
namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds &limit()
{
    static std::chrono::milliseconds value{std::chrono::seconds(30)};
    return value;
}

// ACE writes its verify mode into the shared SSL_CTX each time the context is asked for, so it is
// asked one thread at a time: exchanges may run on worker threads.
SSL *newSsl()
{
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    return ::SSL_new(TlsContext::prepared()->context());
}

// What a TLS call that could not finish waits for: the socket readable or writable; 0 when the
// call failed (the peer closed, or a TLS or socket error).
short awaited(SSL *ssl, int result)
{
    switch (::SSL_get_error(ssl, result)) {
    case SSL_ERROR_WANT_READ:
        return POLLIN;
    case SSL_ERROR_WANT_WRITE:
        return POLLOUT;
    default:
        return 0;
    }
}

} // namespace

// The socket, non-blocking, and its TLS state. Every wait of the exchange goes through waits,
// under the stops over the thread that connected.
struct MessageChannel::Connection
{
    Connection() = default;
    ~Connection()
    {
        if (ssl != nullptr)
            ::SSL_free(ssl);
        if (socket >= 0)
            ::close(socket);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Moves size bytes in steps (a TLS write or read of at most the bytes left) until all have
    // moved, the peer closes, the connection fails or is stopped, or no byte moved for the whole
    // time limit. Returns the number of bytes moved.
    template <typename Step> std::size_t transfer(std::size_t size, Step step)
    {
        std::size_t done = 0;
        auto deadline = Clock::now() + limit();
        while (done < size && !waits.stopped()) {
            ::ERR_clear_error();
            const int moved = step(done, std::min<std::size_t>(size - done, INT_MAX));
            if (moved > 0) {
                done += static_cast<std::size_t>(moved);
                deadline = Clock::now() + limit();
                continue;
            }
            const short events = awaited(ssl, moved);
            if (events == 0) {
                broken = true;
                break;
            }
            if (waits.wait(socket, events, deadline) != StoppableWait::Outcome::ready)
                break;
        }
        return done;
    }

    int socket = -1;
    SSL *ssl = nullptr;
    StoppableWait waits;
    // The handshake is done.
    bool connected = false;
    // A read or a write failed: the stream is not closed with a TLS close.
    bool broken = false;
};

MessageChannel::MessageChannel(std::uint16_t port, const std::string &host)
    : m_port(port), m_host(host), m_connection(std::make_unique<Connection>())
{
    DORVANEL_TRACE();
}

MessageChannel::~MessageChannel()
{
    DORVANEL_TRACE();
    Connection &connection = *m_connection;
    if (connection.connected && !connection.broken && !connection.waits.stopped()) {
        ::shutdown(connection.socket, SHUT_RD);
        // Sends the TLS close if the socket takes it now; the server's is not waited for.
        ::SSL_shutdown(connection.ssl);
        ::ERR_clear_error();
    }
}

int MessageChannel::connect()
{
    DORVANEL_TRACE();
    if (m_host.empty() || m_port == 0)
        return -1;
    Connection &connection = *m_connection;
    // One time limit for the lookup, the connection and the handshake together.
    const auto deadline = Clock::now() + limit();
    connection.waits = StoppableWait();
    if (connection.waits.stopped())
        return -1;
    HostLookup lookup(m_host, m_port);
    if (!lookup.wait(connection.waits, deadline))
        return -1;

    connection.ssl = newSsl();
    if (connection.ssl == nullptr)
        return -1;
    SSL *ssl = connection.ssl;
    // The server must prove it is the configured host: a numeric host is checked against the
    // certificate's addresses, a name against its names (and sent as SNI).
    X509_VERIFY_PARAM *parameters = SSL_get0_param(ssl);
    if (X509_VERIFY_PARAM_set1_ip_asc(parameters, m_host.c_str()) != 1) {
        SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (SSL_set1_host(ssl, m_host.c_str()) != 1 ||
            SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                     const_cast<char *>(m_host.c_str())) != 1)
            return -1;
    }
    SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
    // A write may end after any whole record, and be taken up again from where it ended.
    SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

    connection.socket =
        ::socket(lookup.address()->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (connection.socket < 0)
        return -1;
    if (::connect(connection.socket, lookup.address(), lookup.length()) != 0) {
        if (errno != EINPROGRESS)
            return -1;
        if (connection.waits.wait(connection.socket, POLLOUT, deadline) !=
            StoppableWait::Outcome::ready)
            return -1;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(connection.socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return -1;
    }

    if (SSL_set_fd(ssl, connection.socket) != 1)
        return -1;
    for (;;) {
        ::ERR_clear_error();
        const int result = ::SSL_connect(ssl);
        if (result == 1)
            break;
        const short events = awaited(ssl, result);
        if (events == 0 || connection.waits.wait(connection.socket, events, deadline) !=
                               StoppableWait::Outcome::ready)
            return -1;
    }
    connection.connected = true;
    // Belt and braces: the handshake has already failed unless both hold.
    X509 *certificate = SSL_get1_peer_certificate(ssl);
    const bool verified = certificate != nullptr && SSL_get_verify_result(ssl) == X509_V_OK;
    X509_free(certificate);
    return verified ? 0 : -1;
}

long MessageChannel::writeAll(const char *data, std::size_t size)
{
    DORVANEL_TRACE();
    Connection &connection = *m_connection;
    if (!connection.connected)
        return 0;
    return static_cast<long>(connection.transfer(size, [&](std::size_t done, std::size_t left) {
        return ::SSL_write(connection.ssl, data + done, static_cast<int>(left));
    }));
}

bool MessageChannel::readExact(char *buffer, std::size_t size)
{
    DORVANEL_TRACE();
    Connection &connection = *m_connection;
    if (!connection.connected)
        return false;
    return connection.transfer(size, [&](std::size_t done, std::size_t left) {
        return ::SSL_read(connection.ssl, buffer + done, static_cast<int>(left));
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
