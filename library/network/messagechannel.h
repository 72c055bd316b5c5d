#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace network {

// The TLS connection of one frame exchange: a TLS stream to the server's host and port, built on
// the process-wide TLS context (see TlsContext).
//
// Connecting looks the host up (a numeric host needs no lookup), makes the TCP connection and the
// TLS handshake, which verifies the server: its certificate chain must lead to a trusted root and
// the certificate must be issued for the host (the host name, with SNI, or the numeric address).
// Connecting, writing and reading each give up when the time limit passes without the operation
// completing or making progress; the limit is 30 s unless changed. Destroying the channel closes
// the read side, then the stream (the TLS close, then the socket); it never waits for the server.
//
// A channel connected on a thread under an ExchangeStop is under that stop: a stop ends whatever
// it waits for at once (the host's address, the connection, the handshake, a write or a read),
// and the operation fails.
class MessageChannel
{
public:
    // An unconnected channel.
    MessageChannel(std::uint16_t port, const std::string &host);
    virtual ~MessageChannel();
    MessageChannel(const MessageChannel &) = delete;
    MessageChannel &operator=(const MessageChannel &) = delete;

    std::uint16_t port() const;
    const std::string &host() const;

    // 0 when connected and the server verified, -1 otherwise.
    int connect();

    // Writes the bytes; returns the number written, which is less than size when the write
    // failed, ran out of time or was stopped.
    long writeAll(const char *data, std::size_t size);

    // Reads exactly size bytes; false on end of stream, error, time-out or a stop.
    bool readExact(char *buffer, std::size_t size);

    // The time limit of connecting, writing and reading, for the whole process (30 s).
    static std::chrono::milliseconds timeLimit();
    static void setTimeLimit(std::chrono::milliseconds limit);

private:
    struct Connection;

    std::uint16_t m_port;
    std::string m_host;
    std::unique_ptr<Connection> m_connection;
};

} // namespace network
