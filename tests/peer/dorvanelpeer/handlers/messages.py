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
- else the rows of "messages" whose message_user_id is the request's, only those of the
  request's message_folder_id when it sets one (the browser's listings and the search).
(47, 1):
- with message_user_message_id set: one row per addressee of that message in
  message_user_field, carrying the user as message_recipient. With message_user_field set too
  (the addressees of one address line) a row carries the recipient alone, as a server may answer;
  without it (the addressees of every line) it also names the message, the user and the field
  (message_user_message_id, message_user_user_id, message_user_field), as a server's join does;
- else the rows of "received_messages" whose message_user_user_id is the request's, only those
  in the request's message_user_message_folder_id when it sets one; each answered as a
  recipient's copy (message_user_is_recipient true, message_user_message_id its message's id when
  the copy names none).

The message browser's changes, at any minor code unless stated:
- "message_folders": MessageFolder records. 45 answers the user's folders under the request's
  parent, or, with message_folder_id set, the folder of that id (of the request's
  message_folder_user_id when it sets one); 29 stores a folder with a new id (return_code 1); 60 renames one; 14 deletes one, but a
  folder that holds own or received messages answers return_code 0 and sqlc 0x30050C2.
- 30 stores the message with a new id in "messages" and its addressees (the request's
  message_user rows) in "message_users".
- 15 deletes a message with its addressee rows ("message_users") and its attachments
  ("message_documents"); 16 deletes the user's copy from "received_messages" (return_code 1).
- 61 replaces the message of the same id; (61, -25) moves it to message_folder_id; (62, -25)
  moves the user's copies (one on each address line he is on) to
  message_user_message_folder_id.
- The control command "message_refusals" ({"cmd": "message_refusals", "delete_message": true,
  "delete_message_user": true}) makes 15 fail as referenced (the pair (4, 1), return_code 0,
  sqlc 0x30050C2) and 16 answer (0, 0) with return_code 0 and that sqlc; false turns them off.

The message editor's and reader's requests:
- (46, 1) with message_id set (and no chain id): that message alone (the parent an editor shows).
- (47, 1) with message_user_message_id set and no field: the rows of all three fields.
- 31 stores an addressee row in "message_users"; 16 also removes the addressee's row there.
- "message_documents": rows {"message_id": 5, "document_id": 9}; 28 stores one, 13 removes the
  first match, and 44 answers a message's rows, each carrying its document from "documents" (or,
  for another user's document, as a key to it names it).
- 30 also files a received copy of the new message for each addressee row in
  "received_messages" (with message_user_user_id, message_user_message_folder_id and
  message_user_field); 31 files one for the addressee it adds to a stored message, in the
  addressee's folder the request names. A row naming the null folder (-2147483648) files the
  copy in the addressee's own message folder when his record names one, else under the null.
- A recipient's copy is answered as a server's join of addressees and messages gives it: the
  message's own fields as "messages" holds them now (so a body saved after the copy was filed
  shows), the copy's recipient fields (message_user_*) as the copy has them; a copy whose message
  is not in "messages" is answered as it stands.
- Switches of "message_refusals": "insert_message_user" (31), "delete_message_user_row" (16 of
  an addressee), "insert_message_document" (28) and "delete_message_document" (13) answer the
  error pair (4, 1); "delete_message_chain" makes 15 fail with sql_diag_rec.sqls "23504".
- "unmade" of "message_refusals", a list of request codes ({"cmd": "message_refusals",
  "unmade": [29, 61]}): each of those changes (13, 14, 15, 16, 28, 29, 30, 31, 60, 61, 62) is
  answered (0, 0) with return_code 0, and the store is left as it was.

