/*
 * Carries requests to the server and installs the session that a log-on brings back.
 * receiveRequest filters by major code, then picks the log-on handler, the message-update handler
 * or the base class's default. The log-on runs its own transaction and ends in one of two deliver
 * methods; the successful one passes the reply through installSession and decodeSessionKey before
 * it emits anything. The session lives outside this class, in the Registry, the Cryptographer and
 * a static date of ServerTransaction, so it is shared by the whole program.
 */
#include "client/servercomponent.h"

#include <cstring>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <openssl/crypto.h>

#include "authenticateuserreply3.pb.h"
#include "updatemessagerequest3.pb.h"

#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/network/servertransaction.h"

namespace {

// The value of one hexadecimal digit, or -1.
int hexDigitValue(char digit)
{
    DORVANEL_TRACE();
    // Letters count on from ten, so 'c' gives 2 + 10 = 12 in either case. The failure value lies
    // outside 0 to 15, which lets the caller test the sign alone.
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

ServerComponent::ServerComponent(QObject *parent) : AbstractServerComponent(parent)
{
    DORVANEL_TRACE();
}

ServerComponent::~ServerComponent()
{
    DORVANEL_TRACE();
}

void ServerComponent::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request)
{
    DORVANEL_TRACE();
    if (!common::reachesServer(majorOpcode))
        return;
    // Both handlers are public, and a direct call to one skips the filter above.
    if (majorOpcode == common::opcode::AuthenticateUser)
        authenticateUserRequestHandler(majorOpcode, minorOpcode, request);
    else if (majorOpcode == common::opcode::UpdateMessage)
        updateMessageRequestHandler(majorOpcode, minorOpcode, request);
    else
        AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, request);
}

void ServerComponent::authenticateUserRequestHandler(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     const std::string &request)
{
    DORVANEL_TRACE();
    // Both are cleared before the transaction runs because no failure path below clears anything:
    // after a refusal or a missing reply, this is what ends the previous session.
    Registry::instance().clear();
    Cryptographer::instance().clearKey();
    // Unlike the default handler, the log-on shows no wait cursor.
    network::ServerTransaction transaction(majorOpcode, minorOpcode, request);
    // Kept apart from succeeded() so that the error path can tell an exchange that did not
    // complete from a refusal that came with a reply.
    const bool executed = transaction.execute();
    if (executed && transaction.succeeded())
        deliverAuthenticateUserReply(majorOpcode, minorOpcode, request, transaction);
    else
        deliverAuthenticateUserError(majorOpcode, minorOpcode, request, transaction, executed);
}

void ServerComponent::deliverAuthenticateUserReply(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   const std::string &request,
                                                   const network::ServerTransaction &transaction)
{
    DORVANEL_TRACE();
    const std::string reply = transaction.reply();
    // The session goes in before the reply is emitted, so a directly connected receiver already
    // finds the user and the key in place.
    if (!installSession(reply)) {
        // An answer came; it is what could not be read or installed.
        deliverNoReply(majorOpcode, minorOpcode, request,
                       common::ercode::variant::ServiceNoReplyEr::Unreadable);
        return;
    }
    emit deliverReply(majorOpcode, minorOpcode, request, transaction.majorErcode(),
                      transaction.minorErcode(), reply);
}

void ServerComponent::deliverAuthenticateUserError(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   const std::string &request,
                                                   const network::ServerTransaction &transaction,
                                                   bool executed)
{
    DORVANEL_TRACE();
    // Without a completed exchange there is no server status pair to pass on; the reason is worked
    // out from the transaction instead.
    if (!executed) {
        deliverNoReply(majorOpcode, minorOpcode, request, noReplyReason(transaction));
        return;
    }
    // The server's refusal, with whatever reply it sent.
    emit deliverReply(majorOpcode, minorOpcode, request, transaction.majorErcode(),
                      transaction.minorErcode(), transaction.reply());
}

bool ServerComponent::installSession(const std::string &reply)
{
    DORVANEL_TRACE();
    yvex::data::AuthenticateUserReply message;
    if (!message.ParseFromString(reply))
        return false;
    // These checks come before the key is decoded, so a reply that fails them leaves the
    // Cryptographer's key untouched.
    if (!message.user_name_found() || !message.user_password_decoded() ||
        !message.user_session_inserted() || !message.has_user())
        return false;
    // The last step that can fail. It writes straight into the Cryptographer's buffer, so a new
    // check belongs above it; placed below, its failure would leave a key without a user.
    if (!decodeSessionKey(Cryptographer::instance().key(), message.session_crypto_ekey()))
        return false;
    Registry::instance().setUser(message.user());
    network::ServerTransaction::setSessionCreationDate(message.session_creation_date());
    return true;
}

bool ServerComponent::decodeSessionKey(unsigned char *key, const std::string &text)
{
    DORVANEL_TRACE();
    // Two skipped characters and 2 * 16 digits make 34. The exact length also keeps the indexing
    // below in range: the last pair, at i = 15, reads positions 32 and 33.
    if (text.size() != sessionKeyTextLength)
        return false;
    // Digits are decoded into a local array first, so a bad digit late in the text cannot leave
    // the caller's key half overwritten.
    unsigned char bytes[sessionKeyLength] = {};
    bool valid = true;
    for (int i = 0; i < sessionKeyLength && valid; ++i) {
        const int high = hexDigitValue(text[2 + 2 * i]);
        const int low = hexDigitValue(text[3 + 2 * i]);
        // A bad digit ends the loop through its condition. For a good pair such as "4f" the byte
        // is 4 * 16 + 15 = 79.
        valid = high >= 0 && low >= 0;
        bytes[i] = static_cast<unsigned char>(valid ? high * 16 + low : 0);
    }
    // The key buffer must have room for 16 bytes; no size is passed in to check it against.
    if (valid)
        std::memcpy(key, bytes, sizeof bytes);
    // Runs on failure too, since the array may then hold part of a key. A plain memset on an array
    // about to go out of scope could be optimised away.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return valid;
}

void ServerComponent::updateMessageRequestHandler(common::Opcode majorOpcode,
                                                  common::Opcode minorOpcode,
                                                  const std::string &request)
{
    DORVANEL_TRACE();
    yvex::data::UpdateMessageRequest message;
    if (!message.ParseFromString(request))
        return;
    // Any date the sender set is replaced. mutable_message() creates the inner message when the
    // request has none, so such a request still goes out, carrying just the date.
    message.mutable_message()->set_message_modification_date(
        formatTimestamp(boost::posix_time::microsec_clock::universal_time()));
    std::string stamped;
    if (!message.SerializeToString(&stamped))
        return;
    // The qualified call matters: an unqualified receiveRequest would dispatch back to this class,
    // and the same code would return here without end.
    AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, stamped);
}
