"""Keys: select document key (36) and select folder key (39), dispatched on the minor code, and
the keyring's changes: insert (21, 24), update (52, 55) and delete (6, 9) of document and folder
keys in the "document_keys" and "folder_keys" tables.

- (36, 1), (36, -27) and (36, -35) answer the rows of the "document_keys" table that match every
  id the request sets among document_key_document_id, document_key_user_id and
  document_folder_id (the folder of the key's document): a folder key's documents, the keys held
  by a user, the key of one document and user. Rows are DocumentKey records by their protobuf
  JSON names, plus an optional "document_folder_id" for the folder.
- (36, -34) answers the same rows by document_key_document_id: the keys of one document, for its
  keyring; (36, -5) by document_key_user_id and document_folder_id: the document keys a user
  holds in a folder.
- (39, 1) and (39, -28) answer the rows of the "folder_keys" table that match every id the request sets
  among folder_key_user_id, folder_key_folder_id and folder_parent_id (the parent of the key's
  folder). Rows are FolderKey records. (39, -37) answers them by folder_key_folder_id: the keys of
  one folder, for its keyring; (39, -6) by user and parent: the folder keys a user holds in a
  folder.
- 21 and 24 append the request's key; 52 and 55 replace the row of the same document or folder
  and user (return_code 1, or 0 when there is none); 6 and 9 remove it. A delete of a folder key
  answers the status pair with an empty body.
- Document keys are answered as a server's join of keys and documents gives them: where the
  "documents" table holds the key's document (by document_id), the key carries that stored
  document (its folder, owner, name and body as they are now), and is selected by its folder; a
  key that names no owner gets the document's owner from "users" (names and ids, never a digest
  or verifier). So a key the key wizard inserts (it names the document by id and name alone) is
  listed to its grantee in the owner's folder and opens with the document's body. A row's own
  "document_folder_id" still wins (the answered key's document names it), and a key whose
  document is not stored is answered as it is otherwise.

The peer does not evaluate search criteria. Both need an open session. Later requests of these
codes add their minor codes here."""

from google.protobuf import json_format

from dorvanelpeer.handlers import Reply, handler, refusal, rows

DATABASE_NO_DATA = 86


def _owner_record(peer, user_id):
    """A user's record as a key names its owner: ids and names, no security descriptor."""
    for row in rows(peer, "users"):
        if row["record"].get("user_id", 0) == user_id:
            return {name: value for name, value in row["record"].items()
                    if name != "user_security_descriptor"}
    return None


def _joined(peer, row):
    """A document key row as the join answers it: the stored document where there is one, and
    its owner where the key names none."""
    key = dict(row.get("document_key", row))
    document = key.get("document_key_document", {})
    if "document_id" not in document:
        return key
    stored = rows(peer, "documents", document_id=document["document_id"])
    if not stored:
        return key
    key["document_key_document"] = stored[0]
    if "document_key_owner" not in key and "document_user_id" in stored[0]:
        owner = _owner_record(peer, stored[0]["document_user_id"])
        if owner is not None:
            key["document_key_owner"] = owner
    return key


def _matches(row, key, select):
    document = key.get("document_key_document", {})
    user = key.get("document_key_user", {})
    checks = []
    if select.HasField("document_key_document_id"):
        checks.append(document.get("document_id", 0) == select.document_key_document_id)
    if select.HasField("document_key_user_id"):
        checks.append(user.get("user_id", 0) == select.document_key_user_id)
    if select.HasField("document_folder_id"):
        folder = row.get("document_folder_id", document.get("document_folder_id", 0))
        checks.append(folder == select.document_folder_id)
    return all(checks)


def _in_its_folder(row, key):
    """The key as answered: its document names the folder the key was selected by, a row's own
    "document_folder_id" included, as a server's join names the document's folder."""
    if "document_folder_id" not in row:
        return key
    key = dict(key)
    key["document_key_document"] = dict(key.get("document_key_document", {}),
                                        document_folder_id=row["document_folder_id"])
    return key


