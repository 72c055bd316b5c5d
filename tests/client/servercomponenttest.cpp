// The server component against the loopback test server: which bus requests reach the server,
// the log-on that installs the session key and the signed-in user, failed log-ons, the message
// update's time stamp, and the reply when no usable answer comes or one comes unreadable.

#include "client/servercomponent.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QJsonObject>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <gtest/gtest.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "updatemessagerequest3.pb.h"

#include "library/common/registry.h"
#include "library/crypto/cryptographer.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/network/servertransaction.h"
#include "tests/client/closedport.h"
#include "tests/support/testpeer.h"

using network::ServerTransaction;
using testsupport::PeerBehaviour;

namespace {

// One delivery of the deliverReply signal as the fixture records it. SetUp fills it by position,
// so the order of the fields must match the braces there.
struct Reply
{
    int majorOpcode;
    int minorOpcode;
    std::string request;
    int majorErcode;
    int minorErcode;
    std::string reply;
    // Whether an override cursor (the exchange's wait cursor) was up while the reply was handed on.
    bool underCursor;
};

std::string serialized(const google::protobuf::Message &message)
{
    // A function that returns a value cannot use ASSERT_TRUE, so a failed serialization is
    // reported and the bytes are returned as they are.
    std::string bytes;
    EXPECT_TRUE(message.SerializeToString(&bytes));
    return bytes;
}

std::string logOnRequest(const std::string &name, const std::string &password)
{
    // Name and password go in as hashes made by the client's own Cryptographer, each with its own
    // function; swapping the two calls would give a request that matches no user.
    yvex::data::AuthenticateUserRequest request;
    request.set_user_name(Cryptographer::instance().hashUserName(name));
    request.set_user_password(Cryptographer::instance().hashSecret(password));
    return serialized(request);
}

// A log-on reply that installs everything; cases change one part of it.
yvex::data::AuthenticateUserReply acceptedLogOn()
{
    yvex::data::AuthenticateUserReply reply;
    reply.set_user_name_found(true);
    reply.set_user_password_decoded(true);
    reply.set_user_session_inserted(true);
    reply.set_session_crypto_ekey("0x00112233445566778899AABBCCDDEEFF");
    reply.set_session_creation_date("2026-12-14 08:30:00");
    reply.mutable_user()->set_user_id(77);
    reply.mutable_user()->set_user_first_name("Ada");
    return reply;
}

bool keyIsZero()
{
    const unsigned char *key = Cryptographer::instance().key();
    return std::all_of(key, key + Cryptographer::keyLength, [](unsigned char b) { return b == 0; });
}

std::string keyBytes()
{
    // The length is passed explicitly because a key may contain zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char *>(Cryptographer::instance().key()),
                       Cryptographer::keyLength);
}

// Something installed, so that a test sees it cleared.
void installLeftovers()
{
    yvex::data::User user;
    user.set_user_id(5);
    Registry::instance().setUser(user);
    // Writes straight through the pointer that key() returns. The byte only has to differ from
    // zero, so that keyIsZero() is false until something clears the key.
    std::memset(Cryptographer::instance().key(), 0x5A, Cryptographer::keyLength);
}

// Lives from SetUpTestSuite to TearDownTestSuite and is null outside that span, so behave() and
// knownUserLogOn() may be called only while a test of the fixture runs, not while a list of test
// parameters is being built.
std::unique_ptr<testsupport::TestPeer> peer;

// The next reply only.
void behave(PeerBehaviour behaviour)
{
    peer->setBehaviour(behaviour.count(1));
}

// A fresh user the peer knows, with the request that logs it on with the password.
std::string knownUserLogOn(const std::string &password = "correct horse")
{
    // The peer outlives the single test, so the count runs on across tests and each call adds a
    // new name: user1, user2 and so on.
    static int userCount = 0;
    const std::string name = "user" + std::to_string(++userCount);
    // The peer is always told "correct horse"; the argument changes only the request. Any other
    // argument therefore gives a known user with a wrong password.
    peer->addUser({name, "correct horse", "", QJsonObject{{"user_first_name", "Ada"}}});
    return logOnRequest(name, password);
}

