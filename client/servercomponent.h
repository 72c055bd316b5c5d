#pragma once

#include <string>

#include <QObject>

#include "client/abstractservercomponent.h"

namespace network {
class ServerTransaction;
} // namespace network

// The server component of the application component. It filters the requests that reach it:
//
// - codes below 3 and above 64 (every local request, and 65, which travels only directly) and
//   the codes no bus sender uses or that travel only directly (11, 12, 19, 26, 27, 34, 38, 43,
//   44, 57, 58, 59) are dropped without a transaction or a reply;
// - 3, the log-on, installs the session key and the signed-in user (below);
// - 61, the message update, goes out with the current UTC time stamped into the message's
//   modification date, and its reply carries the stamped request;
// - every other code from 4 to 64 runs the default transaction.
//
// The log-on clears the signed-in user and the session key first (it travels under the all-zero
// key, and a failed log-on leaves the program logged off). A reply with the pair (0, 0) is a
// success only when it parses, its three flags are true, its key text holds a key and it carries
// the user record: then the key, the user and the session creation date are installed and the
// reply is delivered as it came. Every other outcome installs nothing, and none reaches the bus
// as a success: a (0, 0) reply that did not sign a user on, or a reply whose frame could not be
// read, delivers (-1, 2); a transaction that brought no reply delivers (-1, 1); both with empty
// reply bytes. A refusal of the server (a bad password, an unknown user) is delivered with the
// server's pair and reply bytes.
class ServerComponent : public AbstractServerComponent
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerComponent)

public:
    static constexpr int sessionKeyTextLength = 34;
    static constexpr int sessionKeyLength = 16;

    explicit ServerComponent(QObject *parent = nullptr);
    ~ServerComponent() override;

    // The log-on exchange for the request (3, minorOpcode, AuthenticateUserRequest bytes).
    void authenticateUserRequestHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                        const std::string &request);

    // The message update for (61, minorOpcode, UpdateMessageRequest bytes). Bytes that do not
    // parse, or a stamped request that does not serialize, are dropped without a reply.
    void updateMessageRequestHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request);

    // The session key of a log-on reply's key text: exactly 34 characters, the first two skipped
    // whatever they are, the other 32 hexadecimal digits (either case), two per byte, most
    // significant first. True when the text held a key; the 16 bytes were then copied into the
    // key buffer, which is written only on success.
    static bool decodeSessionKey(unsigned char *key, const std::string &text);

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

private:
    // The two endings of the log-on: the transaction brought the pair (0, 0), or it did not.
    void deliverAuthenticateUserReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request,
                                      const network::ServerTransaction &transaction);
    void deliverAuthenticateUserError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request,
                                      const network::ServerTransaction &transaction, bool executed);

    // Installs the session of a log-on reply's bytes: true when the reply parsed, its flags were
    // all true, its key text held a key and it carried the user. Installs nothing otherwise.
    static bool installSession(const std::string &reply);
};