@handler(36)
def select_document_key(request, peer):
    select = peer.pb.SelectDocumentKeyRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor not in (1, -5, -27, -34, -35):
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectDocumentKeyReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "document_keys"):
        key = _joined(peer, row)
        if _matches(row, key, select):
            json_format.ParseDict(_in_its_folder(row, key), reply.document_key.add(),
                                  ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


def _folder_key_matches(row, select):
    user = row.get("folder_key_user", {})
    folder = row.get("folder_key_folder", {})
    checks = []
    if select.HasField("folder_key_user_id"):
        checks.append(user.get("user_id", 0) == select.folder_key_user_id)
    if select.HasField("folder_key_folder_id"):
        checks.append(folder.get("folder_id", 0) == select.folder_key_folder_id)
    if select.HasField("folder_parent_id"):
        checks.append(folder.get("folder_parent_id", 0) == select.folder_parent_id)
    return all(checks)


@handler(39)
def select_folder_key(request, peer):
    select = peer.pb.SelectFolderKeyRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor not in (1, -6, -28, -37):
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectFolderKeyReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "folder_keys"):
        if _folder_key_matches(row, select):
            json_format.ParseDict(row, reply.folder_key.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


def _document_key_of(row):
    key = row.get("document_key", row)
    return (key.get("document_key_document", {}).get("document_id", 0),
            key.get("document_key_user", {}).get("user_id", 0))


def _folder_key_of(row):
    return (row.get("folder_key_folder", {}).get("folder_id", 0),
            row.get("folder_key_user", {}).get("user_id", 0))


def _key_dict(key):
    return json_format.MessageToDict(key, preserving_proto_field_name=True)


def _insert(request, peer, message, field, table, reply_message):
    insert = getattr(peer.pb, message)()
    refused = refusal(request, insert)
    if refused is not None:
        return refused
    with peer.store.lock:
        peer.store.table(table).append(_key_dict(getattr(insert, field)))
    reply = getattr(peer.pb, reply_message)()
    reply.sql_diag_rec.SetInParent()
    reply.return_code = 1
    return Reply(payload=reply.SerializeToString())


def _update(request, peer, message, field, table, identity, reply_message):
    update = getattr(peer.pb, message)()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    key = _key_dict(getattr(update, field))
    wanted = identity(key)
    replaced = 0
    with peer.store.lock:
        rows_ = peer.store.table(table)
        for index, row in enumerate(rows_):
            if identity(row) == wanted:
                rows_[index] = key
                replaced = 1
                break
    reply = getattr(peer.pb, reply_message)()
    reply.sql_diag_rec.SetInParent()
    reply.return_code = replaced
    return Reply(payload=reply.SerializeToString())


def _delete(request, peer, message, object_field, user_field, table, identity, reply_message):
    delete = getattr(peer.pb, message)()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    wanted = (getattr(delete, object_field), getattr(delete, user_field))
    with peer.store.lock:
        rows_ = peer.store.table(table)
        rows_[:] = [row for row in rows_ if identity(row) != wanted]
    if reply_message is None:
        return Reply()
    reply = getattr(peer.pb, reply_message)()
    reply.sql_diag_rec.SetInParent()
    reply.return_code = 1
    return Reply(payload=reply.SerializeToString())


@handler(21)
def insert_document_key(request, peer):
    return _insert(request, peer, "InsertDocumentKeyRequest", "document_key", "document_keys",
                   "InsertDocumentKeyReply")


@handler(24)
def insert_folder_key(request, peer):
    return _insert(request, peer, "InsertFolderKeyRequest", "folder_key", "folder_keys",
                   "InsertFolderKeyReply")


@handler(52)
def update_document_key(request, peer):
    return _update(request, peer, "UpdateDocumentKeyRequest", "document_key", "document_keys",
                   _document_key_of, "UpdateDocumentKeyReply")


@handler(55)
def update_folder_key(request, peer):
    return _update(request, peer, "UpdateFolderKeyRequest", "folder_key", "folder_keys",
                   _folder_key_of, "UpdateFolderKeyReply")


@handler(6)
def delete_document_key(request, peer):
    return _delete(request, peer, "DeleteDocumentKeyRequest", "document_key_document_id",
                   "document_key_user_id", "document_keys", _document_key_of,
                   "DeleteDocumentKeyReply")


@handler(9)
def delete_folder_key(request, peer):
    return _delete(request, peer, "DeleteFolderKeyRequest", "folder_key_folder_id",
                   "folder_key_user_id", "folder_keys", _folder_key_of, None)