// One peer serves the whole suite, while each test has its own component and list of replies. What
// outlives a test (server address, registry, session key, the peer's behaviour and its record of
// connections) is put back in SetUp, so the tests do not depend on their order.
class ServerComponentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { peer = std::make_unique<testsupport::TestPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override
    {
        // Name and port are static in ServerTransaction, and the ServerDown cases point the port
        // elsewhere, so both are set again before each test.
        ServerTransaction::setServerName(peer->host());
        ASSERT_TRUE(ServerTransaction::setServerPort(peer->port()));
        Registry::instance().clear();
        Cryptographer::instance().clearKey();
        peer->resetBehaviour();
        peer->clearReceived();
        // Connected without a receiver object, the lambda runs directly inside the emit. The tests
        // rely on this: they read replies as soon as receiveRequest returns, without running an
        // event loop.
        QObject::connect(&server, &ServerComponent::deliverReply,
                         [this](int major, int minor, const std::string &request, int majorEr,
                                int minorEr, const std::string &reply) {
                             // The cursor has to be sampled here, during the delivery; once
                             // receiveRequest has returned it would no longer tell what the
                             // receivers saw.
                             replies.push_back({major, minor, request, majorEr, minorEr, reply,
                                                QApplication::overrideCursor() != nullptr});
                         });
    }

    // Opens a session, so that the peer reads the next requests under its key (the session id
    // of the last exchange is process-wide).
    void logOn()
    {
        server.receiveRequest(3, 1, knownUserLogOn());
        ASSERT_EQ(replies.size(), 1u);
        ASSERT_EQ(replies[0].majorErcode, 0);
        // The log-on's own reply and connections are dropped, so a test that calls this counts
        // from zero.
        replies.clear();
        peer->clearReceived();
    }

    ServerComponent server;
    std::vector<Reply> replies;
};

TEST_F(ServerComponentTest, DropsWhatDoesNotGoToTheServerOverTheBus)
{
    // No session is opened first. A code that was passed on would still show up, because a request
    // without a session key is answered with (-1, 1), as SendsNothingOnceTheSessionKeyIsCleared
    // checks for code 4 among others.
    for (const int code :
         {-51, -27, -14, 0, 1, 2, 11, 12, 19, 26, 27, 34, 38, 43, 44, 57, 58, 59, 65, 66}) {
        server.receiveRequest(code, 1, "bytes");
        EXPECT_TRUE(replies.empty()) << code;
    }
    EXPECT_TRUE(peer->received().empty());
}

TEST_F(ServerComponentTest, CarriesEveryOtherServerCodeAndRepeatsItsRequest)
{
    logOn();
    // The peer answers every request with this pair, which comes through as it sent it. Ending the
    // session (4) goes last.
    peer->setBehaviour(PeerBehaviour().status(7, 2));
    const std::vector<int> carried = {5, 6, 36, 40, 42, 51, 53, 64, 4};
    for (const int code : carried)
        server.receiveRequest(code, -38, "request bytes");

    const auto connections = peer->received();
    // Both sizes are asserted because the loop below indexes the two lists by the position in
    // carried: entry i of each belongs to the i-th request, which also checks that the order is
    // kept.
    ASSERT_EQ(connections.size(), carried.size());
    ASSERT_EQ(replies.size(), carried.size());
    for (std::size_t i = 0; i < carried.size(); ++i) {
        EXPECT_EQ(connections[i].majorOpcode, carried[i]);
        EXPECT_EQ(connections[i].payload, "request bytes");
        EXPECT_EQ(replies[i].majorOpcode, carried[i]);
        EXPECT_EQ(replies[i].minorOpcode, -38);
        EXPECT_EQ(replies[i].request, "request bytes");
        EXPECT_EQ(replies[i].majorErcode, 7) << carried[i];
        EXPECT_EQ(replies[i].minorErcode, 2) << carried[i];
        // Its receivers (and the boxes they show) have the normal cursor back.
        EXPECT_FALSE(replies[i].underCursor) << carried[i];
    }
}

