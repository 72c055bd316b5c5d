"""Users and groups: select group key (41), select user group (48), select user group user (49)
and select user (50), answered alike whatever the minor code:

- (41, 1) the group keys of group_key_user_id: rows of "group_keys", {"user_id": 7,
  "group_key": {GroupKey fields}}, each key as the row holds it: it names its holder
  (group_key_user) only when the row's key does, as a server may answer a user's keys with their
  groups alone;
- (48, 1) the user groups of user_group_user_id less exclude_group_id: rows of "user_groups",
  {"user_id": 7, "user_group": {UserGroup fields}}; with user_group_group_id instead, the group of
  that id, whoever owns it (none when it is not there). Each group names its owner
  (user_group_user_id; the row's user when the group names none), as a server's join does, except
  in a listing that excludes groups (a picker's), which leaves the owner out, as a server may;
- (49, 1) the members of user_group_user_user_group_group_id less exclude_user_id: rows of
  "user_group_members", {"user_group_id": 3, "user_id": 9}, each answered as a server's join
  does, with the group (as "user_groups" holds it, or its id alone) and the member, except in a
  listing that excludes users (a picker's), which answers the member alone, as a server may;
- (50, 1) the users of the group user_group_id less exclude_user_id: rows of "group_members",
  {"group_id": 2, "user_id": 9}.

So the answers of 41, 48 and 49 come in both forms a server may give: rows that name the ids they
were selected by, and rows that leave them out.

Users come from the peer's "users" table (their records, without name digest or verifier). The
peer evaluates no further condition. All need an open session. Later requests of these codes add
their minor codes here.

The user group browser's changes, on the same tables: 32 stores a group with a new id, 33 adds a
member (one already there answers sqlc 0x30050C1), 63 changes a group's name and description, 17
deletes a group with its members, 18 removes a member. The control command
"user_group_refusals" ({"cmd": "user_group_refusals", "sqlc": 5}) makes all five answer that sqlc;
without sqlc it turns that off.

65 (a new password verifier) is refused with the pair (64, 1) unless its user_id is the user of
the session the frame belongs to; otherwise the verifier replaces the user's, which later log-ons
check. "password_refusal" ({"cmd": "password_refusal", "on": true}) refuses it with (4, 1)."""

from google.protobuf import json_format

