"""The control channel: one JSON object a line on standard input, one JSON answer a line on
standard output. Every answer has "ok"; a failed command has "error" too. Modules may add
commands with the decorator:

    from dorvanelpeer.control import command

    @command("count_words")
    def count_words(peer, arguments):
        return {"count": len(peer.store.table("dictionary"))}
"""

import json
import sys
import traceback

from dorvanelpeer.certificates import TRUSTED

COMMANDS = {}


def command(name):
    def register(function):
        COMMANDS[name] = function
        return function
    return register


@command("ping")
def ping(peer, arguments):
    return {}


@command("add_user")
def add_user(peer, arguments):
    password = arguments.get("password")
    if "password_hex" in arguments:
        password = bytes.fromhex(arguments["password_hex"]).decode("utf-8")
    row = peer.add_user(arguments["name"], password, arguments.get("verifier"),
                        arguments.get("record"))
    return {"user_id": row["record"]["user_id"], "name_digest": row["name_digest"],
            "verifier": row["verifier"]}


@command("behave")
def behave(peer, arguments):
    peer.behaviour.set(arguments.get("behaviour", {}))
    return {}


@command("held")
def held(peer, arguments):
    return {"held": peer.behaviour.held()}


@command("release")
def release(peer, arguments):
    peer.behaviour.release()
    return {}


@command("certificate")
def certificate(peer, arguments):
    peer.use_certificate(arguments["hosts"], arguments.get("issuer", TRUSTED),
                         arguments.get("protocol"), arguments.get("ciphers"))
    return {}


@command("received")
def received(peer, arguments):
    return {"connections": peer.received()}


@command("clear_received")
def clear_received(peer, arguments):
    peer.clear_received()
    return {}


@command("sessions")
def sessions(peer, arguments):
    return {"sessions": peer.sessions.describe()}


@command("seed")
def seed(peer, arguments):
    with peer.store.lock:
        peer.store.table(arguments["table"]).extend(arguments["rows"])
    return {}


@command("clear_table")
def clear_table(peer, arguments):
    with peer.store.lock:
        del peer.store.table(arguments["table"])[:]
    return {}


@command("dump")
def dump(peer, arguments):
    with peer.store.lock:
        return {"rows": list(peer.store.table(arguments["table"]))}


def run(peer, stdin=sys.stdin, stdout=sys.stdout):
    """Answers commands until standard input ends."""
    for line in stdin:
        if not line.strip():
            continue
        try:
            arguments = json.loads(line)
            answer = COMMANDS[arguments["cmd"]](peer, arguments)
            answer["ok"] = True
        except Exception as error:  # every failure is an answer, never the end of the peer
            answer = {"ok": False, "error": "%s: %s" % (type(error).__name__, error),
                      "trace": traceback.format_exc()}
        stdout.write(json.dumps(answer) + "\n")
        stdout.flush()
