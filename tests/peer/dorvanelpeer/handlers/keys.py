"""Keys: select document key (36), dispatched on the minor code.

(36, 1) answers the rows of the "document_keys" table that match every id the request sets
among document_key_document_id, document_key_user_id and document_folder_id (the folder of the
key's document). Rows are DocumentKey records by their protobuf JSON names, plus an optional
"document_folder_id" for the folder. The peer does not evaluate search criteria. It needs an open
session. Later requests of this code add their minor codes here."""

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
    if request.minor != 1:
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectDocumentKeyReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "document_keys"):
        if _matches(row, select):
            json_format.ParseDict(row.get("document_key", row), reply.document_key.add(),
                                  ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())
