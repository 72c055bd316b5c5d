"""The credential digests and verifiers, computed with Python's own hashlib.

A digest is the upper-case hexadecimal SHA-256 of a text followed by a 32-character suffix (one
for user names, one for secrets). A verifier is 32 hexadecimal characters of salt followed by
the 32 hexadecimal characters of PBKDF2-HMAC-SHA1 (4096 iterations, 16 bytes) whose password is
the digest text and whose salt is the salt text."""

import hashlib
import hmac
import os


class Credentials:
    def __init__(self, user_name_suffix, secret_suffix):
        self.user_name_suffix = user_name_suffix
        self.secret_suffix = secret_suffix

    def user_name_digest(self, name):
        return sha256_hex(name.encode("utf-8") + self.user_name_suffix.encode("ascii"))

    def secret_digest(self, secret):
        return sha256_hex(secret.encode("utf-8") + self.secret_suffix.encode("ascii"))


def sha256_hex(data):
    return hashlib.sha256(data).hexdigest().upper()


def pbkdf2_hex(digest, salt_text):
    return hashlib.pbkdf2_hmac("sha1", digest.encode("ascii"), salt_text.encode("ascii"),
                               4096, 16).hex().upper()


def make_verifier(digest, salt=None):
    salt_text = (salt or os.urandom(16)).hex().upper()
    return salt_text + pbkdf2_hex(digest, salt_text)


def check_verifier(digest, verifier):
    if len(digest) != 64 or len(verifier) != 64:
        return False
    return hmac.compare_digest(pbkdf2_hex(digest, verifier[:32]), verifier[32:])
