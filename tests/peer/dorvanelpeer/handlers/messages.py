"""Messages: select message (46) and select message user (47), dispatched on the minor code.

(46, 1) answers the rows of the "messages" table whose message_folder_id is the request's
message_folder_id (the user's own messages in that folder); (47, 1) answers the rows of the
"received_messages" table whose message_user_message_folder_id is the request's (messages sent
to the user, filed in that folder). Rows are Message records by their protobuf JSON names. The
peer does not evaluate search criteria. Both need an open session. Later requests of these codes
add their minor codes here."""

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
    for row in rows(peer, "messages", message_folder_id=select.message_folder_id):
        json_format.ParseDict(row, reply.message.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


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
    for row in rows(peer, "received_messages",
                    message_user_message_folder_id=select.message_user_message_folder_id):
        message = {k: v for k, v in row.items() if k != "message_user_message_folder_id"}
        json_format.ParseDict(message, reply.message.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())
