"""The in-memory store behind the peer: named tables of rows (JSON-like dicts), shared by the
handlers and seeded or read back by tests through the control channel."""

import copy
import itertools
import threading


class Store:
    def __init__(self):
        self.lock = threading.RLock()
        self._tables = {}
        self._ids = itertools.count(1)

    def table(self, name):
        """The list of rows of a table, created empty on first use. Hold store.lock while
        changing it."""
        with self.lock:
            return self._tables.setdefault(name, [])

    def detached(self, memo):
        """A store of deep copies of these tables (made with the deepcopy memo given, so that
        what the copies share stays shared) that draws its ids from this store's sequence: what
        a handler changes in it never reaches this store."""
        detached = Store()
        with self.lock:
            detached._tables = copy.deepcopy(self._tables, memo)
        detached._ids = self._ids
        return detached

    def next_id(self):
        """A fresh positive id, unique in the store."""
        with self.lock:
            return next(self._ids)

    def find(self, name, **match):
        """The first row of a table whose fields equal the given values, or None."""
        with self.lock:
            for row in self.table(name):
                if all(row.get(k) == v for k, v in match.items()):
                    return row
        return None
