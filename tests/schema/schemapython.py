"""Imports every generated yvex.data module the way the loopback test server does, and checks
that Python writes the same bytes as the program for the presence kinds that differ."""

import importlib
import os
import pathlib
import sys

directory = pathlib.Path(os.environ["DORVANEL_SCHEMA_PY_DIR"])
sys.path.insert(0, str(directory))

failures = []
modules = sorted(directory.glob("*3_pb2.py"))
if len(modules) != 130:
    failures.append(f"expected 130 modules, found {len(modules)}")
for path in modules:
    module = importlib.import_module(path.stem)
    names = list(module.DESCRIPTOR.message_types_by_name)
    if module.DESCRIPTOR.package != "yvex.data" or len(names) != 1:
        failures.append(f"{path.name}: package {module.DESCRIPTOR.package}, messages {names}")
    elif path.stem != names[0].lower() + "3_pb2":
        failures.append(f"{path.name}: holds {names[0]}")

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
