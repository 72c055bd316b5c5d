"""Folders and documents: select folder (40) and select document (37), and the changes the
document browser makes: insert (22, 25), update (53, 56) and delete (7, 10) of documents and
folders.

- 40, whatever the minor code, answers the rows of the "folders" table whose folder_parent_id is
  the request's;
- 37 answers the rows of the "documents" table in the request's document_folder_id (and, with
  search_subfolders, in the folders below it), less those whose document_id the request excludes;
  a request that names a document_id and no folder answers that document.
- 22 and 25 store the record with a new id and answer return_code 1 and the id; a name taken in
  the same folder answers return_code 0 and sqlc 0x50050C2. 53 and 56 replace the record of the
  same id (rename, move, save) under the same clash rule. 7 deletes the document; 10 deletes the
  folder, but a folder with subfolders or documents answers return_code 0 and sqlc 0x30050C2.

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
    if select.HasField("document_id") and not select.HasField("document_folder_id"):
        reply = peer.pb.SelectDocumentReply()
        reply.sql_diag_rec.SetInParent()
        for row in rows(peer, "documents", document_id=select.document_id):
            json_format.ParseDict(row, reply.document.add(), ignore_unknown_fields=True)
        return Reply(payload=reply.SerializeToString())
    folders = (_folder_and_below(peer, select.document_folder_id) if select.search_subfolders
               else [select.document_folder_id])
    excluded = set(select.exclude_document_id)
    reply = peer.pb.SelectDocumentReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "documents"):
        if row.get("document_folder_id", 0) in folders and row.get("document_id", 0) not in excluded:
            json_format.ParseDict(row, reply.document.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


NAME_TAKEN = 0x50050C2
FOLDER_NOT_EMPTY = 0x30050C2


def _record(message):
    return json_format.MessageToDict(message, preserving_proto_field_name=True)


def _clash(peer, table, name_field, parent_field, record, own_id_field):
    for row in rows(peer, table):
        if (row.get(name_field, "") == record.get(name_field, "")
                and row.get(parent_field, 0) == record.get(parent_field, 0)
                and row.get(own_id_field, 0) != record.get(own_id_field, 0)):
            return True
    return False


def _insert(request, peer, message, field, table, id_field, parent_field, name_field,
            reply_message):
    insert = getattr(peer.pb, message)()
    refused = refusal(request, insert)
    if refused is not None:
        return refused
    record = _record(getattr(insert, field))
    record.pop(id_field, None)
    reply = getattr(peer.pb, reply_message)()
    reply.sql_diag_rec.SetInParent()
    if _clash(peer, table, name_field, parent_field, record, id_field):
        reply.sql_diag_rec.sqlc = NAME_TAKEN
        return Reply(payload=reply.SerializeToString())
    with peer.store.lock:
        record[id_field] = 100000 + peer.store.next_id()
        peer.store.table(table).append(record)
    setattr(reply, id_field, record[id_field])
    reply.return_code = 1
    return Reply(payload=reply.SerializeToString())


def _update(request, peer, message, field, table, id_field, parent_field, name_field,
            reply_message):
    update = getattr(peer.pb, message)()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    record = _record(getattr(update, field))
    reply = getattr(peer.pb, reply_message)()
    reply.sql_diag_rec.SetInParent()
    if _clash(peer, table, name_field, parent_field, record, id_field):
        reply.sql_diag_rec.sqlc = NAME_TAKEN
        return Reply(payload=reply.SerializeToString())
    with peer.store.lock:
        table_rows = peer.store.table(table)
        for index, row in enumerate(table_rows):
            if row.get(id_field, 0) == record.get(id_field, 0):
                table_rows[index] = record
                reply.return_code = 1
                break
    return Reply(payload=reply.SerializeToString())


@handler(22)
def insert_document(request, peer):
    return _insert(request, peer, "InsertDocumentRequest", "document", "documents",
                   "document_id", "document_folder_id", "document_name", "InsertDocumentReply")


@handler(25)
def insert_folder(request, peer):
    return _insert(request, peer, "InsertFolderRequest", "folder", "folders", "folder_id",
                   "folder_parent_id", "folder_name", "InsertFolderReply")


@handler(53)
def update_document(request, peer):
    return _update(request, peer, "UpdateDocumentRequest", "document", "documents",
                   "document_id", "document_folder_id", "document_name", "UpdateDocumentReply")


@handler(56)
def update_folder(request, peer):
    return _update(request, peer, "UpdateFolderRequest", "folder", "folders", "folder_id",
                   "folder_parent_id", "folder_name", "UpdateFolderReply")


@handler(7)
def delete_document(request, peer):
    delete = peer.pb.DeleteDocumentRequest()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    with peer.store.lock:
        table_rows = peer.store.table("documents")
        table_rows[:] = [row for row in table_rows
                         if row.get("document_id", 0) != delete.document_id]
    reply = peer.pb.DeleteDocumentReply()
    reply.sql_diag_rec.SetInParent()
    reply.return_code = 1
    return Reply(payload=reply.SerializeToString())


@handler(10)
def delete_folder(request, peer):
    delete = peer.pb.DeleteFolderRequest()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    reply = peer.pb.DeleteFolderReply()
    reply.sql_diag_rec.SetInParent()
    if _subfolders(peer, delete.folder_id) or rows(peer, "documents",
                                                    document_folder_id=delete.folder_id):
        reply.sql_diag_rec.sqlc = FOLDER_NOT_EMPTY
        return Reply(payload=reply.SerializeToString())
    with peer.store.lock:
        table_rows = peer.store.table("folders")
        table_rows[:] = [row for row in table_rows if row.get("folder_id", 0) != delete.folder_id]
    reply.return_code = 1
    return Reply(payload=reply.SerializeToString())