The peer does not evaluate search criteria. All need an open session. Later requests of these
codes add their minor codes here."""

from google.protobuf import json_format

from dorvanelpeer.control import command
from dorvanelpeer.handlers import Reply, handler, refusal, rows

DATABASE_NO_DATA = 86
DATABASE_EXECUTE_STATEMENT = 4
REFERENCED = 0x30050C2
MOVE = -25
REFUSED = (DATABASE_EXECUTE_STATEMENT, 1)
SWITCHES = ("delete_message", "delete_message_user", "insert_message_user",
            "delete_message_user_row", "insert_message_document", "delete_message_document",
            "delete_message_chain")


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
    if select.HasField("message_id"):
        for row in rows(peer, "messages", message_id=select.message_id):
            json_format.ParseDict(row, reply.message.add(), ignore_unknown_fields=True)
        return Reply(payload=reply.SerializeToString())
    match = {"message_user_id": select.message_user_id}
    if select.HasField("message_folder_id"):
        match["message_folder_id"] = select.message_folder_id
    for row in rows(peer, "messages", **match):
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
        match = {"message_id": select.message_user_message_id}
        one_line = select.HasField("message_user_field")
        if one_line:
            match["field"] = select.message_user_field
        for row in rows(peer, "message_users", **match):
            for user in rows(peer, "users"):
                if user["record"].get("user_id", 0) == row["user_id"]:
                    addressee = reply.message.add()
                    if not one_line:
                        addressee.message_user_message_id = row["message_id"]
                        addressee.message_user_user_id = row["user_id"]
                        addressee.message_user_field = row.get("field", 0)
                    json_format.ParseDict(user["record"], addressee.message_recipient,
                                          ignore_unknown_fields=True)
        return Reply(payload=reply.SerializeToString())
    match = {"message_user_user_id": select.message_user_user_id}
    if select.HasField("message_user_message_folder_id"):
        match["message_user_message_folder_id"] = select.message_user_message_folder_id
    for row in rows(peer, "received_messages", **match):
        message = reply.message.add()
        json_format.ParseDict(_joined_copy(peer, row), message, ignore_unknown_fields=True)
        message.message_user_is_recipient = True
        if not message.HasField("message_user_message_id"):
            message.message_user_message_id = message.message_id
    return Reply(payload=reply.SerializeToString())


# The fields of a recipient's copy that are the recipient's own; every other field is the
# message's.
RECIPIENT_FIELDS = ("message_user_is_recipient", "message_user_message_id", "message_user_user_id",
                    "message_user_message_folder_id", "message_user_field",
                    "message_user_properties", "message_user_creation_date")


def _joined_copy(peer, copy):
    """A recipient's copy with the message's fields as the message holds them now."""
    found = rows(peer, "messages", message_id=copy.get("message_id", 0))
    if "message_id" not in copy or not found:
        return copy
    joined = dict(found[0])
    joined.update({name: copy[name] for name in RECIPIENT_FIELDS if name in copy})
    return joined


NULL = -2147483648


def _filed_folder(peer, addressee):
    """The folder an addressee's copy is filed in: the one the row names, or for the null, the
    user's own message folder when his record names one (else the copy keeps the null)."""
    folder = addressee.message_user_message_folder_id
    if folder != NULL:
        return folder
    for user in rows(peer, "users"):
        if user["record"].get("user_id", 0) == addressee.message_user_user_id:
            return user["record"].get("user_message_folder_id", NULL)
    return NULL


def _received_copy(peer, record, addressee):
    """The copy of a message filed for an addressee (a Message carrying the message_user_*
    fields)."""
    copy = dict(record)
    copy["message_user_user_id"] = addressee.message_user_user_id
    copy["message_user_message_folder_id"] = _filed_folder(peer, addressee)
    copy["message_user_field"] = addressee.message_user_field
    return copy


def _record(message):
    return json_format.MessageToDict(message, preserving_proto_field_name=True)


def _answer(reply_message, return_code=1, sqlc=None, status=(0, 0), **fields):
    reply_message.sql_diag_rec.SetInParent()
    if sqlc is not None:
        reply_message.sql_diag_rec.sqlc = sqlc
    reply_message.return_code = return_code
    for name, value in fields.items():
        setattr(reply_message, name, value)
    return Reply(status=status, payload=reply_message.SerializeToString())


def _refusals(peer):
    with peer.store.lock:
        table = peer.store.table("message_refusals")
        return dict(table[0]) if table else {}


@command("message_refusals")
def message_refusals(peer, arguments):
    switches = {key: bool(arguments.get(key, False)) for key in SWITCHES}
    switches["unmade"] = [int(code) for code in arguments.get("unmade", [])]
    with peer.store.lock:
        peer.store.table("message_refusals")[:] = [switches]
    return {}


def _unmade(peer, code, reply_message):
    """The (0, 0) answer with return_code 0 when the test made changes of this code refused that
    way; None otherwise."""
    if code in _refusals(peer).get("unmade", []):
        return _answer(reply_message, return_code=0)
    return None


