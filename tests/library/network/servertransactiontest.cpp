// The server transaction against the loopback test server over real, verified TLS.

#include "library/network/servertransaction.h"

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QJsonObject>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "library/crypto/cryptographer.h"
#include "library/network/exchangestop.h"
#include "library/network/hostlookup.h"
#include "library/network/messagechannel.h"
#include "library/network/tlscontext.h"
#include "tests/support/testpeer.h"

using network::ServerTransaction;
using testsupport::PeerBehaviour;
using testsupport::PeerIssuer;

namespace {

// The process-wide state as it is before anything ran.
const std::int32_t initialPort = ServerTransaction::serverPort();
const std::string initialName = ServerTransaction::serverName();
const std::int32_t initialSessionId = ServerTransaction::sessionId();
const std::string initialCreationDate = ServerTransaction::sessionCreationDate();

constexpr std::int32_t unhandledCode = 42;

struct Outcome
{
    bool executed;
    std::int32_t major;
    std::int32_t minor;
    bool succeeded;
    std::string reply;
    bool unreadable;
};

Outcome run(std::int32_t majorOpcode, const std::string &request = std::string())
{
    ServerTransaction transaction(majorOpcode, 1, request);
    const bool executed = transaction.execute();
    return {executed,
            transaction.majorErcode(),
            transaction.minorErcode(),
            transaction.succeeded(),
            transaction.reply(),
            transaction.unreadable()};
}

// The 16 key bytes of a log-on reply's key text: two skipped characters, then 32 hex digits.
std::string keyOf(const std::string &text)
{
    std::string key;
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        key.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return key;
}

class ServerTransactionTest : public ::testing::Test
{
protected:
    // The TLS context is prepared on a worker thread, as the program does once its console is
    // shown; the first exchange does not wait for that to end on its own but meets it, and every
    // test below holds the verification rules on the context that the worker prepared.
    static void SetUpTestSuite()
    {
        peer = std::make_unique<testsupport::TestPeer>();
        preparation = network::TlsContext::prepareInBackground();
        peer->addUser({sessionUser, sessionPassword, "", QJsonObject{}});
    }
    static void TearDownTestSuite()
    {
        preparation = std::future<void>();
        peer.reset();
    }

    void SetUp() override
    {
        ServerTransaction::setServerName(peer->host());
        ASSERT_TRUE(ServerTransaction::setServerPort(peer->port()));
        peer->resetBehaviour();
        openSession();
        peer->clearReceived();
    }

    void TearDown() override { network::MessageChannel::setTimeLimit(std::chrono::seconds(30)); }

    static testsupport::PeerConnection lastConnection()
    {
        const auto connections = peer->received();
        return connections.empty() ? testsupport::PeerConnection{} : connections.back();
    }

    static std::string logOnRequest(const std::string &name, const std::string &password)
    {
        yvex::data::AuthenticateUserRequest request;
        request.set_user_name(Cryptographer::instance().hashUserName(name));
        request.set_user_password(Cryptographer::instance().hashSecret(password));
        std::string bytes;
        EXPECT_TRUE(request.SerializeToString(&bytes));
        return bytes;
    }

    // The next reply only.
    static void behave(PeerBehaviour behaviour) { peer->setBehaviour(behaviour.count(1)); }

    // Logs on as the suite's user and takes the session key, as the program does: nothing but
    // the log-on is sent without one.
    static void openSession()
    {
        Cryptographer::instance().clearKey();
        ServerTransaction logOn(3, 1, logOnRequest(sessionUser, sessionPassword));
        ASSERT_TRUE(logOn.execute() && logOn.succeeded());
        yvex::data::AuthenticateUserReply reply;
        ASSERT_TRUE(reply.ParseFromString(logOn.reply()));
        const std::string key = keyOf(reply.session_crypto_ekey());
        ASSERT_EQ(key.size(), 16U);
        std::copy(key.begin(), key.end(), Cryptographer::instance().key());
    }

    static constexpr const char *sessionUser = "session";
    static constexpr const char *sessionPassword = "session password";

