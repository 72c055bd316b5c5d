"""The TLS listener on 127.0.0.1 and the handling of one connection: one request frame in, one
reply frame out, as the program's server link expects."""

import copy
import dataclasses
import datetime
import importlib
import socket
import ssl
import threading
import time

from google.protobuf import json_format

from dorvanelpeer import frame as frames
from dorvanelpeer import rowedits
from dorvanelpeer.behaviour import Behaviour, refuses
from dorvanelpeer.certificates import TRUSTED, Authorities
from dorvanelpeer.credentials import Credentials
from dorvanelpeer.handlers import HANDLERS, Reply, Request
from dorvanelpeer.sessions import ZERO_KEY, Sessions
from dorvanelpeer.store import Store

LOOPBACK = "127.0.0.1"
AUTHENTICATE_USER = 3
SERVICE_DECRYPTION_AUTHENTICATION = 78
SERVICE_INVALID_MAJOR_PROTOCOL = 82
CONNECTION_TIMEOUT = 120


class Schema:
    """The schema's generated message classes by name: peer.pb.AuthenticateUserRequest."""

    def __getattr__(self, name):
        module = importlib.import_module(name.lower() + "3_pb2")
        return getattr(module, name)


class ShortRead(Exception):
    pass


class Peer:
    def __init__(self, config, ca_directory):
        self.credentials = Credentials(config["user_name_suffix"], config["secret_suffix"])
        self.authorities = Authorities(ca_directory)
        self.store = Store()
        self.sessions = Sessions()
        self.behaviour = Behaviour()
        self.pb = Schema()
        self._lock = threading.Lock()
        self._received = []
        self._context = None
        self.use_certificate([LOOPBACK, "localhost"], TRUSTED)
        # Loopback only: the peer never listens on any other address.
        self._listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._listener.bind((LOOPBACK, 0))
        self._listener.listen(16)
        self.port = self._listener.getsockname()[1]

    # Set-up by tests -------------------------------------------------------------------------

    def use_certificate(self, hosts, issuer, protocol=None, ciphers=None):
        """Serves new connections with a certificate for the hosts from the given CA.

        With a protocol ("TLSv1", "TLSv1_1", "TLSv1_2", "TLSv1_3") the listener speaks that
        version alone; with ciphers (an OpenSSL cipher list such as "AES128-SHA") it offers only
        those, under an RSA certificate and at OpenSSL security level 0 for this listener, so
        that old versions and plain-RSA suites can be offered at all."""
        cert_file, key_file = self.authorities.issue(hosts, issuer, "rsa" if ciphers else "ec")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        if protocol:
            version = getattr(ssl.TLSVersion, protocol)
            context.minimum_version = version
            context.maximum_version = version
        else:
            context.minimum_version = ssl.TLSVersion.TLSv1_2
        if ciphers:
            context.set_ciphers(ciphers + ":@SECLEVEL=0")
        context.load_cert_chain(cert_file, key_file)
        context.sni_callback = _remember_sni
        with self._lock:
            self._context = context

    def add_user(self, name, password=None, verifier=None, record=None):
        """Adds a user who logs on with the name and password. The verifier is made here from
        the password unless given; record holds further User fields."""
        name_digest = self.credentials.user_name_digest(name)
        if verifier is None:
            from dorvanelpeer.credentials import make_verifier
            verifier = make_verifier(self.credentials.secret_digest(password))
        record = dict(record or {})
        record.setdefault("user_id", self.store.next_id())
        row = {"name": name, "name_digest": name_digest, "verifier": verifier, "record": record}
        with self.store.lock:
            self.store.table("users").append(row)
        return row

    def user_record(self, row):
        """The User message of a users row: its record fields, its name digest and verifier."""
        user = json_format.ParseDict(row["record"], self.pb.User(), ignore_unknown_fields=False)
        user.user_name = row["name_digest"]
        user.user_security_descriptor.password = row["verifier"]
        return user

    def received(self):
        with self._lock:
            return list(self._received)

    def clear_received(self):
        with self._lock:
            self._received.clear()

    # Serving ---------------------------------------------------------------------------------

    def serve_forever(self):
        while True:
            raw, _ = self._listener.accept()
            threading.Thread(target=self._serve, args=(raw,), daemon=True).start()

    def _serve(self, raw):
        record = {"handshake": False, "complete": False, "sni": None}
        with self._lock:
            self._received.append(record)
            context = self._context
        raw.settimeout(CONNECTION_TIMEOUT)
        try:
            with context.wrap_socket(raw, server_side=True) as tls:
                record["handshake"] = True
                record["sni"] = getattr(tls, "dorvanel_sni", None)
                self._exchange(tls, record)
        except (OSError, ssl.SSLError, ShortRead, frames.FrameError) as error:
            record["error"] = str(error)
        finally:
            raw.close()

    def _exchange(self, tls, record):
        def read_exact(size):
            data = bytearray()
            while len(data) < size:
                piece = tls.recv(min(size - len(data), 1 << 20))
                if not piece:
                    raise ShortRead("connection closed after %d of %d bytes" % (len(data), size))
                data += piece
            return bytes(data)

        request_frame = frames.read_frame(read_exact)
        words = request_frame.words
        session = self.sessions.get(words[frames.SESSION_ID])
        # The log-on always travels under the all-zero key, whatever session id it carries.
        key = session.key if session and words[frames.MAJOR_OPCODE] != AUTHENTICATE_USER else ZERO_KEY
        payload = frames.decrypt(key, request_frame)
        record.update({
            "complete": True,
            "header": words,
            "major": words[frames.MAJOR_OPCODE],
            "minor": words[frames.MINOR_OPCODE],
            "session_id": words[frames.SESSION_ID],
            "frame_length": frames.HEADER_SIZE + sum(len(p) for p in request_frame.parts()),
            "ivec": request_frame.ivec.hex().upper(),
            "atag": request_frame.atag.hex().upper(),
            "hmac_length": len(request_frame.hmac),
            "code_length": len(request_frame.code),
            "body_length": len(request_frame.body),
            "decrypted": payload is not None,
            "payload": payload.hex().upper() if payload is not None else None,
            "key": "zero" if key == ZERO_KEY else "session",
        })

        # How the reply goes is decided before the request is handled: a refusal changes nothing.
        settings = self.behaviour.take(words[frames.MAJOR_OPCODE], words[frames.MINOR_OPCODE])
        if payload is None:
            reply = Reply(status=(SERVICE_DECRYPTION_AUTHENTICATION, 1))
        else:
            handle = HANDLERS.get(words[frames.MAJOR_OPCODE])
            request = Request(words[frames.MAJOR_OPCODE], words[frames.MINOR_OPCODE],
                              words[frames.SESSION_ID], payload, session, request_frame)
            if handle is None:
                reply = Reply(status=(SERVICE_INVALID_MAJOR_PROTOCOL, 1))
            elif refuses(settings):
                reply = self._refused(handle, request)
            else:
                reply = handle(request, self)
        self._answer(tls, record, words, reply, reply.key or key, settings)

    def _refused(self, handle, request):
        """The reply of a request that the test has refused: the handler runs against copies of
        the store and the sessions, dropped afterwards, so that its reply is what it would be
        (the rows a read finds included) and nothing it changes is kept, as on a real server that
        refuses. Ids it draws are used up, as a real server's sequences are."""
        memo = {}
        detached = _Detached(self, self.store.detached(memo), self.sessions.detached(memo))
        return handle(dataclasses.replace(request, session=copy.deepcopy(request.session, memo)),
                      detached)

    def _answer(self, tls, record, request_words, reply, key, settings):
        if settings.get("silent"):
            record["reply"] = "silent"
            while tls.recv(1 << 16):
                pass
            return
        if settings.get("hold"):
            self.behaviour.hold()
        if "delay" in settings:
            time.sleep(int(settings["delay"]) / 1000)
        payload = bytes.fromhex(settings["payload"]) if "payload" in settings else reply.payload
        if settings.get("rows_twice"):
            payload = payload + payload
        payload = rowedits.rewritten(self.pb, request_words[frames.MAJOR_OPCODE], payload,
                                     settings)
        status = settings.get("status", reply.status)
        session_id = settings.get("session_id",
                                  reply.session_id if reply.session_id is not None
                                  else request_words[frames.SESSION_ID])
        now = datetime.datetime.now(datetime.timezone.utc)
        answer = frames.Frame()
        answer.words[frames.SESSION_ID] = session_id
        answer.words[frames.MAJOR_OPCODE] = request_words[frames.MAJOR_OPCODE]
        answer.words[frames.MINOR_OPCODE] = request_words[frames.MINOR_OPCODE]
        answer.words[frames.MAJOR_ERCODE], answer.words[frames.MINOR_ERCODE] = status
        answer.words[frames.YEAR:frames.SECOND + 1] = [now.year, now.month, now.day, now.hour,
                                                        now.minute, now.second]
        if settings.get("plain_body"):
            answer.body = payload
        else:
            answer.ivec, answer.atag, answer.code = frames.encrypt(key, payload)
        if settings.get("tamper_tag"):
            answer.atag = bytes([answer.atag[0] ^ 0x01]) + answer.atag[1:]
        if "hmac" in settings:
            answer.hmac = bytes.fromhex(settings["hmac"])
        data = answer.encode(big_endian=bool(settings.get("big_endian")), lengths=settings.get("lengths"))
        if "cut_after" in settings:
            data = data[:int(settings["cut_after"])]
        record["reply"] = {"status": list(status), "session_id": session_id,
                           "payload": payload.hex().upper(), "length": len(data)}
        if "trickle" in settings:
            piece, pause = (int(value) for value in settings["trickle"])
            for start in range(0, len(data), piece):
                if start > 0:
                    time.sleep(pause / 1000)
                tls.sendall(data[start:start + piece])
            return
        tls.sendall(data)


class _Detached:
    """The peer as a refused request's handler sees it: its own store and sessions, copies of
    the peer's; everything else is the peer's."""

    def __init__(self, peer, store, sessions):
        self._peer = peer
        self.store = store
        self.sessions = sessions

    def __getattr__(self, name):
        return getattr(self._peer, name)


def _remember_sni(tls, server_name, _context):
    tls.dorvanel_sni = server_name