// Once the session key is cleared (the log-off), nothing goes to the server any more: each request
// is answered (-1, 1) at once, as one that reached no server.
TEST_F(ServerComponentTest, SendsNothingOnceTheSessionKeyIsCleared)
{
    logOn();
    Cryptographer::instance().clearKey();
    for (const int code : {4, 36, 40, 53}) {
        server.receiveRequest(code, 1, "request bytes");
        // Guards back(), which is undefined on an empty vector.
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(replies.back().majorErcode, -1) << code;
        EXPECT_EQ(replies.back().minorErcode, 1) << code;
    }
    // logOn() emptied the peer's record, so anything found here would come from the four requests
    // above.
    EXPECT_TRUE(peer->received().empty());
}

TEST_F(ServerComponentTest, LogOnInstallsTheSessionKeyAndTheSignedInUser)
{
    // Starting from user 5 and a key of 0x5A bytes shows that the log-on replaces an earlier state
    // and does not merely fill an empty one.
    installLeftovers();
    const std::string request = knownUserLogOn();
    server.receiveRequest(3, 1, request);

    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].majorErcode, 0);
    EXPECT_EQ(replies[0].minorErcode, 0);
    EXPECT_EQ(replies[0].request, request);
    yvex::data::AuthenticateUserReply reply;
    // The delivered bytes are parsed and compared with what was installed, so the test need not
    // know the user id or the creation date the peer chose.
    ASSERT_TRUE(reply.ParseFromString(replies[0].reply));
    EXPECT_EQ(Registry::instance().user().user_id(), reply.user().user_id());
    EXPECT_EQ(Registry::instance().user().user_first_name(), "Ada");
    EXPECT_EQ(ServerTransaction::sessionCreationDate(), reply.session_creation_date());
    // The leftover key would pass this check too. What tells them apart is the request further
    // down, which the peer must be able to decrypt under its session key.
    EXPECT_FALSE(keyIsZero());
    const auto logOn = peer->received();
    ASSERT_FALSE(logOn.empty());
    // The leftovers had set every key byte to 0x5A, so "zero" shows that the key was cleared
    // before the log-on went out. Taking the last connection leaves open how many the log-on
    // needed.
    EXPECT_EQ(logOn.back().key, "zero");

    // The peer reads the next request under the key it issued at the log-on.
    peer->clearReceived();
    server.receiveRequest(4, 1, "");
    const auto connections = peer->received();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_TRUE(connections[0].decrypted);
    EXPECT_EQ(connections[0].key, "session");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].majorErcode, 0);
}

TEST_F(ServerComponentTest, LogOnTakesTheKeyFromDigitsThreeToThirtyFour)
{
    struct Case
    {
        const char *text;
        const char *key; // 16 bytes, as hexadecimal text
    };
    // The first two characters are skipped whatever they are: "zz" is accepted just like "0x", and
    // the key then starts with the byte 01. Lower-case digits count the same as upper-case ones.
    const Case cases[] = {
        {"0x00112233445566778899AABBCCDDEEFF", "00112233445566778899AABBCCDDEEFF"},
        {"zz0123456789abcdeffedcba9876543210", "0123456789ABCDEFFEDCBA9876543210"},
    };
    for (const Case &c : cases) {
        yvex::data::AuthenticateUserReply payload = acceptedLogOn();
        payload.set_session_crypto_ekey(c.text);
        behave(PeerBehaviour().payload(serialized(payload)));
        replies.clear();
        server.receiveRequest(3, 1, knownUserLogOn());
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].majorErcode, 0) << c.text;
        // Equal digests stand for equal keys, and a mismatch prints as readable text instead of
        // raw bytes. The pointer into the temporary QByteArray is good only within this statement,
        // which is long enough for std::string to copy the 16 bytes.
        EXPECT_EQ(
            Cryptographer::sha256Hex(keyBytes()),
            Cryptographer::sha256Hex(std::string(
                reinterpret_cast<const char *>(QByteArray::fromHex(QByteArray(c.key)).constData()),
                16)))
            << c.text;
        EXPECT_EQ(Registry::instance().user().user_id(), 77);
    }
}

