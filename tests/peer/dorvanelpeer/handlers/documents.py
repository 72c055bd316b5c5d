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

(37, -4) is one revision's text: the rows of "document_revisions" of the document whose
sys_period.from equals the request's (a test can seed two).

A save (53 with minor 1 or -1) stores the record with its body (a body that is not UTF-8 does not
parse, and the request is refused) and opens a revision in "document_revisions" whose from is the
current UTC time. The control command "save_refusal"
({"cmd": "save_refusal", "sqlc": 5}) makes saves answer return_code 0 with that sqlc; without
sqlc it turns that off.

A document deleted with 7 keeps its revisions in "deleted_revisions" (Document records), each
closed (sys_period.to) at the time of the delete; one made from the record when it had none. 37
with select_deleted_documents answers, with a document_id, all of that document's rows there, and
otherwise the rows whose sys_period.to lies within the request's period (texts compared). 40 with
a folder_id answers that folder.

Reads of one folder (40 with a folder_id) can be held, for a test that looks at the program while
such a read is on its way: {"cmd": "hold_folder_reads"} makes those that come wait (before they
look at the store) until {"cmd": "release_folder_reads"}; {"cmd": "held_folder_reads"} answers
{"held": n}, how many wait now.

Web pages attached to documents, in "document_webpages" (DocumentWebpage records): 38 lists a
document's pages in table order; 23 stores one, 54 changes the description and 8 deletes, each
naming the page by (document id, hash). Every hash is checked against SHA-1 of the address (upper
case hexadecimal) where the request carries the address, or of the stored page's address; a
mismatch is recorded in "webpage_hash_mismatches".

