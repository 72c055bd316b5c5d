/*
 * Performs a log-on against the test peer and undoes it. logOn sends the hashed name and password,
 * then puts the reply's key into the shared Cryptographer and its user into the shared Registry;
 * logOff empties both. SignedInPeer ties this to an object's lifetime.
 */
#include "tests/support/testlogon.h"

#include <algorithm>
#include <string>

#include <QTranslator>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "library/common/registry.h"
#include "library/crypto/cryptographer.h"
#include "library/network/servertransaction.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/testpeer.h"

namespace testsupport {

bool logOn(const TestPeer &peer, const std::string &userName, const std::string &password)
{
    network::ServerTransaction::setServerName(peer.host());
    if (!network::ServerTransaction::setServerPort(peer.port()))
        return false;
    // Drops a key left by an earlier session before the request is built; a log-on that fails
    // later leaves it cleared.
    Cryptographer::instance().clearKey();
    yvex::data::AuthenticateUserRequest request;
    request.set_user_name(Cryptographer::instance().hashUserName(userName));
    request.set_user_password(Cryptographer::instance().hashSecret(password));
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return false;
    network::ServerTransaction transaction(3, 1, bytes);
    if (!transaction.execute() || !transaction.succeeded())
        return false;
    yvex::data::AuthenticateUserReply reply;
    if (!reply.ParseFromString(transaction.reply()) || !reply.has_user())
        return false;
    // The key text: two characters, then 32 hexadecimal digits.
    const std::string text = reply.session_crypto_ekey();
    if (text.size() != 34)
        return false;
    std::string key;
    // Starts past the two leading characters and turns each pair of digits into one byte: "1F"
    // becomes 31, and 34 characters give 16 bytes.
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        key.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    std::copy(key.begin(), key.end(), Cryptographer::instance().key());
    Registry::instance().setUser(reply.user());
    return Registry::instance().user().has_user_id();
}

void logOff()
{
    Cryptographer::instance().clearKey();
    Registry::instance().clear();
}

SignedInPeer::SignedInPeer(const std::vector<PeerUser> &users)
    : m_translator(installEnglishCatalogue()), m_peer(std::make_unique<TestPeer>())
{
    for (const PeerUser &user : users)
        m_userIds.push_back(m_peer->addUser(user).userId);
    // Runs after all users are added, as the peer must know the one logging on; with an empty
    // list, && stops before front() is reached.
    m_signedIn = !users.empty() && logOn(*m_peer, users.front().name, users.front().password);
}

SignedInPeer::~SignedInPeer()
{
    // The body runs before the members are destroyed, and clears local state only: nothing is sent
    // to the peer.
    logOff();
}

} // namespace testsupport