@handler(45)
def select_message_folder(request, peer):
    select = peer.pb.SelectMessageFolderRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    reply = peer.pb.SelectMessageFolderReply()
    reply.sql_diag_rec.SetInParent()
    if select.HasField("message_folder_id"):
        match = {"message_folder_id": select.message_folder_id}
        if select.HasField("message_folder_user_id"):
            match["message_folder_user_id"] = select.message_folder_user_id
    else:
        match = {"message_folder_user_id": select.message_folder_user_id,
                 "message_folder_parent_id": select.message_folder_parent_id}
    for row in rows(peer, "message_folders", **match):
        json_format.ParseDict(row, reply.message_folder.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


@handler(29)
def insert_message_folder(request, peer):
    insert = peer.pb.InsertMessageFolderRequest()
    refused = refusal(request, insert)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 29, peer.pb.InsertMessageFolderReply())
    if unmade is not None:
        return unmade
    record = _record(insert.message_folder)
    with peer.store.lock:
        record["message_folder_id"] = 300000 + peer.store.next_id()
        peer.store.table("message_folders").append(record)
    return _answer(peer.pb.InsertMessageFolderReply(),
                   message_folder_id=record["message_folder_id"])


@handler(60)
def update_message_folder(request, peer):
    update = peer.pb.UpdateMessageFolderRequest()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 60, peer.pb.UpdateMessageFolderReply())
    if unmade is not None:
        return unmade
    with peer.store.lock:
        for row in peer.store.table("message_folders"):
            if row.get("message_folder_id", 0) == update.message_folder.message_folder_id:
                row["message_folder_name"] = update.message_folder.message_folder_name
                return _answer(peer.pb.UpdateMessageFolderReply())
    return _answer(peer.pb.UpdateMessageFolderReply(), return_code=0)


@handler(14)
def delete_message_folder(request, peer):
    delete = peer.pb.DeleteMessageFolderRequest()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 14, peer.pb.DeleteMessageFolderReply())
    if unmade is not None:
        return unmade
    folder = delete.message_folder_id
    if rows(peer, "messages", message_folder_id=folder) or rows(
            peer, "received_messages", message_user_message_folder_id=folder):
        return _answer(peer.pb.DeleteMessageFolderReply(), return_code=0, sqlc=REFERENCED)
    with peer.store.lock:
        table = peer.store.table("message_folders")
        table[:] = [row for row in table if row.get("message_folder_id", 0) != folder]
    return _answer(peer.pb.DeleteMessageFolderReply())


@handler(30)
def insert_message(request, peer):
    insert = peer.pb.InsertMessageRequest()
    refused = refusal(request, insert)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 30, peer.pb.InsertMessageReply())
    if unmade is not None:
        return unmade
    record = _record(insert.message)
    with peer.store.lock:
        record["message_id"] = 400000 + peer.store.next_id()
        peer.store.table("messages").append(record)
        for addressee in insert.message_user:
            peer.store.table("message_users").append(
                {"message_id": record["message_id"], "user_id": addressee.message_user_user_id,
                 "field": addressee.message_user_field})
            peer.store.table("received_messages").append(_received_copy(peer, record, addressee))
    return _answer(peer.pb.InsertMessageReply(), message_id=record["message_id"])


@handler(15)
def delete_message(request, peer):
    delete = peer.pb.DeleteMessageRequest()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 15, peer.pb.DeleteMessageReply())
    if unmade is not None:
        return unmade
    if _refusals(peer).get("delete_message"):
        return _answer(peer.pb.DeleteMessageReply(), return_code=0, sqlc=REFERENCED,
                       status=(DATABASE_EXECUTE_STATEMENT, 1))
    if _refusals(peer).get("delete_message_chain"):
        reply = peer.pb.DeleteMessageReply()
        reply.sql_diag_rec.sqls = "23504"
        return _answer(reply, return_code=0, status=REFUSED)
    with peer.store.lock:
        table = peer.store.table("messages")
        table[:] = [row for row in table if row.get("message_id", 0) != delete.message_id]
        # The message's addressees and attachments go with it.
        for name in ("message_users", "message_documents"):
            table = peer.store.table(name)
            table[:] = [row for row in table if row.get("message_id", 0) != delete.message_id]
    return _answer(peer.pb.DeleteMessageReply())


@handler(16)
def delete_message_user(request, peer):
    delete = peer.pb.DeleteMessageUserRequest()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 16, peer.pb.DeleteMessageUserReply())
    if unmade is not None:
        return unmade
    if _refusals(peer).get("delete_message_user"):
        return _answer(peer.pb.DeleteMessageUserReply(), return_code=0, sqlc=REFERENCED)
    if _refusals(peer).get("delete_message_user_row"):
        return Reply(status=REFUSED)
    with peer.store.lock:
        table = peer.store.table("received_messages")
        table[:] = [row for row in table
                    if not (row.get("message_id", 0) == delete.message_user_message_id
                            and row.get("message_user_user_id", 0) == delete.message_user_user_id)]
        table = peer.store.table("message_users")
        table[:] = [row for row in table
                    if not (row.get("message_id", 0) == delete.message_user_message_id
                            and row.get("user_id", 0) == delete.message_user_user_id)]
    return _answer(peer.pb.DeleteMessageUserReply())


