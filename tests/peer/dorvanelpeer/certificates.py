"""Certificates made at test time: a trusted CA (the tests point SSL_CERT_FILE at it), an unknown
CA that nobody trusts, and server certificates issued by either for a given host."""

import datetime
import ipaddress
import os

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec, rsa
from cryptography.x509.oid import ExtendedKeyUsageOID, NameOID

TRUSTED = "trusted"
UNKNOWN = "unknown"


def _name(common_name):
    return x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, common_name)])


def _write(path, data):
    with open(path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(path + ".tmp", path)


def _now():
    return datetime.datetime.now(datetime.timezone.utc)


class Authorities:
    """The two CAs, kept in a directory so that every peer of one test process shares them."""

    def __init__(self, directory):
        self.directory = directory
        os.makedirs(directory, exist_ok=True)
        self.cas = {issuer: self._load_or_make(issuer) for issuer in (TRUSTED, UNKNOWN)}

    def ca_file(self, issuer=TRUSTED):
        return os.path.join(self.directory, issuer + "-ca.pem")

    def _load_or_make(self, issuer):
        cert_path = self.ca_file(issuer)
        key_path = os.path.join(self.directory, issuer + "-ca.key")
        if os.path.exists(cert_path) and os.path.exists(key_path):
            with open(key_path, "rb") as key_in, open(cert_path, "rb") as cert_in:
                return (serialization.load_pem_private_key(key_in.read(), None),
                        x509.load_pem_x509_certificate(cert_in.read()))
        key = ec.generate_private_key(ec.SECP256R1())
        name = _name("Dorvanel test CA (%s)" % issuer)
        cert = (x509.CertificateBuilder()
                .subject_name(name).issuer_name(name)
                .public_key(key.public_key())
                .serial_number(x509.random_serial_number())
                .not_valid_before(_now() - datetime.timedelta(days=1))
                .not_valid_after(_now() + datetime.timedelta(days=30))
                .add_extension(x509.BasicConstraints(ca=True, path_length=0), critical=True)
                .add_extension(x509.KeyUsage(False, False, False, False, False, True, True, False, False),
                               critical=True)
                .add_extension(x509.SubjectKeyIdentifier.from_public_key(key.public_key()), critical=False)
                .sign(key, hashes.SHA256()))
        _write(key_path, key.private_bytes(serialization.Encoding.PEM,
                                           serialization.PrivateFormat.PKCS8,
                                           serialization.NoEncryption()))
        _write(cert_path, cert.public_bytes(serialization.Encoding.PEM))
        return key, cert

    def issue(self, hosts, issuer=TRUSTED, key_type="ec"):
        """(certificate file, key file) of a server certificate for the hosts (names or
        addresses), issued by the given CA, with an "ec" or an "rsa" key (plain-RSA suites
        need the latter)."""
        ca_key, ca_cert = self.cas[issuer]
        if key_type == "rsa":
            key = rsa.generate_private_key(public_exponent=65537, key_size=2048)
        else:
            key = ec.generate_private_key(ec.SECP256R1())
        names = []
        for host in hosts:
            try:
                names.append(x509.IPAddress(ipaddress.ip_address(host)))
            except ValueError:
                names.append(x509.DNSName(host))
        cert = (x509.CertificateBuilder()
                .subject_name(_name(hosts[0])).issuer_name(ca_cert.subject)
                .public_key(key.public_key())
                .serial_number(x509.random_serial_number())
                .not_valid_before(_now() - datetime.timedelta(days=1))
                .not_valid_after(_now() + datetime.timedelta(days=7))
                .add_extension(x509.SubjectAlternativeName(names), critical=False)
                .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
                .add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.SERVER_AUTH]), critical=False)
                .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(ca_key.public_key()),
                               critical=False)
                .sign(ca_key, hashes.SHA256()))
        stem = os.path.join(self.directory, "server-%d-%s" % (os.getpid(), x509.random_serial_number()))
        _write(stem + ".pem", cert.public_bytes(serialization.Encoding.PEM))
        _write(stem + ".key", key.private_bytes(serialization.Encoding.PEM,
                                                serialization.PrivateFormat.PKCS8,
                                                serialization.NoEncryption()))
        return stem + ".pem", stem + ".key"
