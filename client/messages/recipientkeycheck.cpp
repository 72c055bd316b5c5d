/*
 * Finds the addressees of a message who hold no key to a document, by two independent server
 * reads: the addressees, then the document's keys. The second read is made even if the first
 * failed. The result is the first list without the users found in the second, and it is complete
 * only when readFailed comes back false.
 */
#include "client/messages/recipientkeycheck.h"

#include <set>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/gui/reads/serverreads.h"

yvex::data::Users selectMessageUsersWithoutDocumentKey(std::int32_t messageId, std::int32_t documentId,
                                                        bool *readFailed)
{
    ServerReads reads(nullptr);
    yvex::data::SelectMessageUserRequest addresseeRequest;
    // No field is set, so that addressees of all fields are asked for, not those of To or Cc
    // alone.
    addresseeRequest.set_message_user_message_id(messageId);
    yvex::data::SelectMessageUserReply addresseeReply;
    std::vector<yvex::data::User> addressees;
    // What parsed counts, also under an error pair; the caller is told of the failure.
    if (reads.read(common::opcode::SelectMessageUser, addresseeRequest, addresseeReply))
        for (const yvex::data::Message &row : addresseeReply.message())
            addressees.push_back(row.message_recipient());
    const bool addresseesFailed = reads.failed();

    ServerReads keyReads(nullptr);
    yvex::data::SelectDocumentKeyRequest keyRequest;
    keyRequest.set_document_key_document_id(documentId);
    yvex::data::SelectDocumentKeyReply keyReply;
    std::set<std::int32_t> holders;
    // A key to another document answers another read: it makes nobody a holder of this one, and
    // the read counts as failed.
    bool otherKeys = false;
    if (keyReads.read(common::opcode::SelectDocumentKey, keyRequest, keyReply))
        for (const yvex::data::DocumentKey &key : keyReply.document_key()) {
            // A key that names no document reads as id 0, so it too is passed over when documentId
            // is not 0.
            if (key.document_key_document().document_id() != documentId) {
                otherKeys = true;
                continue;
            }
            holders.insert(key.document_key_user().user_id());
        }

    // Written on success as well, so an earlier true is overwritten; a caller who checks several
    // documents must combine the results himself.
    if (readFailed != nullptr)
        *readFailed = addresseesFailed || keyReads.failed() || otherKeys;
    yvex::data::Users missing;
    // Keeps order and duplicates: addressees 4, 9, 4 with 9 as the only holder give 4, 4.
    for (const yvex::data::User &user : addressees)
        if (holders.count(user.user_id()) == 0)
            *missing.add_user() = user;
    return missing;
}