@handler(61)
def update_message(request, peer):
    update = peer.pb.UpdateMessageRequest()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 61, peer.pb.UpdateMessageReply())
    if unmade is not None:
        return unmade
    record = _record(update.message)
    with peer.store.lock:
        table = peer.store.table("messages")
        for index, row in enumerate(table):
            if row.get("message_id", 0) != record.get("message_id", 0):
                continue
            if request.minor == MOVE:
                row["message_folder_id"] = update.message.message_folder_id
            else:
                table[index] = record
            return _answer(peer.pb.UpdateMessageReply())
    return _answer(peer.pb.UpdateMessageReply(), return_code=0)


@handler(62)
def update_message_user(request, peer):
    update = peer.pb.UpdateMessageUserRequest()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 62, peer.pb.UpdateMessageUserReply())
    if unmade is not None:
        return unmade
    if request.minor != MOVE:
        return _answer(peer.pb.UpdateMessageUserReply(), return_code=0)
    moved = update.message
    found = False
    with peer.store.lock:
        # Every copy of the user's: one on each address line he is on.
        for row in peer.store.table("received_messages"):
            if (row.get("message_id", 0) == moved.message_user_message_id
                    and row.get("message_user_user_id", 0) == moved.message_user_user_id):
                row["message_user_message_folder_id"] = moved.message_user_message_folder_id
                found = True
    return _answer(peer.pb.UpdateMessageUserReply(), return_code=1 if found else 0)


@handler(31)
def insert_message_user(request, peer):
    insert = peer.pb.InsertMessageUserRequest()
    refused = refusal(request, insert)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 31, peer.pb.InsertMessageUserReply())
    if unmade is not None:
        return unmade
    if _refusals(peer).get("insert_message_user"):
        return Reply(status=REFUSED)
    row = insert.message
    with peer.store.lock:
        peer.store.table("message_users").append(
            {"message_id": row.message_user_message_id, "user_id": row.message_user_user_id,
             "field": row.message_user_field})
        # The new addressee receives the message as one given on its insert does.
        for message in peer.store.table("messages"):
            if message.get("message_id", 0) == row.message_user_message_id:
                peer.store.table("received_messages").append(_received_copy(peer, message, row))
                break
    return _answer(peer.pb.InsertMessageUserReply())


@handler(28)
def insert_message_document(request, peer):
    insert = peer.pb.InsertMessageDocumentRequest()
    refused = refusal(request, insert)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 28, peer.pb.InsertMessageDocumentReply())
    if unmade is not None:
        return unmade
    if _refusals(peer).get("insert_message_document"):
        return Reply(status=REFUSED)
    row = insert.message_document
    with peer.store.lock:
        peer.store.table("message_documents").append(
            {"message_id": row.message_document_message_id,
             "document_id": row.message_document_document_id})
    return _answer(peer.pb.InsertMessageDocumentReply())


@handler(13)
def delete_message_document(request, peer):
    delete = peer.pb.DeleteMessageDocumentRequest()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    unmade = _unmade(peer, 13, peer.pb.DeleteMessageDocumentReply())
    if unmade is not None:
        return unmade
    if _refusals(peer).get("delete_message_document"):
        return Reply(status=REFUSED)
    with peer.store.lock:
        table = peer.store.table("message_documents")
        for index, row in enumerate(table):
            if (row["message_id"] == delete.message_document_message_id
                    and row["document_id"] == delete.message_document_document_id):
                del table[index]
                break
    return _answer(peer.pb.DeleteMessageDocumentReply())


@handler(44)
def select_message_document(request, peer):
    select = peer.pb.SelectMessageDocumentRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    reply = peer.pb.SelectMessageDocumentReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "message_documents", message_id=select.message_document_message_id):
        attached = reply.message_document.add()
        attached.message_document_message_id = row["message_id"]
        attached.message_document_document_id = row["document_id"]
        found = rows(peer, "documents", document_id=row["document_id"])
        if not found:
            # Another user's document: as the keys to it name it.
            found = [key["document_key_document"] for key in rows(peer, "document_keys")
                     if key.get("document_key_document", {}).get("document_id") == row["document_id"]]
        for document in found[:1]:
            json_format.ParseDict(document, attached.message_document_document,
                                  ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())
