"""How the peer misbehaves when answering, as set by a test.

Fields (all optional; a test sends them as one JSON object):
  status        [major, minor]  the status pair in the reply header
  session_id    int             the session id in the reply header
  tamper_tag    bool            flip a bit of the GCM tag
  cut_after     int             send only this many bytes of the reply, then close
  lengths       {part: n}       send these length words (parts: hmac ivec atag code body)
  silent        bool            read the request and never answer (until the client closes)
  hold          bool            keep the reply until the control command "release" (the
                                command "held" tells how many wait), then send it as usual
  delay         int             wait this many milliseconds before sending the reply
  trickle       [bytes, ms]     send the reply in pieces of so many bytes, waiting so many
                                milliseconds before each piece after the first, as a slow link
                                brings a long reply
  big_endian    bool            write the header words big-endian
  plain_body    bool            send the payload unencrypted in Body, with an empty Code
  payload       hex             answer with these payload bytes instead of the handler's
  rows_twice    bool            answer with the handler's payload twice over: a record read from
                                two copies of itself holds every row of its lists twice (its
                                other fields once), as a server that sends each row twice
  rows_varied   {path: value}   every row of a select's reply twice, the second time with the
                                fields at those paths set so (rowedits.py)
  rows_without  [path]          every row of a select's reply without the fields at those paths
  hmac          hex             send these Hmac bytes
  refused       bool            the reply refuses the request although its pair is (0, 0) (a
                                payload whose return_code is 0): the request changes nothing
  count         int             apply to this many replies, then behave again (0: until reset)
  major         int             apply only to replies to requests of this major code; the others
                                behave and are not counted
  minor         int             the same for the minor code

A reply that refuses the request (a status other than (0, 0), or refused) changes nothing, as a
real server's refusal: the handler answers it against copies of the store and the sessions
(server.py). Every other misbehaviour models an answer lost or spoilt after the server made the
change (a cut, a silence, a tampered tag, a payload that does not parse): the change stays.
"""

import threading

FIELDS = {"status", "session_id", "tamper_tag", "cut_after", "lengths", "silent", "hold",
          "delay", "trickle", "big_endian", "plain_body", "payload", "rows_twice", "rows_varied",
          "rows_without", "hmac",
          "refused", "count", "major", "minor"}
# The longest a held reply waits for its release, in seconds.
HOLD_LIMIT = 60
PARTS = {"hmac", "ivec", "atag", "code", "body"}


def refuses(settings):
    """Whether the reply these settings make refuses the request: an error pair in its header, or
    a reply marked refused."""
    status = settings.get("status")
    return bool(settings.get("refused")) or (status is not None and tuple(status) != (0, 0))


class Behaviour:
    def __init__(self):
        self._lock = threading.Lock()
        self._settings = {}
        self._left = 0
        self._released = threading.Condition(self._lock)
        self._held = 0
        self._releases = 0

    def set(self, settings):
        unknown = set(settings) - FIELDS
        if unknown:
            raise ValueError("unknown behaviour: " + ", ".join(sorted(unknown)))
        if set(settings.get("lengths", {})) - PARTS:
            raise ValueError("unknown part in lengths")
        if "trickle" in settings and (len(settings["trickle"]) != 2 or int(settings["trickle"][0]) < 1):
            raise ValueError("trickle takes a piece of at least one byte and a pause")
        with self._lock:
            self._settings = dict(settings)
            self._left = int(settings.get("count", 0))

    def take(self, major=None, minor=None):
        """The settings for the next reply, to a request of the given major and minor codes (an
        empty dict: behave)."""
        with self._lock:
            settings = self._settings
            if "major" in settings and major != settings["major"]:
                return {}
            if "minor" in settings and minor != settings["minor"]:
                return {}
            if self._left > 0:
                self._left -= 1
                if self._left == 0:
                    self._settings = {}
            return settings

    def hold(self):
        """Waits, on the connection's thread, until the replies held so far are released (or
        HOLD_LIMIT passed)."""
        with self._lock:
            release = self._releases
            self._held += 1
            self._released.wait_for(lambda: self._releases != release, HOLD_LIMIT)
            self._held -= 1

    def held(self):
        """How many replies wait for their release."""
        with self._lock:
            return self._held

    def release(self):
        """Lets every reply held so far go."""
        with self._lock:
            self._releases += 1
            self._released.notify_all()