from dorvanelpeer.control import command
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
    if select.WhichOneof("id_enum") == "user_group_group_id":
        listed = [row for row in rows(peer, "user_groups")
                  if row["user_group"].get("user_group_group_id", 0) == select.user_group_group_id]
    else:
        listed = rows(peer, "user_groups", user_id=select.user_group_user_id)
    for row in listed:
        group = _owned(row)
        if excluded:
            del group["user_group_user_id"]
        if group.get("user_group_group_id", 0) not in excluded:
            json_format.ParseDict(group, reply.user_group.add(), ignore_unknown_fields=True)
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
    group_id = select.user_group_user_user_group_group_id
    group = next((_owned(row) for row in rows(peer, "user_groups")
                  if row["user_group"].get("user_group_group_id", 0) == group_id),
                 {"user_group_group_id": group_id})
    joined = not select.exclude_user_id
    for record in _user_records(peer, members, set(select.exclude_user_id)):
        member = reply.user_group_user.add()
        if joined:
            json_format.ParseDict(group, member.user_group, ignore_unknown_fields=True)
        json_format.ParseDict(record, member.user, ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


def _owned(row):
    """A "user_groups" row's group naming its owner, the row's user when the group names none."""
    return dict(row["user_group"], user_group_user_id=row["user_group"].get(
        "user_group_user_id", row["user_id"]))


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


MEMBER_EXISTS = 0x30050C1
SERVICE_BAD_SESSION = 64
DATABASE_EXECUTE_STATEMENT = 4


def _switch(peer, name):
    with peer.store.lock:
        table = peer.store.table(name)
        return dict(table[0]) if table else {}


@command("user_group_refusals")
def user_group_refusals(peer, arguments):
    with peer.store.lock:
        peer.store.table("user_group_refusals")[:] = (
            [{"sqlc": arguments["sqlc"]}] if "sqlc" in arguments else [])
    return {}


@command("password_refusal")
def password_refusal(peer, arguments):
    with peer.store.lock:
        peer.store.table("password_refusal")[:] = [{"on": bool(arguments.get("on", False))}]
    return {}


def _change(request, peer, request_name, reply_name, change):
    """Parses the request, answers a switched-on refusal, else applies the change, which may
    return an sqlc."""
    message = getattr(peer.pb, request_name)()
    refused = refusal(request, message)
    if refused is not None:
        return refused
    reply = getattr(peer.pb, reply_name)()
    reply.sql_diag_rec.SetInParent()
    forced = _switch(peer, "user_group_refusals").get("sqlc")
    if forced is not None:
        reply.sql_diag_rec.sqlc = forced
        return Reply(payload=reply.SerializeToString())
    with peer.store.lock:
        sqlc = change(message, reply)
    if sqlc:
        reply.sql_diag_rec.sqlc = sqlc
    else:
        reply.return_code = 1
    return Reply(payload=reply.SerializeToString())


@handler(32)
def insert_user_group(request, peer):
    def change(insert, reply):
        group = json_format.MessageToDict(insert.user_group, preserving_proto_field_name=True)
        group["user_group_group_id"] = 500000 + peer.store.next_id()
        peer.store.table("user_groups").append(
            {"user_id": insert.user_group.user_group_user_id, "user_group": group})
        reply.user_group_group_id = group["user_group_group_id"]
    return _change(request, peer, "InsertUserGroupRequest", "InsertUserGroupReply", change)


@handler(33)
def insert_user_group_user(request, peer):
    def change(insert, reply):
        group_id = insert.user_group_user.user_group.user_group_group_id
        user_id = insert.user_group_user.user.user_id
        members = peer.store.table("user_group_members")
        if any(row["user_group_id"] == group_id and row["user_id"] == user_id for row in members):
            return MEMBER_EXISTS
        members.append({"user_group_id": group_id, "user_id": user_id})
        return 0
    return _change(request, peer, "InsertUserGroupUserRequest", "InsertUserGroupUserReply", change)


@handler(63)
def update_user_group(request, peer):
    def change(update, reply):
        for row in peer.store.table("user_groups"):
            group = row["user_group"]
            if group.get("user_group_group_id", 0) == update.user_group.user_group_group_id:
                group["user_group_name"] = update.user_group.user_group_name
                group["user_group_description"] = update.user_group.user_group_description
        return 0
    return _change(request, peer, "UpdateUserGroupRequest", "UpdateUserGroupReply", change)


@handler(17)
def delete_user_group(request, peer):
    def change(delete, reply):
        group_id = delete.user_group_group_id
        groups = peer.store.table("user_groups")
        groups[:] = [row for row in groups
                     if row["user_group"].get("user_group_group_id", 0) != group_id]
        members = peer.store.table("user_group_members")
        members[:] = [row for row in members if row["user_group_id"] != group_id]
        return 0
    return _change(request, peer, "DeleteUserGroupRequest", "DeleteUserGroupReply", change)


@handler(18)
def delete_user_group_user(request, peer):
    def change(delete, reply):
        members = peer.store.table("user_group_members")
        members[:] = [row for row in members
                      if not (row["user_group_id"] == delete.user_group_user_user_group_group_id
                              and row["user_id"] == delete.user_group_user_user_id)]
        return 0
    return _change(request, peer, "DeleteUserGroupUserRequest", "DeleteUserGroupUserReply", change)


@handler(65)
def update_user(request, peer):
    update = peer.pb.UpdateUserRequest()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    session_user = request.session.user
    if update.user.user_id != session_user["record"].get("user_id", 0):
        return Reply(status=(SERVICE_BAD_SESSION, 1))
    if _switch(peer, "password_refusal").get("on"):
        return Reply(status=(DATABASE_EXECUTE_STATEMENT, 1))
    with peer.store.lock:
        session_user["verifier"] = update.user.user_security_descriptor.password
    return Reply()
