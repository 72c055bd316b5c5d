#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTranslator;

namespace testsupport {

class TestPeer;
struct PeerUser;

// Logs on to the loopback test server as the program does, without the bus or the console:
// points the server link at the peer, sends the log-on request (3) with the digests of the name
// and password, installs the session key the reply hands out and holds the reply's user in the
// Registry. The user must have been added to the peer. True when both were installed.
//
//     peer.addUser({"ada", "secret", "", {{"user_folder_id", 7}}});
//     ASSERT_TRUE(testsupport::logOn(peer, "ada", "secret"));
bool logOn(const TestPeer &peer, const std::string &userName, const std::string &password);

// Forgets the session key and the signed-in user.
void logOff();

// A test suite's session with the loopback test server: the program's English catalogue
// installed, the peer started with the users given, and the first of them logged on as the
// program logs on. Dropping it logs off, stops the peer and removes the catalogue. A suite holds
// it through its fixture, SignedInSuite (signedinsuite.h).
//
//     testsupport::SignedInPeer session(
//         {{"ada", "secret", "", QJsonObject{{"user_first_name", "Ada"}}}, {"bob", "secret"}});
//     ASSERT_TRUE(session.signedIn());
//     session.peer().seed("documents", rows);
class SignedInPeer final
{
public:
    explicit SignedInPeer(const std::vector<PeerUser> &users);
    ~SignedInPeer();
    SignedInPeer(const SignedInPeer &) = delete;
    SignedInPeer &operator=(const SignedInPeer &) = delete;

    TestPeer &peer() const { return *m_peer; }
    // The user id the peer gave the user of that place in the list.
    std::int32_t userId(std::size_t index) const { return m_userIds.at(index); }
    // Whether the first user is logged on.
    bool signedIn() const { return m_signedIn; }

private:
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<TestPeer> m_peer;
    std::vector<std::int32_t> m_userIds;
    bool m_signedIn = false;
};

} // namespace testsupport
