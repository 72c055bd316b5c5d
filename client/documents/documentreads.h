#pragma once

#include <cstdint>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"

#include "library/gui/reads/recordread.h"

// Direct reads of the documents area by id: a folder (40 with a folder_id), a document (37 with a
// document_id), a user's key to a document (36 with the user and the document), and the folders
// around a place in the tree, for the windows that must know a record or a folder's place as the
// server holds it before they write. Each read takes only the one record asked for, well formed
// (readRecord). The reads block: a window runs them off its thread (WriteChecks), or under the
// wait cursor where its flow must know the outcome before it goes on (an editor's save).
namespace documentreads {

RecordRead<yvex::data::Folder> readFolder(std::int32_t folderId);
RecordRead<yvex::data::Document> readDocument(std::int32_t documentId);
// The key of that user to that document: a key of another user, or to another document, is no
// answer to the read.
RecordRead<yvex::data::DocumentKey> readDocumentKey(std::int32_t userId, std::int32_t documentId);

// Where a folder that a record is to be placed in stands, as the server holds it now.
enum class Target
{
    There,   // the server holds it
    Gone,    // the server answered, and holds no such folder
    Unknown  // it could not be read
};

// Reads the folder a record is to be placed in; the home folder is there without a read.
Target targetOf(std::int32_t folderId, std::int32_t homeFolderId);

// Where a target folder stands against a folder that is to be moved into it.
enum class Placement
{
    Elsewhere, // neither the folder nor below it
    Within,    // the folder itself or a folder below it
    Gone,      // the target itself is no longer on the server
    Unknown    // the chain above the target could not be read
};

// Walks up from the target through its parents, as the server holds them now, until it meets the
// folder (Within), or the home folder or the top of a tree, a parent of 0 (Elsewhere): one read
// per level, none for a target that is the folder or the home folder itself. A target the server
// no longer holds is Gone; a read that fails or finds no folder above it, or a chain that comes
// back on itself, leaves the place Unknown.
Placement placeOf(std::int32_t targetId, std::int32_t folderId, std::int32_t homeFolderId);

} // namespace documentreads
