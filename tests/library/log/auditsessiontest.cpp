#include <climits>
#include <cstdint>
#include <map>
#include <string>

#include <QJsonObject>

#include <gtest/gtest.h>

#include "deletefolderrequest3.pb.h"

#include "library/log/auditlogevents.h"
#include "library/network/servertransaction.h"
#include "tests/library/log/auditlogfixture.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

// The server and session pairs of an audit line against the loopback test server: the address the
// program talks to, and the session id the frame layer kept from the last completed reply.

namespace {

using network::ServerTransaction;
using testsupport::PeerBehaviour;

// One completed exchange whose reply header carries the session id.
void exchangeWithSessionId(testsupport::TestPeer &peer, std::int32_t sessionId)
{
    peer.setBehaviour(PeerBehaviour().sessionId(sessionId).count(1));
    ServerTransaction transaction(42, 1, "");
    ASSERT_TRUE(transaction.execute());
    ASSERT_EQ(ServerTransaction::sessionId(), sessionId);
}

std::map<std::string, std::string> pairsOfAnEvent()
{
    yvex::data::DeleteFolderRequest request;
    request.set_folder_id(31);
    request.set_folder_name("Plans");
    DeleteFolderLogEvent event(10, 1, request.SerializeAsString(), 0, 0, "");
    EXPECT_FALSE(event().empty());
    return event.keyValuePairs();
}

TEST(AuditSession, LineCarriesTheServerAndTheLastSessionId)
{
    testsupport::TestPeer peer;
    // The exchanges below run in a session, as every request but the log-on does.
    peer.addUser({"ann", "secret", "", QJsonObject{}});
    ASSERT_TRUE(testsupport::logOn(peer, "ann", "secret"));
    auditlog::setUpProgram();
    auditlog::signIn(auditlog::everything);
    ServerTransaction::setServerName(peer.host());
    ServerTransaction::setServerPort(peer.port());
    auditlog::SystemLogCapture systemLog;

    exchangeWithSessionId(peer, 4711);
    auto pairs = pairsOfAnEvent();
    EXPECT_EQ(pairs["externalId"], "4711");
    EXPECT_EQ(pairs["dst"], "127.0.0.1");
    EXPECT_EQ(pairs["dpt"], std::to_string(peer.port()));

    // A session id of 0 or below, or the null id, gives no pair.
    for (const std::int32_t none : {0, -3, INT_MIN}) {
        exchangeWithSessionId(peer, none);
        EXPECT_EQ(pairsOfAnEvent().count("externalId"), 0U) << none;
    }
    Registry::instance().clear();
}

} // namespace
