#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

class SignedInPeer;
class TestPeer;
struct PeerUser;

// The fixture of a test suite whose tests share one signed-in session with the loopback test
// server (a SignedInPeer: the program's English catalogue, the peer with the suite's users, the
// first of them logged on). The suite's SetUpTestSuite starts the session and seeds what all its
// tests read; TearDownTestSuite ends it (a suite that hides it calls it at its end).
//
//     class BrowserTest : public testsupport::SignedInSuite
//     {
//     protected:
//         static void SetUpTestSuite()
//         {
//             signIn({{"ada", "secret", "", QJsonObject{{"user_folder_id", 7}}},
//                     {"bob", "secret"}});
//             bob = userId(1);
//             peer->seed("documents", QJsonArray{QJsonObject{{"document_user_id", me}}});
//         }
//         static std::int32_t bob;
//     };
//
// One suite runs at a time, so the suites of a test program take turns with the one session.
class SignedInSuite : public ::testing::Test
{
protected:
    // Starts the session with the users; the first is logged on, and failing that fails the suite.
    static void signIn(const std::vector<PeerUser> &users);
    // Logs off, stops the peer and removes the catalogue.
    static void TearDownTestSuite();

    // The user id the peer gave the user of that place in signIn's list.
    static std::int32_t userId(std::size_t index);

    // While the suite runs: the session's peer, and the id of the user logged on.
    static TestPeer *peer;
    static std::int32_t me;

private:
    static std::unique_ptr<SignedInPeer> s_session;
};

} // namespace testsupport
