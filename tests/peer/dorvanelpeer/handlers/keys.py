"""Keys: select document key (36) and select folder key (39), dispatched on the minor code.

- (36, 1), (36, -27) and (36, -35) answer the rows of the "document_keys" table that match every
  id the request sets among document_key_document_id, document_key_user_id and
  document_folder_id (the folder of the key's document): a folder key's documents, the keys held
  by a user, the key of one document and user. Rows are DocumentKey records by their protobuf
  JSON names, plus an optional "document_folder_id" for the folder.
- (39, 1) and (39, -28) answer the rows of the "folder_keys" table that match every id the request sets
  among folder_key_user_id and folder_key_folder_id. Rows are FolderKey records.

The peer does not evaluate search criteria. Both need an open session. Later requests of these
codes add their minor codes here."""

from google.protobuf import json_format

from dorvanelpeer.handlers import Reply, handler, refusal, rows

DATABASE_NO_DATA = 86


def _matches(row, select):
    key = row.get("document_key", row)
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


@handler(36)
def select_document_key(request, peer):
    select = peer.pb.SelectDocumentKeyRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor not in (1, -27, -35):
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectDocumentKeyReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "document_keys"):
        if _matches(row, select):
            json_format.ParseDict(row.get("document_key", row), reply.document_key.add(),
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
    return all(checks)


@handler(39)
def select_folder_key(request, peer):
    select = peer.pb.SelectFolderKeyRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor not in (1, -28):
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectFolderKeyReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "folder_keys"):
        if _folder_key_matches(row, select):
            json_format.ParseDict(row, reply.folder_key.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())