    static std::unique_ptr<testsupport::TestPeer> peer;
    static std::future<void> preparation;
};

std::unique_ptr<testsupport::TestPeer> ServerTransactionTest::peer;
std::future<void> ServerTransactionTest::preparation;

TEST_F(ServerTransactionTest, ProcessStateStartsEmpty)
{
    EXPECT_EQ(initialPort, 0);
    EXPECT_EQ(initialName, "");
    EXPECT_EQ(initialSessionId, INT_MIN);
    EXPECT_EQ(initialCreationDate, "");
    ServerTransaction::setSessionCreationDate("2026-12-14 08:30:00");
    EXPECT_EQ(ServerTransaction::sessionCreationDate(), "2026-12-14 08:30:00");
}

TEST_F(ServerTransactionTest, LogsOnUnderTheZeroKeyAndTalksUnderTheSessionKey)
{
    Cryptographer::instance().clearKey();
    behave(PeerBehaviour().sessionId(INT_MIN));
    run(3, logOnRequest(sessionUser, "wrong"));
    peer->clearReceived();
    peer->addUser({"ada", "correct horse", "",
                   QJsonObject{{"user_first_name", "Ada"}, {"user_folder_id", 7}}});
    const std::string request = logOnRequest("ada", "correct horse");

    ServerTransaction logOn(3, 1, request);
    ASSERT_TRUE(logOn.execute());
    EXPECT_TRUE(logOn.succeeded());
    yvex::data::AuthenticateUserReply reply;
    ASSERT_TRUE(reply.ParseFromString(logOn.reply()));
    EXPECT_TRUE(reply.user_name_found());
    EXPECT_TRUE(reply.user_password_decoded());
    EXPECT_TRUE(reply.user_session_inserted());
    ASSERT_EQ(reply.session_crypto_ekey().size(), 34U);
    EXPECT_EQ(ServerTransaction::sessionId(), reply.session_id());
    EXPECT_EQ(reply.user().user_name(), Cryptographer::instance().hashUserName("ada"));
    EXPECT_EQ(reply.user().user_first_name(), "Ada");
    EXPECT_EQ(reply.user().user_folder_id(), 7);
    // The verifier the peer made with Python's hashlib checks here.
    EXPECT_TRUE(Cryptographer::instance().checkVerifier(
        Cryptographer::instance().hashSecret("correct horse"),
        reply.user().user_security_descriptor().password()));

    // What went over the wire: an empty Hmac, Ivec, Atag, the ciphertext and no Body.
    testsupport::PeerConnection sent = lastConnection();
    ASSERT_TRUE(sent.complete);
    EXPECT_EQ(sent.key, "zero");
    EXPECT_TRUE(sent.decrypted);
    EXPECT_EQ(sent.payload, request);
    EXPECT_EQ(sent.frameLength, static_cast<std::int64_t>(112 + request.size()));
    EXPECT_EQ(sent.hmacLength, 0);
    EXPECT_EQ(sent.codeLength, static_cast<int>(request.size()));
    EXPECT_EQ(sent.bodyLength, 0);
    ASSERT_EQ(sent.header.size(), 20U);
    EXPECT_EQ(sent.header[0], 1);
    EXPECT_EQ(sent.header[1], INT_MIN);
    EXPECT_EQ(sent.header[2], 0);
    EXPECT_EQ(sent.header[3], 1);
    EXPECT_EQ(sent.header[4], 0);
    EXPECT_EQ(sent.header[5], 3);
    EXPECT_EQ(sent.header[6], 1);
    EXPECT_EQ(sent.header[7], 1);
    EXPECT_EQ(sent.header[8], 1);
    EXPECT_GE(sent.header[10], 1);
    EXPECT_LE(sent.header[10], 12);
    EXPECT_TRUE(sent.sni.empty()); // a numeric host sends no server name

    // The session key from the reply carries the next exchange: ending the session.
    const std::string key = keyOf(reply.session_crypto_ekey());
    ASSERT_EQ(key.size(), 16U);
    std::copy(key.begin(), key.end(), Cryptographer::instance().key());
    peer->clearReceived();
    const Outcome end = run(4);
    EXPECT_TRUE(end.executed);
    EXPECT_TRUE(end.succeeded);
    sent = lastConnection();
    EXPECT_EQ(sent.key, "session");
    EXPECT_EQ(sent.sessionId, reply.session_id());
    // An empty request goes out as 112 bytes with nothing encrypted and no random bytes drawn.
    EXPECT_EQ(sent.frameLength, 112);
    EXPECT_EQ(sent.ivec, std::string(16, '\0'));
    EXPECT_EQ(ServerTransaction::sessionId(), INT_MIN);
}

TEST_F(ServerTransactionTest, PeerChecksAVerifierTheProgramMade)
{
    Cryptographer &cryptographer = Cryptographer::instance();
    peer->addUser(
        {"bob", "", cryptographer.makeVerifier(cryptographer.hashSecret("pass word")), {}});

    cryptographer.clearKey();
    EXPECT_TRUE(run(3, logOnRequest("bob", "pass word")).succeeded);

    Cryptographer::instance().clearKey();
    const Outcome wrongPassword = run(3, logOnRequest("bob", "Pass word"));
    EXPECT_TRUE(wrongPassword.executed);
    EXPECT_FALSE(wrongPassword.succeeded);
    EXPECT_EQ(wrongPassword.major, 61);
    EXPECT_EQ(wrongPassword.minor, 0); // the reason 1 the peer sent reads as 0

    const Outcome unknownUser = run(3, logOnRequest("carol", "pass word"));
    EXPECT_TRUE(unknownUser.executed);
    EXPECT_EQ(unknownUser.major, 88);
}

TEST_F(ServerTransactionTest, SessionIdFollowsEveryCompletedReply)
{
    behave(PeerBehaviour().sessionId(INT_MIN));
    run(unhandledCode);
    EXPECT_EQ(ServerTransaction::sessionId(), INT_MIN);

    behave(PeerBehaviour().sessionId(42));
    run(unhandledCode, "first");
    EXPECT_EQ(lastConnection().sessionId, INT_MIN);
    EXPECT_EQ(ServerTransaction::sessionId(), 42);

    behave(PeerBehaviour().sessionId(INT_MIN));
    run(unhandledCode, "second");
    EXPECT_EQ(lastConnection().sessionId, 42);
    EXPECT_EQ(ServerTransaction::sessionId(), INT_MIN);

    run(unhandledCode, "third");
    EXPECT_EQ(lastConnection().sessionId, INT_MIN);
}

TEST_F(ServerTransactionTest, RequestFramesCarryFreshIvecs)
{
    run(unhandledCode, "same payload");
    run(unhandledCode, "same payload");
    const auto connections = peer->received();
    ASSERT_EQ(connections.size(), 2U);
    EXPECT_EQ(connections[0].frameLength, 112 + 12);
    EXPECT_EQ(connections[0].payload, "same payload");
    EXPECT_NE(connections[0].ivec, connections[1].ivec);
    EXPECT_NE(connections[0].atag, connections[1].atag);
}

struct PairCase
{
    std::int32_t sentMajor;
    std::int32_t sentMinor;
    std::int32_t major;
    std::int32_t minor;
    bool succeeded;
};

TEST_F(ServerTransactionTest, CarriesTheServersStatusPair)
{
    const PairCase cases[] = {{0, 0, 0, 0, true},  {0, 7, 0, 7, false}, {1, 1, 0, 0, true},
                              {1, 5, 0, 5, false}, {3, 1, 3, 0, false}, {-1, 1, -1, 0, false}};
    for (const PairCase &row : cases) {
        SCOPED_TRACE(std::to_string(row.sentMajor) + "," + std::to_string(row.sentMinor));
        behave(PeerBehaviour().status(row.sentMajor, row.sentMinor).payload("reply"));
        const Outcome outcome = run(unhandledCode, "request");
        EXPECT_TRUE(outcome.executed);
        EXPECT_EQ(outcome.major, row.major);
        EXPECT_EQ(outcome.minor, row.minor);
        EXPECT_EQ(outcome.succeeded, row.succeeded);
        EXPECT_EQ(outcome.reply, "reply");
        EXPECT_FALSE(outcome.unreadable);
    }
}

TEST_F(ServerTransactionTest, ReadsABigEndianReply)
{
    behave(PeerBehaviour().status(3, 1).sessionId(77).bigEndian().payload("pong"));
    const Outcome outcome = run(unhandledCode);
    EXPECT_TRUE(outcome.executed);
    EXPECT_EQ(outcome.major, 3);
    EXPECT_EQ(outcome.minor, 0);
    EXPECT_EQ(outcome.reply, "pong");
    EXPECT_EQ(ServerTransaction::sessionId(), 77);
}

// A whole frame that does not decrypt or authenticate came but cannot be read.
TEST_F(ServerTransactionTest, UndecryptableRepliesFailAndChangeNothing)
{
    behave(PeerBehaviour().sessionId(5));
    run(unhandledCode);
    ASSERT_EQ(ServerTransaction::sessionId(), 5);

    const PeerBehaviour cases[] = {
        PeerBehaviour().status(0, 0).sessionId(77).tamperTag().payload("reply"),
        PeerBehaviour().status(0, 0).sessionId(77).plainBody().payload("reply")};
    for (const PeerBehaviour &behaviour : cases) {
        behave(behaviour);
        const Outcome outcome = run(unhandledCode, "request");
        EXPECT_FALSE(outcome.executed);
        EXPECT_EQ(outcome.major, 1);
        EXPECT_EQ(outcome.minor, 1);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_TRUE(outcome.reply.empty());
        EXPECT_TRUE(outcome.unreadable);
        EXPECT_EQ(ServerTransaction::sessionId(), 5);
    }
}

struct BrokenReplyCase
{
    const char *name;
    PeerBehaviour behaviour;
    std::int32_t major; // the pair the transaction reports
    std::int32_t minor;
    bool unreadable; // a frame came whose header refuses it, rather than one cut short
};

TEST_F(ServerTransactionTest, CutOrMalformedRepliesFail)
{
    // The header's pair is (5, 6): once a header arrived, its pair is what the transaction has.
    const auto reply = [] { return PeerBehaviour().status(5, 6); };
    const BrokenReplyCase cases[] = {
        {"closed before the header", PeerBehaviour().cutAfter(0), 1, 1, false},
        {"header cut after 40 bytes", reply().cutAfter(40), 1, 1, false},
        {"Code cut short", reply().cutAfter(80 + 32 + 3).payload("0123456789"), 5, 6, false},
        {"Ivec length 15", reply().length("ivec", 15).payload("reply"), 5, 6, true},
        {"Atag length 17", reply().length("atag", 17).payload("reply"), 5, 6, true},
        {"Code length 4294967295", reply().length("code", 0xFFFFFFFFu).payload("reply"), 5, 6,
         true},
        {"Body length over 64 MiB", reply().length("body", (64u << 20) + 1), 5, 6, true},
        // A length that promises more than comes cannot be told from a connection cut short.
        {"Code longer than sent", reply().length("code", 10).payload("abc"), 5, 6, false},
    };
    for (const BrokenReplyCase &row : cases) {
        SCOPED_TRACE(row.name);
        behave(row.behaviour);
        const Outcome outcome = run(unhandledCode, "request");
        EXPECT_FALSE(outcome.executed);
        EXPECT_EQ(outcome.major, row.major);
        EXPECT_EQ(outcome.minor, row.minor);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_TRUE(outcome.reply.empty());
        EXPECT_EQ(outcome.unreadable, row.unreadable);
    }
}

TEST_F(ServerTransactionTest, SilentPeerTimesOut)
{
    network::MessageChannel::setTimeLimit(std::chrono::seconds(1));
    behave(PeerBehaviour().silent());
    const Outcome outcome = run(unhandledCode, "anyone there?");
    EXPECT_FALSE(outcome.executed);
    EXPECT_EQ(outcome.major, 1);
    EXPECT_EQ(outcome.minor, 1);
    EXPECT_FALSE(outcome.unreadable);
}

// The time limit bounds each wait for the next bytes, not the whole exchange: a long reply that
// arrives steadily, in pieces each far within the limit, is read whole however long it takes in
// all.
TEST_F(ServerTransactionTest, AReplyTrickledOverMoreThanTheTimeLimitIsReadWhole)
{
    const auto limit = std::chrono::milliseconds(1000);
    network::MessageChannel::setTimeLimit(limit);
    std::string payload;
    for (int index = 0; index < 3000; ++index)
        payload.push_back(static_cast<char>(index % 251));
    // About 21 pieces of 150 bytes, 100 ms apart: two seconds in all.
    behave(PeerBehaviour().status(0, 0).payload(payload).trickle(150, 100));
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = run(unhandledCode, "request");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    EXPECT_GT(took.count(), (limit + std::chrono::milliseconds(500)).count());
    EXPECT_TRUE(outcome.executed);
    EXPECT_EQ(outcome.major, 0);
    EXPECT_EQ(outcome.minor, 0);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_FALSE(outcome.unreadable);
    EXPECT_EQ(outcome.reply.size(), payload.size());
    EXPECT_TRUE(outcome.reply == payload) << "the reply read differs from the one sent";
}

bool localhostIsLoopbackV4()
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo("localhost", nullptr, &hints, &found) != 0)
        return false;
    const bool loopback =
        found->ai_family == AF_INET &&
        reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    freeaddrinfo(found);
    return loopback;
}

