#pragma once

#include <cstdint>

#include "usergroup3.pb.h"
#include "users3.pb.h"

#include "library/gui/reads/recordread.h"

class ServerReads;

// The signed-in user's groups as the server holds them now, read directly: a group right before
// its edit is written onto it, and a group's members right before they are left out of the users
// offered to join it. What a window listed may be stale, since another client may have changed
// the group or its members. The reads block: a window runs them off its thread (WriteChecks) or
// where its flow must know the outcome before it goes on.
namespace usergroupreads {

// The group of that id (48); gone when the server no longer holds it.
RecordRead<yvex::data::UserGroup> readUserGroup(std::int32_t groupId);

// The members of the group of that id (49), as far as the reply parsed; reads records whether
// and how the read failed. An answer with a row of another group is one that could not be read,
// and gives no members (records::takenReply).
yvex::data::Users readMembers(std::int32_t groupId, ServerReads &reads);

} // namespace usergroupreads
