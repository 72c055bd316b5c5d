#pragma once

#include <cstdint>
#include <string>

#include "library/common/ercode.h"
#include "library/common/opcode.h"

namespace network {

// True for the ports the program talks to: 1024 to 65535 inclusive.
bool isValidPort(std::int32_t port);

// One synchronous exchange with the server: one request frame out and one reply frame back, on
// a TLS connection of its own.
//
//     network::ServerTransaction transaction(35, 1, request);
//     if (transaction.execute() && transaction.succeeded())
//         reply.ParseFromString(transaction.reply());
//
// The request is encrypted under the session key of the Cryptographer, the reply decrypted
// under it. The status pair starts at (1, 1): execute() returning false with (1, 1) means that
// no usable answer came (no connection, no complete reply, or a reply that did not decrypt);
// false with another pair means a reply header arrived but the rest did not or could not be
// read. unreadable() tells an answer that came but could not be read from one that never came
// whole. There is no retry.
//
// Nothing is sent without a session: any request but the log-on (3) fails at once with (1, 1)
// while the session key is all zero (before the log-on, after the log-off), and the system log
// says so. Nor is anything sent under an ExchangeStop that was stopped (see exchangestop.h).
//
// The connection state is process-wide: the server name and port (set by the log-on), the
// session id (null until the first completed exchange, then the last one the server sent) and
// the session creation date (set from the log-on reply). None of it is persisted.
class ServerTransaction final
{
public:
    // Status and reason 1, empty reply. The request bytes are copied.
    ServerTransaction(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string request);
    ~ServerTransaction();
    ServerTransaction(const ServerTransaction &) = delete;
    ServerTransaction &operator=(const ServerTransaction &) = delete;

    // True when a whole reply arrived and decrypted; then the status pair, the reply and the
    // process-wide session id are the server's. Cipher-library failures (OpenSSLRuntimeError)
    // and a clock that cannot give UTC time (std::runtime_error) pass through.
    bool execute();

    // True when execute() returned true and the pair is (0, 0).
    bool succeeded() const;
    // True when execute() returned false because a reply came that could not be read: its header
    // refused the frame's lengths, or the frame did not decrypt or authenticate (a tampered tag, a
    // plaintext Body). False when nothing or only part of a reply came, and after a true execute().
    bool unreadable() const;
    common::Ercode majorErcode() const;
    common::Ercode minorErcode() const;
    // A copy of the reply bytes (empty unless execute() returned true).
    std::string reply() const;

    static std::string serverName();
    static void setServerName(const std::string &serverName);
    static std::int32_t serverPort();
    // Stores the port only when isValidPort accepts it; returns whether it was stored.
    static bool setServerPort(std::int32_t serverPort);
    // INT_MIN while null.
    static std::int32_t sessionId();
    static std::string sessionCreationDate();
    static void setSessionCreationDate(const std::string &sessionCreationDate);

private:
    common::Opcode m_majorOpcode;
    common::Opcode m_minorOpcode;
    std::string m_request;
    common::Ercode m_majorErcode = 1;
    common::Ercode m_minorErcode = 1;
    std::string m_reply;
    bool m_executed = false;
    bool m_unreadable = false;
};

} // namespace network