struct RefusalCase
{
    const char *name;
    std::vector<std::string> certificateHosts;
    PeerIssuer issuer;
    const char *connectTo;
};

TEST_F(ServerTransactionTest, RefusesAServerItCannotVerify)
{
    const RefusalCase cases[] = {
        {"certificate for another name, numeric host",
         {"wrong.invalid"},
         PeerIssuer::Trusted,
         "127.0.0.1"},
        {"certificate for another address",
         {"127.0.0.2", "localhost"},
         PeerIssuer::Trusted,
         "127.0.0.1"},
        {"certificate for another name",
         {"127.0.0.1", "other.invalid"},
         PeerIssuer::Trusted,
         "localhost"},
        {"unknown CA", {"127.0.0.1", "localhost"}, PeerIssuer::Unknown, "127.0.0.1"},
    };
    const bool haveLocalhost = localhostIsLoopbackV4();
    for (const RefusalCase &row : cases) {
        SCOPED_TRACE(row.name);
        if (std::string(row.connectTo) == "localhost" && !haveLocalhost)
            continue;
        peer->useCertificate(row.certificateHosts, row.issuer);
        peer->clearReceived();
        ServerTransaction::setServerName(row.connectTo);
        const Outcome outcome = run(unhandledCode, "secret request");
        EXPECT_FALSE(outcome.executed);
        EXPECT_EQ(outcome.major, 1);
        EXPECT_EQ(outcome.minor, 1);
        // The handshake failed, so the request never left the program.
        for (const auto &connection : peer->received()) {
            EXPECT_FALSE(connection.handshake);
            EXPECT_FALSE(connection.complete);
        }
    }
    peer->useCertificate({"127.0.0.1", "localhost"});
}

