/*
 * Reads one folder, document or document key by id and finds where a target folder lies relative
 * to a folder being moved. The three read functions differ only in their request and in how
 * records and ids are taken from the reply; readOne does the exchange and the checks for them.
 * placeOf repeats readFolder up the parent chain, one blocking read after another.
 */
#include "client/documents/folderreads.h"

#include <set>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/gui/search/serverreads.h"

namespace folderreads {

namespace {

// Runs the select and takes the one record of that id it answers: records gives the reply's
// records, recordId a record's id.
template <class Record, class Reply, class Request, class Records, class Id>
Read<Record> readOne(common::Opcode code, const Request &request, std::int32_t id,
                     Records records, Id recordId)
{
    // The result has three shapes: a record, a failure, or neither when the answer held nothing.
    ServerReads reads(nullptr);
    Reply reply;
    const bool parsed = reads.read(code, request, reply);
    Read<Record> read;
    // Tested before parsed, so that the cause of a failed exchange reaches the caller instead of
    // looking like an empty answer.
    if (reads.failed()) {
        read.failure = reads.result();
        return read;
    }
    if (!parsed)
        return read;
    const auto &found = records(reply);
    // An empty list is a valid answer and sets no failure; it also has to be ruled out before
    // Get(0) below.
    if (found.empty())
        return read;
    // Exactly one record with the requested id counts. Asked for 12, a reply with 13, or with 12
    // and 13, becomes Unreadable, so a caller never works on the wrong record.
    if (found.size() != 1 || recordId(found.Get(0)) != id) {
        read.failure = common::ChangeResult::Unreadable;
        return read;
    }
    read.record = found.Get(0);
    return read;
}

} // namespace

Read<yvex::data::Folder> readFolder(std::int32_t folderId)
{
    DORVANEL_TRACE();
    yvex::data::SelectFolderRequest request;
    request.set_folder_id(folderId);
    return readOne<yvex::data::Folder, yvex::data::SelectFolderReply>(
        common::opcode::SelectFolder, request, folderId,
        [](const yvex::data::SelectFolderReply &reply) -> const auto & { return reply.folder(); },
        [](const yvex::data::Folder &folder) { return folder.folder_id(); });
}

Read<yvex::data::Document> readDocument(std::int32_t documentId)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(documentId);
    return readOne<yvex::data::Document, yvex::data::SelectDocumentReply>(
        common::opcode::SelectDocument, request, documentId,
        [](const yvex::data::SelectDocumentReply &reply) -> const auto & {
            return reply.document();
        },
        [](const yvex::data::Document &document) { return document.document_id(); });
}

Read<yvex::data::DocumentKey> readDocumentKey(std::int32_t userId, std::int32_t documentId)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(userId);
    request.set_document_key_document_id(documentId);
    return readOne<yvex::data::DocumentKey, yvex::data::SelectDocumentKeyReply>(
        common::opcode::SelectDocumentKey, request, documentId,
        [](const yvex::data::SelectDocumentKeyReply &reply) -> const auto & {
            return reply.document_key();
        },
        [](const yvex::data::DocumentKey &key) {
            // A key is matched by the id of the document nested in it, the same id that is passed
            // to readOne above.
            return key.document_key_document().document_id();
        });
}

Placement placeOf(std::int32_t targetId, std::int32_t folderId, std::int32_t homeFolderId)
{
    DORVANEL_TRACE();
    std::set<std::int32_t> passed;
    // Climbs one parent per pass. For folder 5 and target 30, with 30 in 20 and 20 at the top with
    // parent 0, it reads 30 and 20, meets 0 and returns Elsewhere.
    for (std::int32_t id = targetId;;) {
        // Tested before the home folder, so a target equal to the moved folder is Within even when
        // that folder is the home folder.
        if (id == folderId)
            return Placement::Within;
        if (id == homeFolderId || id == 0)
            return Placement::Elsewhere;
        // Each id may be passed once; a repeat means the parents form a ring, which would never
        // reach the home folder or 0.
        if (!passed.insert(id).second)
            return Placement::Unknown;
        const Read<yvex::data::Folder> folder = readFolder(id);
        // A failed read and an empty answer end alike here, for the target as for any folder above
        // it: the rest of the chain cannot be followed, so neither Within nor Elsewhere is proven.
        if (!folder.record)
            return Placement::Unknown;
        id = folder.record->folder_parent_id();
    }
}

} // namespace folderreads
