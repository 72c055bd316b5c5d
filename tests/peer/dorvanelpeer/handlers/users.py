"""Users and groups: select group key (41), select user group (48), select user group user (49)
and select user (50), answered alike whatever the minor code:

- (41, 1) the group keys of group_key_user_id: rows of "group_keys", {"user_id": 7,
  "group_key": {GroupKey fields}};
- (48, 1) the user groups of user_group_user_id less exclude_group_id: rows of "user_groups",
  {"user_id": 7, "user_group": {UserGroup fields}};
- (49, 1) the members of user_group_user_user_group_group_id less exclude_user_id: rows of
  "user_group_members", {"user_group_id": 3, "user_id": 9};
- (50, 1) the users of the group user_group_id less exclude_user_id: rows of "group_members",
  {"group_id": 2, "user_id": 9}.

Users come from the peer's "users" table (their records, without name digest or verifier). The
peer evaluates no further condition. All need an open session. Later requests of these codes add
their minor codes here."""

from google.protobuf import json_format

from dorvanelpeer.handlers import Reply, handler, refusal, rows

DATABASE_NO_DATA = 86


def _user_records(peer, user_ids, excluded):
    records = []
    for user_id in user_ids:
        if user_id in excluded:
            continue
        for row in rows(peer, "users"):
            if row["record"].get("user_id", 0) == user_id:
                records.append(row["record"])
    return records


def _listing(request, peer, message_name):
    select = getattr(peer.pb, message_name)()
    refused = refusal(request, select)
    return select, refused


@handler(41)
def select_group_key(request, peer):
    select, refused = _listing(request, peer, "SelectGroupKeyRequest")
    if refused is not None:
        return refused
    reply = peer.pb.SelectGroupKeyReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "group_keys", user_id=select.group_key_user_id):
        json_format.ParseDict(row["group_key"], reply.group_key.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


@handler(48)
def select_user_group(request, peer):
    select, refused = _listing(request, peer, "SelectUserGroupRequest")
    if refused is not None:
        return refused
    excluded = set(select.exclude_group_id)
    reply = peer.pb.SelectUserGroupReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "user_groups", user_id=select.user_group_user_id):
        if row["user_group"].get("user_group_group_id", 0) not in excluded:
            json_format.ParseDict(row["user_group"], reply.user_group.add(),
                                  ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


@handler(49)
def select_user_group_user(request, peer):
    select, refused = _listing(request, peer, "SelectUserGroupUserRequest")
    if refused is not None:
        return refused
    members = [row["user_id"] for row in
               rows(peer, "user_group_members", user_group_id=select.user_group_user_user_group_group_id)]
    reply = peer.pb.SelectUserGroupUserReply()
    reply.sql_diag_rec.SetInParent()
    for record in _user_records(peer, members, set(select.exclude_user_id)):
        json_format.ParseDict(record, reply.user_group_user.add().user, ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


@handler(50)
def select_user(request, peer):
    select, refused = _listing(request, peer, "SelectUserRequest")
    if refused is not None:
        return refused
    members = [row["user_id"] for row in rows(peer, "group_members", group_id=select.user_group_id)]
    reply = peer.pb.SelectUserReply()
    reply.sql_diag_rec.SetInParent()
    for record in _user_records(peer, members, set(select.exclude_user_id)):
        json_format.ParseDict(record, reply.user.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())