// Whether a bare OpenSSL client that allows the version alone, at security level 0 and with
// every suite, completes a handshake with the listener: the peer really offers that version.
bool listenerSpeaks(std::uint16_t port, int version)
{
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()),
                                                                    &SSL_CTX_free);
    if (!context)
        return false;
    SSL_CTX_set_security_level(context.get(), 0);
    SSL_CTX_set_min_proto_version(context.get(), version);
    SSL_CTX_set_max_proto_version(context.get(), version);
    SSL_CTX_set_cipher_list(context.get(), "ALL:@SECLEVEL=0");
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool spoke = false;
    if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        SSL *ssl = SSL_new(context.get());
        SSL_set_fd(ssl, socket);
        spoke = SSL_connect(ssl) == 1 && SSL_version(ssl) == version;
        SSL_free(ssl);
    }
    ::close(socket);
    return spoke;
}

struct ProtocolCase
{
    const char *protocol; // as the peer names it
    int version;          // as OpenSSL names it
    const char *ciphers;  // the only suites offered; empty for the version's defaults
    bool accepted;
};

// The program speaks TLS 1.2 or later only: a server offering an older version is refused at
// the handshake, even with a suite that the machine's OpenSSL would otherwise take, and the
// request never leaves the program.
TEST_F(ServerTransactionTest, SpeaksTls12OrLaterOnly)
{
    const ProtocolCase cases[] = {
        {"TLSv1_1", TLS1_1_VERSION, "AES128-SHA", false},
        {"TLSv1", TLS1_VERSION, "AES128-SHA", false},
        {"TLSv1_2", TLS1_2_VERSION, "", true},
        {"TLSv1_3", TLS1_3_VERSION, "", true},
    };
    std::vector<std::string> unavailable;
    for (const ProtocolCase &row : cases) {
        SCOPED_TRACE(row.protocol);
        peer->useProtocol(row.protocol, row.ciphers);
        if (!listenerSpeaks(peer->port(), row.version)) {
            unavailable.push_back(row.protocol);
            continue;
        }
        peer->clearReceived();
        const Outcome outcome = run(unhandledCode, "secret request");
        EXPECT_EQ(outcome.executed, row.accepted);
        const auto connections = peer->received();
        ASSERT_FALSE(connections.empty());
        for (const auto &connection : connections) {
            EXPECT_EQ(connection.handshake, row.accepted);
            EXPECT_EQ(connection.complete, row.accepted);
            EXPECT_EQ(connection.decrypted, row.accepted);
        }
        if (!row.accepted) {
            // Failed as a failed connect does.
            EXPECT_EQ(outcome.major, 1);
            EXPECT_EQ(outcome.minor, 1);
        }
    }
    peer->useCertificate({"127.0.0.1", "localhost"});
    if (!unavailable.empty()) {
        std::string names;
        for (const std::string &name : unavailable)
            names += " " + name;
        GTEST_SKIP() << "this machine's OpenSSL cannot offer:" << names;
    }
}

