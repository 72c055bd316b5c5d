"""Imports every generated yvex.data module the way the loopback test server does, holds every
field of it to the tables agreed with the server (messagefields.txt), and checks that Python
writes the same bytes as the program for the presence kinds that differ."""

import importlib
import os
import pathlib
import sys

from google.protobuf import descriptor_pb2

PACKAGE = "yvex.data"


def read_tables(path):
    """The agreed fields of each message by name, as lines "name number type presence"."""
    tables = {}
    fields = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        if line.startswith("message "):
            fields = tables.setdefault(line[len("message "):], [])
            continue
        words = line.split()
        readable = (
            fields is not None
            and len(words) == (5 if words[3:4] == ["oneof"] else 4)
            and words[1].isdigit()
            and words[3] in ("oneof", "plain", "repeated", "optional")
        )
        if not readable:
            raise ValueError(f"{path}:{number}: unreadable line {line!r}")
        fields.append(" ".join(words))
    return tables


def fields_of(module, message):
    """The fields of a compiled message in the words of the tables, read from the module's own
    file descriptor (which tells a proto3 optional field from a oneof member)."""
    proto = descriptor_pb2.FileDescriptorProto.FromString(module.DESCRIPTOR.serialized_pb)
    (declared,) = [m for m in proto.message_type if m.name == message]
    Field = descriptor_pb2.FieldDescriptorProto
    rows = []
    for field in declared.field:
        if field.type == Field.TYPE_MESSAGE:
            type_name = field.type_name.removeprefix(f".{PACKAGE}.")
        elif field.type == Field.TYPE_ENUM:
            type_name = field.type_name.removeprefix(f".{PACKAGE}.{message}.")
        else:
            type_name = Field.Type.Name(field.type).removeprefix("TYPE_").lower()
        if field.label == Field.LABEL_REPEATED:
            presence = "repeated"
        elif field.proto3_optional:
            presence = "optional"
        elif field.HasField("oneof_index"):
            presence = "oneof " + declared.oneof_decl[field.oneof_index].name
        else:
            presence = "plain"
        rows.append(f"{field.name} {field.number} {type_name} {presence}")
    return rows


directory = pathlib.Path(os.environ["DORVANEL_SCHEMA_PY_DIR"])
sys.path.insert(0, str(directory))

failures = []
tables = read_tables(pathlib.Path(__file__).with_name("messagefields.txt"))
modules = sorted(directory.glob("*3_pb2.py"))
if len(modules) != 130:
    failures.append(f"expected 130 modules, found {len(modules)}")
for path in modules:
    module = importlib.import_module(path.stem)
    names = list(module.DESCRIPTOR.message_types_by_name)
    if module.DESCRIPTOR.package != PACKAGE or len(names) != 1:
        failures.append(f"{path.name}: package {module.DESCRIPTOR.package}, messages {names}")
        continue
    if path.stem != names[0].lower() + "3_pb2":
        failures.append(f"{path.name}: holds {names[0]}")
    agreed = tables.pop(names[0], None)
    if agreed is None:
        failures.append(f"{path.name}: {names[0]} has no table")
        continue
    compiled = fields_of(module, names[0])
    for row in sorted(set(agreed) - set(compiled)):
        failures.append(f"{names[0]}: agreed {row}, not compiled")
    for row in sorted(set(compiled) - set(agreed)):
        failures.append(f"{names[0]}: compiled {row}, not agreed")
for name in sorted(tables):
    failures.append(f"{name}: agreed but no module holds it")

from deletedocumentkeyrequest3_pb2 import DeleteDocumentKeyRequest
from deletefolderreply3_pb2 import DeleteFolderReply
from selectfolderkeyrequest3_pb2 import SelectFolderKeyRequest
from selectfolderrequest3_pb2 import SelectFolderRequest

zeros = DeleteDocumentKeyRequest(document_key_document_id=0, document_key_user_id=0)
status = DeleteFolderReply(return_code=1, ckey=[3, -2])
named = SelectFolderKeyRequest(folder_key_folder_name="")
shared = SelectFolderRequest(folder_id=5)
shared.folder_parent_id = 7
for what, message, expected in [
    ("oneof zeros", zeros, "c03e00903f00"),
    ("status reply", status, "903f02e23f020603"),
    ("optional empty text", named, "824100"),
    ("shared oneof", shared, "e03f0e"),
]:
    written = message.SerializeToString().hex()
    if written != expected:
        failures.append(f"{what}: wrote {written}, expected {expected}")

for failure in failures:
    print(failure)
print(f"{len(modules)} modules imported; {len(failures)} failures")
sys.exit(1 if failures else 0)
