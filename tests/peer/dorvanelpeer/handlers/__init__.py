"""The request handlers, keyed by request code.

A module in this package registers a handler with the decorator; every module here is imported
when the peer starts, so a new request needs a new module and no change to the core:

    from dorvanelpeer.handlers import Reply, handler

    @handler(35)
    def select_dictionary(request, peer):
        ...
        return Reply(payload=reply.SerializeToString())
"""

import importlib
import pkgutil
from dataclasses import dataclass
from typing import Optional, Tuple

HANDLERS = {}


@dataclass
class Request:
    """A request as the peer received it."""
    major: int
    minor: int
    session_id: int
    payload: bytes
    session: object  # the Session the request's session id names, or None
    frame: object    # the whole received frame.Frame


@dataclass
class Reply:
    """What a handler answers. session_id None keeps the request's session id; key None
    encrypts under the key the request came under."""
    status: Tuple[int, int] = (0, 0)
    payload: bytes = b""
    session_id: Optional[int] = None
    key: Optional[bytes] = None


def handler(code):
    """Registers the decorated function(request, peer) -> Reply for a request code."""
    def register(function):
        if code in HANDLERS:
            raise ValueError("request code %d already has a handler" % code)
        HANDLERS[code] = function
        return function
    return register


DATABASE_INVALID_ARGUMENT = 5
SERVICE_BAD_SESSION_ID = 64


def refusal(request, message):
    """Parses the request's payload into message. The Reply that refuses the request (no open
    session, or a payload that does not parse), or None when the handler may go on."""
    from google.protobuf.message import DecodeError
    if request.session is None:
        return Reply(status=(SERVICE_BAD_SESSION_ID, 1))
    try:
        message.ParseFromString(request.payload)
    except DecodeError:
        return Reply(status=(DATABASE_INVALID_ARGUMENT, 1))
    return None


def rows(peer, table, **match):
    """Copies of a store table's rows whose fields equal the given values, in table order."""
    with peer.store.lock:
        return [dict(row) for row in peer.store.table(table)
                if all(row.get(k, 0) == v for k, v in match.items())]


def load_all():
    """Imports every module of this package, so that their handlers register."""
    for module in pkgutil.iter_modules(__path__):
        importlib.import_module(__name__ + "." + module.name)