TEST_F(ServerTransactionTest, VerifiesAHostNameAndSendsIt)
{
    if (!localhostIsLoopbackV4())
        GTEST_SKIP() << "localhost does not resolve to 127.0.0.1 first here";
    ServerTransaction::setServerName("localhost");
    EXPECT_TRUE(run(unhandledCode).executed);
    EXPECT_EQ(lastConnection().sni, "localhost");
}

// Only the log-on travels without a session: under the cleared key every other request fails at
// once, before a connection, and the server sees nothing of it.
TEST_F(ServerTransactionTest, NothingButTheLogOnIsSentWithoutASessionKey)
{
    Cryptographer::instance().clearKey();
    const struct
    {
        const char *name;
        std::int32_t code;
    } requests[] = {{"terminate session", 4}, {"select folder", 40}, {"update document", 53},
                    {"a code without a handler", unhandledCode}};
    for (const auto &request : requests) {
        SCOPED_TRACE(request.name);
        const Outcome outcome = run(request.code, "request");
        EXPECT_FALSE(outcome.executed);
        EXPECT_EQ(outcome.major, 1);
        EXPECT_EQ(outcome.minor, 1);
        EXPECT_FALSE(outcome.unreadable);
    }
    EXPECT_TRUE(peer->received().empty());
    // The log-on itself goes, under the zero key.
    EXPECT_TRUE(run(3, logOnRequest(sessionUser, sessionPassword)).succeeded);
    ASSERT_EQ(peer->received().size(), 1U);
    EXPECT_EQ(lastConnection().key, "zero");
}

