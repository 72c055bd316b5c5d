"""Folders and documents: select folder (40) and select document (37), dispatched on the minor
code. Minor 1 of each is a listing:

- (40, 1) answers the rows of the "folders" table whose folder_parent_id is the request's;
- (37, 1) answers the rows of the "documents" table in the request's document_folder_id (and,
  with search_subfolders, in the folders below it), less those whose document_id the request
  excludes.

(37, -49) is a document's revision history: the rows of the "document_revisions" table whose
document_id is the request's, in table order; each row is a Document record whose sys_period
holds the revision's start ({"document_id": 5, "sys_period": {"from": "2024-03-01 09:00:00"}}).

Rows carry the records' fields by their protobuf JSON names ({"folder_id": 7, "folder_name":
"Reports", "folder_parent_id": 3}). The peer does not evaluate search criteria: tests read them
from what it received. Both requests need an open session. Later requests of these codes add
their minor codes here."""

from google.protobuf import json_format

from dorvanelpeer.handlers import Reply, handler, refusal, rows

DATABASE_NO_DATA = 86
REVISION_HISTORY = -49


def _subfolders(peer, parent):
    return [row for row in rows(peer, "folders") if row.get("folder_parent_id", 0) == parent]


def _folder_and_below(peer, folder):
    found, pending = [folder], [folder]
    while pending:
        for child in _subfolders(peer, pending.pop()):
            found.append(child.get("folder_id", 0))
            pending.append(child.get("folder_id", 0))
    return found


@handler(40)
def select_folder(request, peer):
    select = peer.pb.SelectFolderRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor != 1:
        return Reply(status=(DATABASE_NO_DATA, 0))
    reply = peer.pb.SelectFolderReply()
    reply.sql_diag_rec.SetInParent()
    for row in _subfolders(peer, select.folder_parent_id):
        json_format.ParseDict(row, reply.folder.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


def _revision_history(select, peer):
    reply = peer.pb.SelectDocumentReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "document_revisions"):
        if row.get("document_id", 0) == select.document_id:
            json_format.ParseDict(row, reply.document.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


@handler(37)
def select_document(request, peer):
    select = peer.pb.SelectDocumentRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    if request.minor == REVISION_HISTORY:
        return _revision_history(select, peer)
    if request.minor != 1:
        return Reply(status=(DATABASE_NO_DATA, 0))
    folders = (_folder_and_below(peer, select.document_folder_id) if select.search_subfolders
               else [select.document_folder_id])
    excluded = set(select.exclude_document_id)
    reply = peer.pb.SelectDocumentReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "documents"):
        if row.get("document_folder_id", 0) in folders and row.get("document_id", 0) not in excluded:
            json_format.ParseDict(row, reply.document.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())
