#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include <sys/types.h>

namespace testsupport {

// A user the peer knows. The peer makes the verifier from the password with its own code
// unless a verifier is given; record holds further User fields by their protobuf JSON names
// ({"user_first_name": "Ada", "user_folder_id": 7}); user_id is given one when absent.
struct PeerUser
{
    std::string name;
    std::string password;
    std::string verifier;
    QJsonObject record;
};

// What the peer stored for an added user.
struct PeerUserAdded
{
    std::int32_t userId = 0;
    std::string nameDigest;
    std::string verifier;
};

// How the peer answers, built by chaining; what is not set is as usual. See tests/peer/README.md.
// A reply that refuses (a status other than (0, 0), or refused()) changes nothing on the peer;
// every other misbehaviour spoils an answer to a change the peer made.
//
//     peer.setBehaviour(PeerBehaviour().status(0, 7).payload("reply").count(1));
class PeerBehaviour final
{
public:
    PeerBehaviour &status(std::int32_t major, std::int32_t minor); // pair in the reply header
    PeerBehaviour &sessionId(std::int32_t sessionId);              // session id in the header
    PeerBehaviour &tamperTag();                                    // flip a bit of the GCM tag
    PeerBehaviour &cutAfter(int bytes); // send only so many bytes of the reply, then close
    PeerBehaviour &length(const std::string &part, std::uint32_t length); // a length word to send
    PeerBehaviour &silent();                                              // never answer
    PeerBehaviour &hold(); // keep the reply until TestPeer::releaseHeld, then send it
    PeerBehaviour &delay(int milliseconds); // wait so long before sending the reply
    // send the reply in pieces of so many bytes, waiting so long before each piece after the first
    PeerBehaviour &trickle(int bytes, int milliseconds);
    PeerBehaviour &bigEndian();                                           // header words big-endian
    PeerBehaviour &plainBody();                       // payload unencrypted in Body, Code empty
    PeerBehaviour &payload(const std::string &bytes); // reply payload instead of the handler's
    PeerBehaviour &rowsTwice(); // every row of the reply's lists sent twice
    // Every row of a select's reply sent twice, the second time with the field at the path (a
    // field of the row, or "record.field" of one nested in it) set to the value.
    PeerBehaviour &rowsVaried(const QString &path, const QJsonValue &value);
    // Every row of a select's reply sent without the field at the path.
    PeerBehaviour &rowsWithout(const QString &path);
    PeerBehaviour &hmac(const std::string &bytes);    // Hmac bytes to send
    PeerBehaviour &refused(); // the (0, 0) reply refuses: the request changes nothing
    PeerBehaviour &count(int replies); // replies it applies to; unset = until changed
    PeerBehaviour &major(std::int32_t majorOpcode); // only replies to this request code
    PeerBehaviour &minor(std::int32_t minorOpcode); // and only to this minor code

    const QJsonObject &settings() const { return m_settings; }

private:
    QJsonObject m_settings;
};

// A behaviour that refuses the next request of a major code: with a reply, the pair (0, 0) and
// that reply instead of the handler's (one whose return_code is 0); without, the error pair
// (5, 1) and no reply. Either way the request changes nothing, as a real server's refusal.
PeerBehaviour refuseNext(std::int32_t majorOpcode,
                         const std::optional<std::string> &refusingReply = std::nullopt);

// One connection as the peer saw it.
struct PeerConnection
{
    bool handshake = false;           // the TLS handshake completed
    bool complete = false;            // a whole request frame arrived
    std::string sni;                  // the server name the client sent, empty when none
    std::vector<std::int32_t> header; // the twenty header words
    std::int32_t majorOpcode = 0;
    std::int32_t minorOpcode = 0;
    std::int32_t sessionId = 0;
    std::int64_t frameLength = 0;
    std::string ivec;
    std::string atag;
    int hmacLength = 0;
    int codeLength = 0;
    int bodyLength = 0;
    bool decrypted = false; // the payload authenticated under the key the peer expected
    std::string payload;    // the decrypted request payload
    std::string key;        // "zero" or "session": the key the peer decrypted with
};

enum class PeerIssuer
{
    Trusted, // the CA that SSL_CERT_FILE points at
    Unknown  // a CA that nothing trusts
};

// Starts the loopback test server (tests/peer) as a child process on a free port of
// 127.0.0.1, waits until it listens, and stops it when destroyed.
//
// The first peer of a process points SSL_CERT_FILE at the test CA, which every later peer of
// the process shares. Start it before the TLS context is prepared, which is the first server
// connection of the process or the program's console being shown (the application component
// prepares the context then): the context reads its trust store once.
//
//     testsupport::TestPeer peer;
//     network::ServerTransaction::setServerName(peer.host());
//     network::ServerTransaction::setServerPort(peer.port());
//     peer.addUser({"ada", "secret"});
//
// Failures of the peer or of a control command throw std::runtime_error; a peer that does not
// start, or answer a command, within ten seconds is such a failure, which names what it waited
// for.
class TestPeer final
{
public:
    TestPeer();
    ~TestPeer();
    TestPeer(const TestPeer &) = delete;
    TestPeer &operator=(const TestPeer &) = delete;