// Waits, a step at a time, until the condition holds or the limit passed; whether it holds.
bool eventually(const std::function<bool()> &condition,
                std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Where an exchange stalls: the name service or a server that holds its connection in one phase
// for as long as the stall lives. Destroyed, it lets the connection go (it ends or fails).
class Stall
{
public:
    virtual ~Stall() = default;
    virtual std::string host() const { return "127.0.0.1"; }
    virtual std::uint16_t port() const = 0;
    // Whether an exchange waits there now, in its phase.
    virtual bool holds() = 0;
};

// A socket of the test, closed when it goes.
class Socket final
{
public:
    explicit Socket(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Socket()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    int get() const { return m_descriptor; }
    void reset(int descriptor)
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = descriptor;
    }

private:
    int m_descriptor;
};

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A listening socket on a free loopback port, with the backlog given.
std::uint16_t listenOn(Socket &listener, int backlog)
{
    listener.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (listener.get() < 0 ||
        ::bind(listener.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), backlog) != 0 ||
        ::getsockname(listener.get(), reinterpret_cast<sockaddr *>(&address), &size) != 0)
        throw std::runtime_error("no loopback listener");
    return ntohs(address.sin_port);
}

// A row of the kernel's table of IPv4 TCP sockets, as far as the tests below read it.
struct TcpSocket
{
    std::uint16_t localPort;
    std::uint16_t remotePort;
    unsigned state;        // 02: the SYN sent and not answered; 0A: listening
    unsigned long waiting; // a listener's connections waiting to be accepted
};

