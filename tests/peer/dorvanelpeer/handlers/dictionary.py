"""The user's own dictionary words: select (35) and insert (20).

Words live in the store's "dictionary" table, one row per word with the Dictionary fields by
their protobuf JSON names ({"dictionary_user_id": 7, "dictionary_word": "Dorvanel", ...}), in
the order they were inserted or seeded. Both requests need an open session. The select answers
the rows of the requested user id; the insert stores the record as it came (its request type has
no reply type, so the reply is empty)."""

from google.protobuf import json_format

from dorvanelpeer.handlers import Reply, handler, refusal as _refusal


@handler(35)
def select_dictionary(request, peer):
    select = peer.pb.SelectDictionaryRequest()
    refusal = _refusal(request, select)
    if refusal is not None:
        return refusal
    reply = peer.pb.SelectDictionaryReply()
    reply.sql_diag_rec.SetInParent()
    with peer.store.lock:
        rows = [dict(row) for row in peer.store.table("dictionary")]
    for row in rows:
        if row.get("dictionary_user_id", 0) == select.dictionary_user_id:
            json_format.ParseDict(row, reply.dictionary.add())
    return Reply(payload=reply.SerializeToString())


@handler(20)
def insert_dictionary(request, peer):
    insert = peer.pb.InsertDictionaryRequest()
    refusal = _refusal(request, insert)
    if refusal is not None:
        return refusal
    row = json_format.MessageToDict(insert.dictionary, preserving_proto_field_name=True)
    with peer.store.lock:
        peer.store.table("dictionary").append(row)
    return Reply()
