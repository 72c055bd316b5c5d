#pragma once

#include <string>

namespace testsupport {

class TestPeer;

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

} // namespace testsupport