std::vector<TcpSocket> tcpSockets()
{
    std::vector<TcpSocket> sockets;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        unsigned local = 0;
        unsigned remote = 0;
        TcpSocket socket{};
        if (std::sscanf(line.c_str(), " %*d: %*x:%x %*x:%x %x %*x:%lx", &local, &remote,
                        &socket.state, &socket.waiting) == 4) {
            socket.localPort = static_cast<std::uint16_t>(local);
            socket.remotePort = static_cast<std::uint16_t>(remote);
            sockets.push_back(socket);
        }
    }
    return sockets;
}

// A listener whose backlog is full: the kernel drops the SYN of a connection to it, and the
// connection waits for an answer that never comes.
class FullBacklog final : public Stall
{
public:
    FullBacklog() : m_port(listenOn(m_listener, 0))
    {
        m_filler.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_in address = loopback(m_port);
        if (::connect(m_filler.get(), reinterpret_cast<const sockaddr *>(&address),
                      sizeof address) != 0)
            throw std::runtime_error("the backlog could not be filled");
        // Full once the listener counts the filler among the connections it has not accepted.
        if (!eventually([this] {
                for (const TcpSocket &socket : tcpSockets())
                    if (socket.localPort == m_port && socket.state == 0x0A && socket.waiting >= 1)
                        return true;
                return false;
            }))
            throw std::runtime_error("the backlog did not fill");
    }

    std::uint16_t port() const override { return m_port; }
    bool holds() override
    {
        for (const TcpSocket &socket : tcpSockets())
            if (socket.remotePort == m_port && socket.state == 0x02)
                return true;
        return false;
    }

private:
    Socket m_listener;
    const std::uint16_t m_port;
    Socket m_filler;
};

// A listener that takes the TCP connection and never speaks TLS: the client's hello is read and
// never answered.
class SilentListener final : public Stall
{
public:
    SilentListener() : m_port(listenOn(m_listener, 4)) {}

    std::uint16_t port() const override { return m_port; }
    bool holds() override
    {
        if (m_accepted.get() < 0)
            m_accepted.reset(
                ::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        char first = 0;
        return m_accepted.get() >= 0 && ::recv(m_accepted.get(), &first, 1, MSG_PEEK) == 1;
    }

private:
    Socket m_listener;
    const std::uint16_t m_port;
    Socket m_accepted;
};

// The name service, held on the lookup's thread until the stall goes.
class HeldLookup final : public Stall
{
public:
    explicit HeldLookup(std::uint16_t port) : m_port(port), m_gate(std::make_shared<Gate>())
    {
        network::HostLookup::setNameHook([gate = m_gate](const std::string &) {
            std::unique_lock<std::mutex> lock(gate->mutex);
            ++gate->waiting;
            gate->opened.wait(lock, [&gate] { return gate->open; });
        });
    }
    ~HeldLookup() override
    {
        network::HostLookup::setNameHook({});
        const std::lock_guard<std::mutex> lock(m_gate->mutex);
        m_gate->open = true;
        m_gate->opened.notify_all();
    }

    std::string host() const override { return "localhost"; }
    std::uint16_t port() const override { return m_port; }
    bool holds() override
    {
        const std::lock_guard<std::mutex> lock(m_gate->mutex);
        return m_gate->waiting > 0;
    }

private:
    // Shared with the lookup's thread, which may outlive the stall.
    struct Gate
    {
        std::mutex mutex;
        std::condition_variable opened;
        int waiting = 0;
        bool open = false;
    };

    const std::uint16_t m_port;
    const std::shared_ptr<Gate> m_gate;
};

// The test server, holding its reply.
class HeldReply final : public Stall
{
public:
    explicit HeldReply(testsupport::TestPeer &peer) : m_peer(peer)
    {
        m_peer.setBehaviour(PeerBehaviour().hold().count(1));
    }
    ~HeldReply() override { m_peer.releaseHeld(); }