    std::string host() const { return m_host; }
    std::uint16_t port() const { return m_port; }
    std::string caFile() const { return m_caFile; }

    PeerUserAdded addUser(const PeerUser &user);
    void setBehaviour(const PeerBehaviour &behaviour);
    void resetBehaviour();
    // How many replies a hold() behaviour keeps waiting; lets every one of them go.
    int heldReplies();
    void releaseHeld();
    // Serves new connections with a certificate for the hosts (names or addresses).
    void useCertificate(const std::vector<std::string> &hosts,
                        PeerIssuer issuer = PeerIssuer::Trusted);
    // Serves new connections for "127.0.0.1" and "localhost" over one protocol version alone
    // ("TLSv1", "TLSv1_1", "TLSv1_2", "TLSv1_3"); with ciphers (an OpenSSL list such as
    // "AES128-SHA") it offers only those, under an RSA certificate, at security level 0.
    void useProtocol(const std::string &protocol, const std::string &ciphers = std::string());
    std::vector<PeerConnection> received();
    void clearReceived();
    // Rows of the peer's in-memory store.
    void seed(const std::string &table, const QJsonArray &rows);
    QJsonArray dump(const std::string &table);
    // Any control command ({"cmd": name, ...}); returns the answer.
    QJsonObject command(const QJsonObject &arguments);

private:
    // Closes the peer's input and waits so long for it to end; then kills it.
    void stop(std::chrono::milliseconds grace);
    // The next answer line; waitingFor names what it answers in the error when none comes.
    QJsonObject readAnswer(const std::string &waitingFor);

    pid_t m_pid = -1;
    int m_toPeer = -1;
    int m_fromPeer = -1;
    std::string m_buffer;
    std::string m_host;
    std::uint16_t m_port = 0;
    std::string m_caFile;
};

// The requests of one major code (and minor code, when given) that the peer decrypted since its
// last clearReceived(), parsed as Request; a payload that does not parse is parsed as far as it
// goes and reported through parsed.
//
//     const auto reads = testsupport::receivedRequests<yvex::data::SelectDocumentRequest>(peer, 37);
template <class Request>
std::vector<Request> receivedRequests(TestPeer &peer, std::int32_t majorOpcode,
                                      std::optional<std::int32_t> minorOpcode = std::nullopt,
                                      bool *parsed = nullptr)
{
    std::vector<Request> found;
    if (parsed != nullptr)
        *parsed = true;
    for (const PeerConnection &connection : peer.received()) {
        if (connection.majorOpcode != majorOpcode || !connection.decrypted ||
            (minorOpcode && connection.minorOpcode != *minorOpcode))
            continue;
        Request request;
        if (!request.ParseFromString(connection.payload) && parsed != nullptr)
            *parsed = false;
        found.push_back(request);
    }
    return found;
}

// The request codes (major, minor) of every connection the peer saw since its last
// clearReceived(), in order, whether or not its request arrived whole or decrypted: what reached
// the server at all. A connection that brought no header counts as (0, 0).
//
//     EXPECT_EQ(testsupport::receivedCodes(peer), (testsupport::RequestCodes{{56, -23}}));
using RequestCodes = std::vector<std::pair<std::int32_t, std::int32_t>>;
RequestCodes receivedCodes(TestPeer &peer);

} // namespace testsupport
