#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "message3.pb.h"

#include "library/gui/reads/recordread.h"


// The signed-in user's own messages as the server holds them now, read directly (46) right before
// a window writes one back: what the window holds may have been changed by another client since,
// and an update carries the whole record.
namespace messagereads {

// The message of that id, as the server holds it now.
RecordRead<yvex::data::Message> readMessage(std::int32_t messageId);

// The messages of the held ones, by id, in as few reads as the server's selects allow: one
// message by its id; several by their author and the folder each was held in, one read a folder,
// and by id those that a folder's read did not find (moved meanwhile). A message the server no
// longer holds is left out. Nothing when a read failed (reads tells how).
std::optional<std::map<std::int32_t, yvex::data::Message>>
readMessages(const std::vector<yvex::data::Message> &held, ServerReads &reads);

} // namespace messagereads
