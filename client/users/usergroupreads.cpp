/*
 * Asks the server for one group or for a group's members and hands back plain records, blocking
 * until the answer is there. Both functions put the group id into a select request and differ in
 * who keeps the outcome: readRecord returns it with the group, while readMembers leaves it in the
 * caller's reads.
 */
#include "client/users/usergroupreads.h"

#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/gui/reads/serverreads.h"

namespace usergroupreads {

RecordRead<yvex::data::UserGroup> readUserGroup(std::int32_t groupId)
{
    DORVANEL_TRACE();
    yvex::data::SelectUserGroupRequest request;
    request.set_user_group_group_id(groupId);
    // The declared reference return keeps the first lambda from copying the reply's list of
    // groups.
    return readRecord<yvex::data::UserGroup, yvex::data::SelectUserGroupReply>(
        common::opcode::SelectUserGroup, request, groupId,
        [](const yvex::data::SelectUserGroupReply &reply) -> const auto & {
            return reply.user_group();
        },
        [](const yvex::data::UserGroup &group) { return group.user_group_group_id(); });
}

yvex::data::Users readMembers(std::int32_t groupId, ServerReads &reads)
{
    DORVANEL_TRACE();
    yvex::data::SelectUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(groupId);
    yvex::data::SelectUserGroupUserReply reply;
    yvex::data::Users users;
    // A failed read adds nobody, so an empty list alone does not mean a group without members; ask
    // reads.
    if (reads.read(common::opcode::SelectUserGroupUser, request, reply))
        for (const yvex::data::UserGroupUser &member : reply.user_group_user())
            *users.add_user() = member.user();
    return users;
}

} // namespace usergroupreads