// Every log-on that does not end with a key and a user: nothing stays installed, and no (0, 0)
// reaches the bus.
struct FailedLogOn
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char *name;
    // Runs in the test body just before the request is sent, when the peer exists. Calling
    // behave() while the list is built would dereference a null peer.
    std::function<void()> arrange;
    bool rightPassword;
    int majorErcode; // what the bus gets
    int minorErcode;
    bool replyBytes; // the server's reply bytes are delivered
};

// Inherits the whole fixture, but GoogleTest treats it as a suite of its own, so SetUpTestSuite
// runs again and these cases get their own peer.
class FailedLogOnTest : public ServerComponentTest,
                        public ::testing::WithParamInterface<FailedLogOn>
{
};

std::vector<FailedLogOn> failedLogOns()
{
    // Turns an edit of the accepted reply into an arrange step. Since the rest of the reply would
    // sign the user on, a refusal can only come from the part edited: 33 or 35 times 'A' are all
    // hex digits, for example, so the length alone is wrong. The edit is captured by value because
    // the parameter is gone by the time the case runs.
    const auto change = [](std::function<void(yvex::data::AuthenticateUserReply &)> edit) {
        return [edit] {
            yvex::data::AuthenticateUserReply reply = acceptedLogOn();
            edit(reply);
            behave(PeerBehaviour().payload(serialized(reply)));
        };
    };
    // Leaves the peer to answer by itself, which for the wrong password gives the pair (61, 0).
    // That is a readable refusal, so it is delivered unchanged with its bytes, unlike the other
    // cases.
    const auto nothing = [] {};
    // An answer came but did not sign anybody on, or could not be read: (-1, 2). None came:
    // (-1, 1).
    return {
        {"WrongPassword", nothing, false, 61, 0, true},
        {"NameNotFound", change([](auto &r) { r.set_user_name_found(false); }), true, -1, 2, false},
        {"PasswordNotDecoded", change([](auto &r) { r.set_user_password_decoded(false); }), true,
         -1, 2, false},
        {"SessionNotInserted", change([](auto &r) { r.set_user_session_inserted(false); }), true,
         -1, 2, false},
        {"KeyTextOf33", change([](auto &r) { r.set_session_crypto_ekey(std::string(33, 'A')); }),
         true, -1, 2, false},
        {"KeyTextOf35", change([](auto &r) { r.set_session_crypto_ekey(std::string(35, 'A')); }),
         true, -1, 2, false},
        {"KeyTextNotHex",
         change([](auto &r) { r.set_session_crypto_ekey("0x00112233445566778899AABBCCDDEEFG"); }),
         true, -1, 2, false},
        {"NoUserRecord", change([](auto &r) { r.clear_user(); }), true, -1, 2, false},
        {"Unparsable", [] { behave(PeerBehaviour().payload("\xff\xff\xff garbage")); }, true, -1, 2,
         false},
        {"TamperedTag", [] { behave(PeerBehaviour().tamperTag()); }, true, -1, 2, false},
        {"PlaintextBody", [] { behave(PeerBehaviour().plainBody()); }, true, -1, 2, false},
        {"AtagLength12", [] { behave(PeerBehaviour().length("atag", 12)); }, true, -1, 2, false},
        {"ConnectionClosedAtOnce", [] { behave(PeerBehaviour().cutAfter(0)); }, true, -1, 1, false},
        {"CutAfterASuccessHeader", [] { behave(PeerBehaviour().status(0, 0).cutAfter(80)); }, true,
         -1, 1, false},
        {"ServerDown", [] { ASSERT_TRUE(ServerTransaction::setServerPort(closedLoopbackPort())); },
         true, -1, 1, false},
    };
}

TEST_P(FailedLogOnTest, InstallsNothingAndIsNeverDeliveredAsSuccess)
{
    const FailedLogOn &c = GetParam();
    // Built before arrange(), because it registers the user with the peer; the changed behaviour
    // then applies to the log-on itself.
    const std::string request = knownUserLogOn(c.rightPassword ? "correct horse" : "wrong");
    // Without something installed beforehand, the last two checks would hold even if a failed
    // log-on cleared nothing.
    installLeftovers();
    c.arrange();
    server.receiveRequest(3, 1, request);

    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].majorOpcode, 3);
    EXPECT_EQ(replies[0].request, request);
    EXPECT_EQ(replies[0].majorErcode, c.majorErcode);
    EXPECT_EQ(replies[0].minorErcode, c.minorErcode);
    EXPECT_EQ(replies[0].reply.empty(), !c.replyBytes);
    // Asks whether the field is present at all: neither the leftover user 5 nor the 77 of a partly
    // accepted reply may remain.
    EXPECT_FALSE(Registry::instance().user().has_user_id());
    EXPECT_TRUE(keyIsZero());
}

