/*
 * Fetches single folders, documents and document keys from the server and uses the folder read to
 * judge a destination folder. Each read function fills a request and hands readRecord the expected
 * id, with one function that picks the records out of the reply and one that takes the id from a
 * record. targetOf and placeOf build on readFolder and turn its record, or the lack of one, into
 * an enum value. No state is kept here between calls.
 */
#include "client/documents/documentreads.h"

#include <set>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"

namespace documentreads {

RecordRead<yvex::data::Folder> readFolder(std::int32_t folderId)
{
    DORVANEL_TRACE();
    yvex::data::SelectFolderRequest request;
    request.set_folder_id(folderId);
    return readRecord<yvex::data::Folder, yvex::data::SelectFolderReply>(
        common::opcode::SelectFolder, request, folderId,
        [](const yvex::data::SelectFolderReply &reply) -> const auto & { return reply.folder(); },
        [](const yvex::data::Folder &folder) { return folder.folder_id(); });
}

RecordRead<yvex::data::Document> readDocument(std::int32_t documentId)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(documentId);
    return readRecord<yvex::data::Document, yvex::data::SelectDocumentReply>(
        common::opcode::SelectDocument, request, documentId,
        [](const yvex::data::SelectDocumentReply &reply) -> const auto & {
            return reply.document();
        },
        [](const yvex::data::Document &document) { return document.document_id(); });
}

RecordRead<yvex::data::DocumentKey> readDocumentKey(std::int32_t userId, std::int32_t documentId)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(userId);
    request.set_document_key_document_id(documentId);
    // readRecord compares one id, here the document's, so the user of the key has to be compared
    // separately below.
    RecordRead<yvex::data::DocumentKey> read =
        readRecord<yvex::data::DocumentKey, yvex::data::SelectDocumentKeyReply>(
            common::opcode::SelectDocumentKey, request, documentId,
            [](const yvex::data::SelectDocumentKeyReply &reply) -> const auto & {
                return reply.document_key();
            },
            [](const yvex::data::DocumentKey &key) {
                return key.document_key_document().document_id();
            });
    // A key is one user's to one document: another user's key to it is another record.
    if (read.record && read.record->document_key_user().user_id() != userId) {
        // Asked for user 7 and document 12, a key of user 9 to document 12 passes readRecord but
        // ends here. The record is cleared and the failure set together, so the caller gets an
        // unreadable answer and not someone else's key.
        read.record.reset();
        read.failure = common::ChangeResult::Unreadable;
    }
    return read;
}

Target targetOf(std::int32_t folderId, std::int32_t homeFolderId)
{
    DORVANEL_TRACE();
    if (folderId == homeFolderId)
        return Target::There;
    const RecordRead<yvex::data::Folder> folder = readFolder(folderId);
    if (folder.record)
        return Target::There;
    // Without a record, only an answer that the folder is gone gives Gone; a failed read stays
    // Unknown, so a passing fault is not taken for a deleted folder.
    return folder.gone() ? Target::Gone : Target::Unknown;
}

Placement placeOf(std::int32_t targetId, std::int32_t folderId, std::int32_t homeFolderId)
{
    DORVANEL_TRACE();
    std::set<std::int32_t> passed;
    // The loop ends only through its returns. With folder 5 to be moved into 9, and 9 lying in 5,
    // the first pass reads 9, the second meets 5 and returns Within after one read.
    for (std::int32_t id = targetId;;) {
        if (id == folderId)
            return Placement::Within;
        if (id == homeFolderId || id == 0)
            return Placement::Elsewhere;
        // insert reports false for an id already passed, so a chain such as 4, 6, 4 stops at the
        // second 4 instead of being read forever.
        if (!passed.insert(id).second)
            return Placement::Unknown;
        const RecordRead<yvex::data::Folder> folder = readFolder(id);
        // Gone is said of the target alone. A folder missing further up leaves the target in
        // existence but its place unproven, hence Unknown.
        if (!folder.record)
            return id == targetId && folder.gone() ? Placement::Gone : Placement::Unknown;
        id = folder.record->folder_parent_id();
    }
}

} // namespace documentreads
