#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "user3.pb.h"

#include "library/common/changeoutcome.h"
#include "library/gui/reads/recordread.h"

// The signed-in user's own messages and message folders as the server holds them now, read
// directly right before a window writes onto them or into them: what the window holds may have
// been changed by another client since, and an update carries the whole record. Each read takes
// only what it asked for: a reply that names another record, or a record that fails the checks
// made on what a user types (records::wellFormed), is an answer that could not be read.
namespace messagereads {

// The message of that id, as the server holds it now (46).
RecordRead<yvex::data::Message> readMessage(std::int32_t messageId);

// The user's received copy of the message, as the server holds it now (47, his copies): gone when
// he holds none; the first when he holds one on each of two address lines; a copy of another
// user, or a malformed one, makes an answer that could not be read. His other copies are passed
// over.
RecordRead<yvex::data::Message> readReceivedCopy(std::int32_t messageId, std::int32_t userId);

// The messages of the held ones as the server holds them now, and how the reads failed.
struct MessagesRead
{
    // By id; a message the server no longer holds is left out.
    std::map<std::int32_t, yvex::data::Message> messages;
    // How the first read that failed did; Made when none failed (messages then holds nothing
    // that may be written).
    common::ChangeResult failure = common::ChangeResult::Made;

    bool failed() const { return failure != common::ChangeResult::Made; }
};

// The held messages in as few reads as the server's selects allow: one message by its id; several
// by their author and the folder each was held in, one read a folder, and by id those that a
// folder's read did not find (moved or deleted meanwhile). A folder's answer counts for the held
// messages it holds, each once, of that author and in that folder, well formed: any other answer
// for one of them could not be read. The folder's other messages are passed over.
MessagesRead readMessages(const std::vector<yvex::data::Message> &held);

// The folder of the user that a message is about to be placed in, as the server holds it now (45,
// by its id and his user id): gone when the server holds no such folder, another folder, the
// folder of another user (records::takenReply) or a malformed one in the answer being
// unreadable. His root message folder is not read: it is his as
// long as he is, and no window deletes it.
RecordRead<yvex::data::MessageFolder> readTargetFolder(std::int32_t folderId,
                                                       const yvex::data::User &user);

} // namespace messagereads
