"""The frame: an 80-byte header of twenty 32-bit words, then the parts Hmac, Ivec, Atag, Code and
Body. Written independently of the program's own frame code, from the wire format alone."""

import os
import struct
from dataclasses import dataclass, field

from cryptography.exceptions import InvalidTag
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

HEADER_SIZE = 80
NULL_SESSION = -2147483648
IVEC_SIZE = 16
TAG_SIZE = 16
MAX_PARTS = 64 << 20

# Word positions in the header.
BYTE_ORDER, SESSION_ID, WORD2, WORD3, WORD4 = 0, 1, 2, 3, 4
MAJOR_OPCODE, MINOR_OPCODE, MAJOR_ERCODE, MINOR_ERCODE = 5, 6, 7, 8
YEAR, MONTH, DAY, HOUR, MINUTE, SECOND = 9, 10, 11, 12, 13, 14
HMAC_LENGTH, IVEC_LENGTH, ATAG_LENGTH, CODE_LENGTH, BODY_LENGTH = 15, 16, 17, 18, 19


class FrameError(Exception):
    """The bytes do not make a frame."""


@dataclass
class Frame:
    words: list = field(default_factory=lambda: [1, NULL_SESSION, 0, 1, 0, 2, 2, 1, 1,
                                                 0, 0, 0, 0, 0, 0, 0, 16, 16, 0, 0])
    hmac: bytes = b""
    ivec: bytes = bytes(IVEC_SIZE)
    atag: bytes = bytes(TAG_SIZE)
    code: bytes = b""
    body: bytes = b""

    @property
    def session_id(self):
        return self.words[SESSION_ID]

    def parts(self):
        return [self.hmac, self.ivec, self.atag, self.code, self.body]

    def encode(self, big_endian=False, lengths=None):
        """The frame's bytes. The length words follow the parts unless overridden by lengths, a
        dict of part name to the length word to send."""
        words = list(self.words)
        for index, name in enumerate(("hmac", "ivec", "atag", "code", "body")):
            words[HMAC_LENGTH + index] = len(getattr(self, name))
            if lengths and name in lengths:
                words[HMAC_LENGTH + index] = lengths[name]
        signed = struct.pack(">15i" if big_endian else "<15i", *words[:15])
        unsigned = struct.pack(">5I" if big_endian else "<5I", *words[15:])
        return signed + unsigned + b"".join(self.parts())


def decode_header(data):
    """The twenty words of a header; byte order from word 0 (1 little-endian)."""
    if len(data) != HEADER_SIZE:
        raise FrameError("short header")
    big = struct.unpack("<i", data[:4])[0] != 1
    order = ">" if big else "<"
    return list(struct.unpack(order + "15i", data[:60])) + list(struct.unpack(order + "5I", data[60:]))


def read_frame(read_exact):
    """Reads one frame with read_exact(n) -> bytes (raises on a short read)."""
    words = decode_header(read_exact(HEADER_SIZE))
    lengths = words[HMAC_LENGTH:]
    if sum(lengths) > MAX_PARTS:
        raise FrameError("frame too large")
    parts = [read_exact(n) if n else b"" for n in lengths]
    return Frame(words, *parts)


def encrypt(key, payload):
    """(ivec, atag, code) of the payload under the key; an empty payload is not encrypted."""
    if not payload:
        return bytes(IVEC_SIZE), bytes(TAG_SIZE), b""
    ivec = os.urandom(IVEC_SIZE)
    sealed = AESGCM(key).encrypt(ivec[:12], payload, None)
    return ivec, sealed[-TAG_SIZE:], sealed[:-TAG_SIZE]


def decrypt(key, frame):
    """The payload of a frame, or None when it does not authenticate."""
    if not frame.code:
        return frame.body
    if len(frame.ivec) != IVEC_SIZE or len(frame.atag) != TAG_SIZE:
        return None
    try:
        return AESGCM(key).decrypt(frame.ivec[:12], frame.code + frame.atag, None)
    except InvalidTag:
        return None