Rows carry the records' fields by their protobuf JSON names ({"folder_id": 7, "folder_name":
"Reports", "folder_parent_id": 3}). The peer does not evaluate search criteria: tests read them
from what it received. Both requests need an open session. Later requests of these codes add
their minor codes here."""

import datetime
import hashlib
import threading

from google.protobuf import json_format

from dorvanelpeer.control import command

from dorvanelpeer.handlers import Reply, handler, refusal, rows

DATABASE_NO_DATA = 86
REVISION_HISTORY = -49
REVISION_TEXT = -4
SAVES = (1, -1)


class _Hold:
    """Whether reads of one folder are held, and how many wait."""

    # A held read gives up after this long, so that a test that never releases cannot hang the
    # peer (the program's own receive time limit is shorter).
    LIMIT = 60

    def __init__(self):
        self.condition = threading.Condition()
        self.holding = False
        self.held = 0

    def wait(self):
        with self.condition:
            if not self.holding:
                return
            self.held += 1
            self.condition.wait_for(lambda: not self.holding, timeout=self.LIMIT)
            self.held -= 1

    def set(self, holding):
        with self.condition:
            self.holding = holding
            self.condition.notify_all()


_FOLDER_READS = _Hold()


@command("hold_folder_reads")
def hold_folder_reads(peer, arguments):
    _FOLDER_READS.set(True)
    return {}


@command("release_folder_reads")
def release_folder_reads(peer, arguments):
    _FOLDER_READS.set(False)
    return {}


@command("held_folder_reads")
def held_folder_reads(peer, arguments):
    with _FOLDER_READS.condition:
        return {"held": _FOLDER_READS.held}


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
    if select.HasField("folder_id"):
        _FOLDER_READS.wait()
        for row in rows(peer, "folders", folder_id=select.folder_id):
            json_format.ParseDict(row, reply.folder.add(), ignore_unknown_fields=True)
        return Reply(payload=reply.SerializeToString())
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


def _now():
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S.%f")


def _deleted(select, peer):
    """The revisions of deleted documents: all of one document, or those of the documents
    deleted within the period (the end of a revision's period is the time of the delete)."""
    reply = peer.pb.SelectDocumentReply()
    reply.sql_diag_rec.SetInParent()
    period = select.sys_period
    start, end = getattr(period, "from"), period.to
    for row in rows(peer, "deleted_revisions"):
        if select.HasField("document_id"):
            if row.get("document_id", 0) != select.document_id:
                continue
        elif not start <= row.get("sys_period", {}).get("to", "") <= end:
            continue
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
    if select.select_deleted_documents:
        return _deleted(select, peer)
    if request.minor == REVISION_TEXT:
        reply = peer.pb.SelectDocumentReply()
        reply.sql_diag_rec.SetInParent()
        for row in rows(peer, "document_revisions", document_id=select.document_id):
            if row.get("sys_period", {}).get("from", "") == getattr(select.sys_period, "from"):
                json_format.ParseDict(row, reply.document.add(), ignore_unknown_fields=True)
        return Reply(payload=reply.SerializeToString())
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


@command("save_refusal")
def save_refusal(peer, arguments):
    with peer.store.lock:
        peer.store.table("save_refusal")[:] = ([{"sqlc": arguments["sqlc"]}]
                                               if "sqlc" in arguments else [])
    return {}


def _save(request, peer):
    update = peer.pb.UpdateDocumentRequest()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    reply = peer.pb.UpdateDocumentReply()
    reply.sql_diag_rec.SetInParent()
    with peer.store.lock:
        refusals = peer.store.table("save_refusal")
        if refusals:
            reply.sql_diag_rec.sqlc = refusals[0]["sqlc"]
            return Reply(payload=reply.SerializeToString())
    record = _record(update.document)
    now = _now()
    with peer.store.lock:
        table_rows = peer.store.table("documents")
        for index, row in enumerate(table_rows):
            if row.get("document_id", 0) == record.get("document_id", 0):
                table_rows[index] = record
                break
        else:
            table_rows.append(record)
        revision = dict(record)
        revision["sys_period"] = {"from": now}
        peer.store.table("document_revisions").append(revision)
    reply.return_code = 1
    return Reply(payload=reply.SerializeToString())


@handler(53)
def update_document(request, peer):
    if request.minor in SAVES:
        return _save(request, peer)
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
    # The server keeps a deleted document's revisions, each closed at the time of the delete.
    now = _now()
    with peer.store.lock:
        table_rows = peer.store.table("documents")
        for row in table_rows:
            if row.get("document_id", 0) != delete.document_id:
                continue
            revisions = [dict(revision) for revision in peer.store.table("document_revisions")
                         if revision.get("document_id", 0) == delete.document_id]
            if not revisions:
                revisions = [dict(row, sys_period={"from": row.get("document_modification_date", now)})]
            for revision in revisions:
                revision["sys_period"] = dict(revision.get("sys_period", {}), to=now)
                revision.setdefault("document_folder_id", row.get("document_folder_id", 0))
                peer.store.table("deleted_revisions").append(revision)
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


def _hash(url):
    return hashlib.sha1(url.encode("utf-8")).hexdigest().upper().encode("ascii")


def _check_hash(peer, document_id, url, given):
    if given != _hash(url):
        with peer.store.lock:
            peer.store.table("webpage_hash_mismatches").append(
                {"document_id": document_id, "url": url, "hash": given.decode("latin-1")})


@handler(38)
def select_document_webpage(request, peer):
    select = peer.pb.SelectDocumentWebpageRequest()
    refused = refusal(request, select)
    if refused is not None:
        return refused
    reply = peer.pb.SelectDocumentWebpageReply()
    reply.sql_diag_rec.SetInParent()
    for row in rows(peer, "document_webpages",
                    document_webpage_document_id=select.document_webpage_document_id):
        json_format.ParseDict(row, reply.document_webpage.add(), ignore_unknown_fields=True)
    return Reply(payload=reply.SerializeToString())


def _find_page(peer, document_id, url_hash):
    for row in peer.store.table("document_webpages"):
        if (row.get("document_webpage_document_id", 0) == document_id
                and _hash(row.get("document_webpage_url", "")) == url_hash):
            return row
    return None


@handler(23)
def insert_document_webpage(request, peer):
    insert = peer.pb.InsertDocumentWebpageRequest()
    refused = refusal(request, insert)
    if refused is not None:
        return refused
    page = insert.document_webpage
    _check_hash(peer, page.document_webpage_document_id, page.document_webpage_url,
                page.document_webpage_url_hash)
    record = _record(page)
    record.pop("document_webpage_url_hash", None)
    with peer.store.lock:
        peer.store.table("document_webpages").append(record)
    return Reply(payload=b"")


@handler(54)
def update_document_webpage(request, peer):
    update = peer.pb.UpdateDocumentWebpageRequest()
    refused = refusal(request, update)
    if refused is not None:
        return refused
    page = update.document_webpage
    reply = peer.pb.UpdateDocumentWebpageReply()
    reply.sql_diag_rec.SetInParent()
    with peer.store.lock:
        row = _find_page(peer, page.document_webpage_document_id, page.document_webpage_url_hash)
        if row is None:
            peer.store.table("webpage_hash_mismatches").append(
                {"document_id": page.document_webpage_document_id,
                 "hash": page.document_webpage_url_hash.decode("latin-1")})
        else:
            row["document_webpage_description"] = page.document_webpage_description
            reply.return_code = 1
    return Reply(payload=reply.SerializeToString())


@handler(8)
def delete_document_webpage(request, peer):
    delete = peer.pb.DeleteDocumentWebpageRequest()
    refused = refusal(request, delete)
    if refused is not None:
        return refused
    reply = peer.pb.DeleteDocumentWebpageReply()
    reply.sql_diag_rec.SetInParent()
    with peer.store.lock:
        row = _find_page(peer, delete.document_webpage_document_id, delete.document_webpage_url_hash)
        if row is None:
            peer.store.table("webpage_hash_mismatches").append(
                {"document_id": delete.document_webpage_document_id,
                 "hash": delete.document_webpage_url_hash.decode("latin-1")})
        else:
            peer.store.table("document_webpages").remove(row)
            reply.return_code = 1
    return Reply(payload=reply.SerializeToString())
