#!/usr/bin/python3
"""Reads key records the way the server would, with the Python schema modules and the peer's own
credential code, independently of the client's readers.

usage: keyrecord.py decode MESSAGE < HEX     the message (e.g. InsertDocumentKeyRequest) whose
                                             serialized bytes are given in hexadecimal, printed
                                             as JSON with the schema's field names (set fields
                                             only)
       keyrecord.py verify PASSCODE VERIFIER prints "yes" when the verifier was made from the
                                             passcode's digest (with the build's secret suffix),
                                             else "no"
"""

import importlib
import json
import os
import sys

BINARY_DIR = os.environ["DORVANEL_BINARY_DIR"]
SOURCE_DIR = os.environ["DORVANEL_SOURCE_DIR"]


def build_config():
    with open(os.path.join(BINARY_DIR, "tests", "peer", "buildconfig.json")) as f:
        return json.load(f)


def decode(message_name):
    sys.path.insert(0, build_config()["schema_dir"])
    from google.protobuf import json_format
    module = importlib.import_module(message_name.lower() + "3_pb2")
    message = getattr(module, message_name)()
    message.ParseFromString(bytes.fromhex(sys.stdin.read().strip()))
    print(json.dumps(json_format.MessageToDict(message, preserving_proto_field_name=True)))


def verify(passcode, verifier):
    sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "peer"))
    from dorvanelpeer.credentials import Credentials, check_verifier
    credentials = Credentials(build_config()["user_name_suffix"], build_config()["secret_suffix"])
    print("yes" if check_verifier(credentials.secret_digest(passcode), verifier) else "no")


def main():
    command = sys.argv[1]
    if command == "decode":
        decode(sys.argv[2])
    elif command == "verify":
        verify(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()