    std::string host() const override { return m_peer.host(); }
    std::uint16_t port() const override { return m_peer.port(); }
    bool holds() override { return m_peer.heldReplies() == 1; }

private:
    testsupport::TestPeer &m_peer;
};

// A stop ends the exchange of the work it is given to at once, whatever the exchange waits for:
// stopped while it waits, the exchange ends while the stall still holds it, and fails.
TEST_F(ServerTransactionTest, AStopEndsTheExchangeInEveryPhase)
{
    // Far longer than the test waits for the end: an exchange that ended did not run out of time.
    network::MessageChannel::setTimeLimit(std::chrono::minutes(10));
    const struct
    {
        const char *phase;
        std::function<std::unique_ptr<Stall>()> stall;
    } rows[] = {
        {"the name lookup", [] { return std::make_unique<HeldLookup>(peer->port()); }},
        {"the TCP connection, its SYN unanswered", [] { return std::make_unique<FullBacklog>(); }},
        {"the TLS handshake, the server silent", [] { return std::make_unique<SilentListener>(); }},
        {"the reply, held by the server", [] { return std::make_unique<HeldReply>(*peer); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.phase);
        std::unique_ptr<Stall> stall = row.stall();
        ServerTransaction::setServerName(stall->host());
        ASSERT_TRUE(ServerTransaction::setServerPort(stall->port()));
        const network::ExchangeStop stop;
        auto exchange = std::async(std::launch::async, [stop] {
            const network::ExchangeScope scope(stop);
            return run(unhandledCode, "stalled");
        });
        EXPECT_TRUE(eventually([&stall] { return stall->holds(); }))
            << "the exchange never waited in this phase";
        stop.stop();
        const bool ended = exchange.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        EXPECT_TRUE(ended) << "the exchange went on after the stop";
        stall.reset();
        const Outcome outcome = exchange.get();
        EXPECT_FALSE(outcome.executed);
        EXPECT_EQ(outcome.major, 1);
        EXPECT_EQ(outcome.minor, 1);
    }
}

// Once stopped, a stop lets no exchange start under it, while the exchanges of other work go on.
TEST_F(ServerTransactionTest, AStoppedStopStartsNoExchangeWhileOtherWorkTalks)
{
    const network::ExchangeStop stop;
    stop.stop();
    auto later = std::async(std::launch::async, [stop] {
        const network::ExchangeScope scope(stop);
        return run(unhandledCode, "after the stop");
    });
    EXPECT_FALSE(later.get().executed);
    EXPECT_TRUE(peer->received().empty());
    // Work under no stop, or under another, still talks.
    EXPECT_TRUE(run(unhandledCode, "elsewhere").executed);
    auto other = std::async(std::launch::async, [] {
        const network::ExchangeScope scope{network::ExchangeStop()};
        return run(unhandledCode, "under another stop");
    });
    EXPECT_TRUE(other.get().executed);
}

TEST_F(ServerTransactionTest, WithoutAServerFailsAtConnect)
{
    ServerTransaction::setServerName("");
    const Outcome outcome = run(unhandledCode, "request");
    EXPECT_FALSE(outcome.executed);
    EXPECT_EQ(outcome.major, 1);
    EXPECT_EQ(outcome.minor, 1);
    EXPECT_FALSE(outcome.unreadable);
    EXPECT_TRUE(peer->received().empty());
}

TEST(ServerPort, AcceptsOnly1024To65535)
{
    const struct
    {
        std::int32_t port;
        bool valid;
    } cases[] = {{1024, true}, {65535, true}, {8443, true},    {1023, false},    {65536, false},
                 {0, false},   {-1, false},   {-65535, false}, {INT_MIN, false}, {80, false}};
    for (const auto &row : cases)
        EXPECT_EQ(network::isValidPort(row.port), row.valid) << row.port;

    ASSERT_TRUE(ServerTransaction::setServerPort(4433));
    EXPECT_FALSE(ServerTransaction::setServerPort(80));
    EXPECT_EQ(ServerTransaction::serverPort(), 4433);
}

} // namespace
