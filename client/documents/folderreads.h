#pragma once

#include <cstdint>
#include <optional>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"

#include "library/gui/reads/recordread.h"

// Direct reads of folders and documents by id (40 with a folder_id, 37 with a document_id), and
// of a user's key to a document (36 with the user and the document), for
// the windows that must know a record or a folder's place in the tree as the server holds it
// before they act. The reads block: a window runs them off its thread (WriteChecks), or under the
// wait cursor where its flow must know the outcome before it goes on (an editor's save).
namespace folderreads {

RecordRead<yvex::data::Folder> readFolder(std::int32_t folderId);
RecordRead<yvex::data::Document> readDocument(std::int32_t documentId);
RecordRead<yvex::data::DocumentKey> readDocumentKey(std::int32_t userId, std::int32_t documentId);

// Where a target folder stands against a folder that is to be moved into it.
enum class Placement
{
    Elsewhere, // neither the folder nor below it
    Within,    // the folder itself or a folder below it
    Unknown    // the chain above the target could not be read
};

// Walks up from the target through its parents, as the server holds them now, until it meets the
// folder (Within), or the home folder or the top of a tree, a parent of 0 (Elsewhere): one read
// per level, none for a target that is the folder or the home folder itself. A read that fails or
// finds no single folder, or a chain that comes back on itself, leaves the place Unknown.
Placement placeOf(std::int32_t targetId, std::int32_t folderId, std::int32_t homeFolderId);

} // namespace folderreads
