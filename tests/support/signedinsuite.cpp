/*
 * Keeps the running suite's one SignedInPeer in a static member. peer and me are shortcuts into
 * it, so signIn fills them after the session exists and TearDownTestSuite clears them before it
 * goes.
 */
#include "tests/support/signedinsuite.h"

#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace testsupport {

TestPeer *SignedInSuite::peer = nullptr;
std::int32_t SignedInSuite::me = 0;
std::unique_ptr<SignedInPeer> SignedInSuite::s_session;

void SignedInSuite::signIn(const std::vector<PeerUser> &users)
{
    s_session = std::make_unique<SignedInPeer>(users);
    peer = &s_session->peer();
    me = users.empty() ? 0 : s_session->userId(0);
    ASSERT_TRUE(s_session->signedIn()) << "the suite's first user did not log on";
}

void SignedInSuite::TearDownTestSuite()
{
    peer = nullptr;
    me = 0;
    s_session.reset();
}

// An index past the end of signIn's list throws std::out_of_range.
std::int32_t SignedInSuite::userId(std::size_t index)
{
    return s_session->userId(index);
}

} // namespace testsupport
