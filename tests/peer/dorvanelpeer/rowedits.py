"""Rows of a select's reply rewritten as a test asks, to play a server whose rows differ from what
the store holds:
- rows_varied {path: value}: every row comes twice, the second time with the fields at those
  paths set to those values (a path names a field of the row, or of a record nested in it:
  "message_user_creation_date", "message_sender.user_id");
- rows_without [path]: every row comes without the fields at those paths.
A path a row does not reach (a nested record it does not hold, a field its type lacks) leaves
that row as it is. Replies of other codes, and payloads that do not parse, pass unchanged."""

# The reply type of each select, by request code.
REPLIES = {
    35: "SelectDictionaryReply", 36: "SelectDocumentKeyReply", 37: "SelectDocumentReply",
    38: "SelectDocumentWebpageReply", 39: "SelectFolderKeyReply", 40: "SelectFolderReply",
    41: "SelectGroupKeyReply", 44: "SelectMessageDocumentReply",
    45: "SelectMessageFolderReply", 46: "SelectMessageReply", 47: "SelectMessageUserReply",
    48: "SelectUserGroupReply", 49: "SelectUserGroupUserReply", 50: "SelectUserReply",
}


def _rows(reply):
    """The rows of a reply: the records of its repeated fields of records."""
    for field in reply.DESCRIPTOR.fields:
        if field.label == field.LABEL_REPEATED and field.message_type is not None:
            yield from getattr(reply, field.name)


def _reach(row, path):
    """The record holding the last field of the path, and that field's name; None when the row
    does not reach it."""
    names = path.split(".")
    record = row
    for name in names[:-1]:
        if name not in record.DESCRIPTOR.fields_by_name or not record.HasField(name):
            return None
        record = getattr(record, name)
    if names[-1] not in record.DESCRIPTOR.fields_by_name:
        return None
    return record, names[-1]


def _edited(schema, major, payload, edit):
    name = REPLIES.get(major)
    if name is None:
        return None
    reply = getattr(schema, name)()
    try:
        reply.ParseFromString(payload)
    except Exception:  # a payload the test set that does not parse
        return None
    for row in _rows(reply):
        for path, value in edit.items():
            reached = _reach(row, path)
            if reached is None:
                continue
            record, field = reached
            if value is None:
                record.ClearField(field)
            else:
                setattr(record, field, value)
    return reply.SerializeToString()


def rewritten(schema, major, payload, settings):
    """The payload as the settings rewrite its rows."""
    if settings.get("rows_without"):
        edited = _edited(schema, major, payload, {path: None for path in settings["rows_without"]})
        payload = payload if edited is None else edited
    if settings.get("rows_varied"):
        varied = _edited(schema, major, payload, settings["rows_varied"])
        if varied is not None:
            payload = payload + varied
    return payload
