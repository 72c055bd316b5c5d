"""Open sessions: an id, a 16-byte key and the signed-in user's row."""

import copy
import datetime
import itertools
import os
import threading
from dataclasses import dataclass

ZERO_KEY = bytes(16)


@dataclass
class Session:
    id: int
    key: bytes
    user: dict
    created: str


class Sessions:
    def __init__(self, first_id=4201):
        self._lock = threading.Lock()
        self._sessions = {}
        self._ids = itertools.count(first_id)

    def open(self, user):
        created = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S")
        with self._lock:
            session = Session(next(self._ids), os.urandom(16), user, created)
            self._sessions[session.id] = session
        return session

    def detached(self, memo):
        """Deep copies of the open sessions (with the deepcopy memo given: a session's user is
        the copy of its users row when the store was copied with the same memo) that draw their
        ids from this sequence: a session opened or closed there is not opened or closed here."""
        detached = Sessions()
        with self._lock:
            detached._sessions = copy.deepcopy(self._sessions, memo)
        detached._ids = self._ids
        return detached

    def get(self, session_id):
        with self._lock:
            return self._sessions.get(session_id)

    def close(self, session_id):
        with self._lock:
            self._sessions.pop(session_id, None)

    def describe(self):
        with self._lock:
            return [{"id": s.id, "key": s.key.hex().upper(), "user_id": s.user.get("record", {}).get("user_id")}
                    for s in self._sessions.values()]