// GoogleTest calls failedLogOns() while it registers the tests, before any suite has been set up,
// so the list must be built without touching the peer.
INSTANTIATE_TEST_SUITE_P(Cases, FailedLogOnTest, ::testing::ValuesIn(failedLogOns()),
                         [](const auto &info) { return std::string(info.param.name); });

// Needs no fixture, since the decoder is static and works on the caller's buffer alone.
TEST(ServerComponentKey, DecodesOnlyThirtyFourCharactersWithThirtyTwoHexDigits)
{
    struct Case
    {
        std::string text;
        bool decodes;
    };
    // The refused texts have 33 characters, 35, a first digit that is not hex, a blank as the 34th
    // character, and none at all. The blank matters because that text has the right length and
    // fails only on its last digit.
    const Case cases[] = {
        {"0x00112233445566778899AABBCCDDEEFF", true},
        {"--00112233445566778899aabbccddeeff", true},
        {"0x00112233445566778899AABBCCDDEEF", false},
        {"0x00112233445566778899AABBCCDDEEFF0", false},
        {"0xG0112233445566778899AABBCCDDEEFF", false},
        {"0x00112233445566778899AABBCCDDEEF ", false},
        {"", false},
    };
    for (const Case &c : cases) {
        unsigned char key[16];
        // A known fill makes any write visible. A decoder that stored bytes until it met the bad
        // digit would be caught by the text ending in a blank, where 15 bytes are good.
        std::memset(key, 0x77, sizeof key);
        EXPECT_EQ(ServerComponent::decodeSessionKey(key, c.text), c.decodes) << c.text;
        if (c.decodes) {
            // Counting from 0, characters 2 and 3 give the first byte, 4 and 5 the second, and 32
            // and 33 the last, so these three checks fix both the offset and the order.
            EXPECT_EQ(key[0], 0x00);
            EXPECT_EQ(key[1], 0x11);
            EXPECT_EQ(key[15], 0xFF);
        } else {
            EXPECT_TRUE(std::all_of(key, key + 16, [](unsigned char b) { return b == 0x77; }))
                << "the buffer is written only on success: " << c.text;
        }
    }
}

TEST_F(ServerComponentTest, StampsTheMessageUpdateAndRepliesWithTheStampedRequest)
{
    logOn();
    yvex::data::UpdateMessageRequest update;
    update.mutable_message()->set_message_id(5);
    update.mutable_message()->set_message_subject("Minutes");
    // An old date that the component has to overwrite; if it were kept, the comparison with the
    // earlier clock reading would fail.
    update.mutable_message()->set_message_modification_date("2001-01-01 00:00:00");
    const std::string original = serialized(update);

    // The readings are in UTC, so the stamp must be as well; one in local time would fall outside
    // the two wherever the zone has an offset.
    const auto before = boost::posix_time::microsec_clock::universal_time();
    server.receiveRequest(61, -25, original);
    const auto after = boost::posix_time::microsec_clock::universal_time();

    const auto connections = peer->received();
    ASSERT_EQ(connections.size(), 1u);
    yvex::data::UpdateMessageRequest sent;
    ASSERT_TRUE(sent.ParseFromString(connections[0].payload));
    EXPECT_EQ(sent.message().message_id(), 5);
    EXPECT_EQ(sent.message().message_subject(), "Minutes");
    const auto stamp = parseTimestamp(sent.message().message_modification_date());
    // Text that is not a time stops the test here, before the comparisons, and is printed as it
    // was sent.
    ASSERT_FALSE(stamp.is_not_a_date_time()) << sent.message().message_modification_date();
    // The text keeps microseconds, so the stamp lies between the two readings.
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);

    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].minorOpcode, -25);
    // The reply repeats the bytes that went to the server, not those that came over the bus, so a
    // receiver that parses the request sees the new modification date.
    EXPECT_EQ(replies[0].request, connections[0].payload);
    EXPECT_NE(replies[0].request, original);
}

