"""Messages: the peer's message store, answering select message (46) and select message user
(47), dispatched on the minor code and on the fields a request sets.

Tables:
- "messages": Message records by their protobuf JSON names (author, folder, parent, relation,
  subject, body, descriptor, dates), the messages users wrote;
- "received_messages": the same, plus "message_user_message_folder_id", the copies filed in a
  recipient's folder;
- "message_users": addressee rows {"message_id": 5, "user_id": 9, "field": 0} (0 To, 1 Cc,
  2 Bcc); the user comes from the "users" table.

(46, 1):
- with message_chain_id set: the chain that message answers, by the rule of this store: the
  message of that id, then its parent, its parent's parent and so on, newest first; nothing for
  0 or an unknown id;
- else the rows of "messages" in message_folder_id (the search).
(47, 1):
- with message_user_message_id set: one row per addressee of that message in
  message_user_field, carrying the user as message_recipient;
- else the rows of "received_messages" in message_user_message_folder_id (the search).

The peer does not evaluate search criteria. Both need an open session. Later requests of these
codes add their minor codes here."""

from google.protobuf import json_format

from dorvanelpeer.handlers import Reply, handler, refusal, rows

DATABASE_NO_DATA = 86


@handler(46)
def select_message(request, peer):
    select = peer.pb.SelectMessageRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor != 1:
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectMessageReply()
    reply.sql_diag_rec.SetInParent()
    if select.HasField("message_chain_id"):
        for row in _chain(peer, select.message_chain_id):
            json_format.ParseDict(row, reply.message.add(), ignore_unknown_fields=True)
        return Reply(payload=reply.SerializeToString())
    for row in rows(peer, "messages", message_folder_id=select.message_folder_id):
        json_format.ParseDict(row, reply.message.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


def _chain(peer, message_id):
    """The message of that id and its ancestors by parent, newest first."""
    chain, seen = [], set()
    while message_id and message_id not in seen:
        seen.add(message_id)
        found = rows(peer, "messages", message_id=message_id)
        if not found:
            break
        chain.append(found[0])
        message_id = found[0].get("message_parent_id", 0)
    return chain


@handler(47)
def select_message_user(request, peer):
    select = peer.pb.SelectMessageUserRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor != 1:
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectMessageUserReply()
    reply.sql_diag_rec.SetInParent()
    if select.HasField("message_user_message_id"):
        for row in rows(peer, "message_users", message_id=select.message_user_message_id,
                        field=select.message_user_field):
            for user in rows(peer, "users"):
                if user["record"].get("user_id", 0) == row["user_id"]:
                    json_format.ParseDict(user["record"], reply.message.add().message_recipient,
                                          ignore_unknown_fields=True)
        return Reply(payload=reply.SerializeToString())
    for row in rows(peer, "received_messages",
                    message_user_message_folder_id=select.message_user_message_folder_id):
        message = {k: v for k, v in row.items() if k != "message_user_message_folder_id"}
        json_format.ParseDict(message, reply.message.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())
