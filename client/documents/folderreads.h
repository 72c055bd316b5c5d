#pragma once

#include <cstdint>
#include <optional>

#include "folder3.pb.h"

// Direct reads of folders by id (40 with a folder_id), for the windows that must know a folder's
// record or its place in the tree before they act.
namespace folderreads {

// The folder of that id when the server answers exactly one; nothing otherwise. failed, when
// given, is set when the read failed (no answer, an unreadable reply, an error pair).
std::optional<yvex::data::Folder> readFolder(std::int32_t folderId, bool *failed = nullptr);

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
// finds no single folder, or a chain that comes back on itself, leaves the place Unknown. The
// reads block: a window runs the walk off its thread (WriteChecks).
Placement placeOf(std::int32_t targetId, std::int32_t folderId, std::int32_t homeFolderId);

} // namespace folderreads
