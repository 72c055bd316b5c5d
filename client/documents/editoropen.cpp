/*
 * Matches the serialized reply of a select against its serialized request and hands out the record
 * only when it is the one asked for. document and key do the parsing and matching; answers uses
 * them to tell a mismatched reply from a fitting or empty one. The functions hold no state and
 * work on the bytes alone.
 */
#include "client/documents/editoropen.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

namespace editoropen {

namespace {

namespace opcode = common::opcode;
namespace variant = common::opcode::variant;

} // namespace

std::optional<yvex::data::Document> document(const std::string &requestBytes,
                                             const std::string &replyBytes)
{
    yvex::data::SelectDocumentRequest request;
    yvex::data::SelectDocumentReply reply;
    // The order matters: the count is tested before document(0) is touched. A request without an
    // id is turned down explicitly, since an unset id reads as 0 and could otherwise match a
    // document whose id is 0.
    if (!request.ParseFromString(requestBytes) || !reply.ParseFromString(replyBytes) ||
        reply.document_size() != 1 || !request.has_document_id() ||
        reply.document(0).document_id() != request.document_id())
        return std::nullopt;
    return reply.document(0);
}

std::optional<yvex::data::DocumentKey> key(const std::string &requestBytes,
                                           const std::string &replyBytes)
{
    yvex::data::SelectDocumentKeyRequest request;
    yvex::data::SelectDocumentKeyReply reply;
    if (!request.ParseFromString(requestBytes) || !reply.ParseFromString(replyBytes) ||
        reply.document_key_size() != 1)
        return std::nullopt;
    const yvex::data::DocumentKey &found = reply.document_key(0);
    // Both halves of the key must match: for user 7 and document 12, a key of user 7 to document
    // 13 is turned down just as one of user 9 to document 12.
    if (found.document_key_document().document_id() != request.document_key_document_id() ||
        found.document_key_user().user_id() != request.document_key_user_id())
        return std::nullopt;
    return found;
}

bool answers(common::Opcode majorOpcode, common::Opcode minorOpcode,
             const std::string &requestBytes, const std::string &replyBytes)
{
    if (majorOpcode == opcode::SelectDocument &&
        minorOpcode == variant::SelectDocument::OpenDocumentEditors) {
        yvex::data::SelectDocumentReply reply;
        // False needs a reply that parses, holds at least one document and is turned down by
        // document(). Asked for 12, a reply with 12 and 13 gives false, while an empty one gives
        // true.
        return !reply.ParseFromString(replyBytes) || reply.document_size() == 0 ||
               document(requestBytes, replyBytes).has_value();
    }
    if (majorOpcode == opcode::SelectDocumentKey &&
        minorOpcode == variant::SelectDocumentKey::OpenDocumentEditor) {
        yvex::data::SelectDocumentKeyReply reply;
        return !reply.ParseFromString(replyBytes) || reply.document_key_size() == 0 ||
               key(requestBytes, replyBytes).has_value();
    }
    return true;
}

} // namespace editoropen