TEST_F(ServerComponentTest, AMessageUpdateWithoutItsRecordGoesOutWithTheStampAlone)
{
    logOn();
    // The request has no message record at all, so the component has to create one to hold the
    // stamp.
    server.receiveRequest(61, 1, serialized(yvex::data::UpdateMessageRequest()));
    const auto connections = peer->received();
    ASSERT_EQ(connections.size(), 1u);
    yvex::data::UpdateMessageRequest sent;
    ASSERT_TRUE(sent.ParseFromString(connections[0].payload));
    ASSERT_TRUE(sent.has_message());
    EXPECT_TRUE(sent.message().has_message_modification_date());
    sent.mutable_message()->clear_message_modification_date();
    // With the stamp removed, a size of zero proves that no other field was set in the record.
    EXPECT_EQ(sent.message().ByteSizeLong(), 0u);
}

TEST_F(ServerComponentTest, DropsAMessageUpdateThatDoesNotParse)
{
    // The low three bits of the first byte are 7, a wire type protobuf does not have, so parsing
    // fails at once. No session is needed: had the request gone further, a reply of (-1, 1) would
    // have been delivered.
    server.receiveRequest(61, 1, "\xff\xff\xff not a message");
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(peer->received().empty());
}

// A transaction that brings no usable reply: the bus gets (-1, 1) with empty bytes when none
// came whole, also when a reply header with a pair had arrived, and (-1, 2) when one came that
// could not be read (a frame that does not authenticate, or whose header refuses its lengths).
TEST_F(ServerComponentTest, DeliversMinusOneWhenNoUsableAnswerCame)
{
    logOn();
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        int minorErcode;
    };
    // The two cut cases send a pair, (0, 0) or (86, 0), before the connection ends, and neither
    // pair may reach the bus. The last case announces a body of (64 << 20) + 1 = 67108865 bytes,
    // which is refused as unreadable and not as missing.
    const Case cases[] = {
        {"ServerDown", [] { ASSERT_TRUE(ServerTransaction::setServerPort(closedLoopbackPort())); },
         1},
        {"ClosedAtOnce", [] { behave(PeerBehaviour().cutAfter(0)); }, 1},
        {"CutAfterASuccessHeader", [] { behave(PeerBehaviour().status(0, 0).cutAfter(80)); }, 1},
        {"CutAfterARefusalHeader", [] { behave(PeerBehaviour().status(86, 0).cutAfter(90)); }, 1},
        {"TamperedTag", [] { behave(PeerBehaviour().payload("reply").tamperTag()); }, 2},
        {"PlaintextBody", [] { behave(PeerBehaviour().payload("reply").plainBody()); }, 2},
        {"BadIvecLength", [] { behave(PeerBehaviour().length("ivec", 12)); }, 2},
        {"PartsOverTheCap", [] { behave(PeerBehaviour().length("body", (64u << 20) + 1)); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // ServerDown leaves the port pointing at a closed one, so it is set back before every
        // case.
        ASSERT_TRUE(ServerTransaction::setServerPort(peer->port()));
        replies.clear();
        c.arrange();
        // The session opened at the start has to survive the failures. If one of them cleared the
        // key, later requests would be answered (-1, 1) without being sent, and the cases that
        // expect 2 would fail.
        server.receiveRequest(36, -34, "request");
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].majorOpcode, 36);
        EXPECT_EQ(replies[0].minorOpcode, -34);
        EXPECT_EQ(replies[0].request, "request");
        EXPECT_EQ(replies[0].majorErcode, -1);
        EXPECT_EQ(replies[0].minorErcode, c.minorErcode);
        EXPECT_EQ(replies[0].reply, "");
        // The normal cursor must be back on the failure paths as well, before the receivers run.
        EXPECT_FALSE(replies[0].underCursor);
    }
}

} // namespace
