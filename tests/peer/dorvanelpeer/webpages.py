"""Loopback web servers for the embedded browser's tests: an https server with a certificate from
the trusted test CA, serving the pages a test puts there, and a plain-http server that serves
nothing. Both listen on 127.0.0.1 alone and record every request, so that a test can tell what
the browser fetched and prove that it never spoke plain http.

Control commands (see control.py):
    web_start                          -> {"https_port", "untrusted_port", "http_port"}; once per peer
    web_page {path, body, content_type} a page (body as text) or a picture (body_hex)
    web_hits                           -> {"hits": [{"server": "https", "path": "/a"}, ...]}
                                          (server: "https", "untrusted" or "http")
    web_clear_hits
"""

import http.server
import ssl
import threading

from dorvanelpeer.certificates import TRUSTED, UNKNOWN
from dorvanelpeer.control import command

LOOPBACK = "127.0.0.1"


class WebPages:
    def __init__(self, authorities):
        self._lock = threading.Lock()
        self._pages = {}
        self._hits = []
        self._secure = self._server("https", self._context(authorities, TRUSTED))
        self._untrusted = self._server("untrusted", self._context(authorities, UNKNOWN))
        self._plain = self._server("http", None)

    @property
    def https_port(self):
        return self._secure.server_address[1]

    @property
    def untrusted_port(self):
        return self._untrusted.server_address[1]

    @property
    def http_port(self):
        return self._plain.server_address[1]

    def put(self, path, body, content_type):
        with self._lock:
            self._pages[path] = (body, content_type)

    def hits(self):
        with self._lock:
            return list(self._hits)

    def clear_hits(self):
        with self._lock:
            del self._hits[:]

    @staticmethod
    def _context(authorities, issuer):
        cert_file, key_file = authorities.issue([LOOPBACK, "localhost"], issuer)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.minimum_version = ssl.TLSVersion.TLSv1_2
        context.load_cert_chain(cert_file, key_file)
        return context

    def _server(self, name, context):
        pages = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path = self.path.split("?", 1)[0]
                with pages._lock:
                    pages._hits.append({"server": name, "path": path})
                    # The plain-http server exists to be refused: it serves nothing.
                    page = pages._pages.get(path) if name != "http" else None
                if page is None:
                    self.send_error(404)
                    return
                body, content_type = page
                self.send_response(200)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, format, *args):  # keep the control channel's output clean
                pass

        server = http.server.ThreadingHTTPServer((LOOPBACK, 0), Handler)
        server.daemon_threads = True
        if context is not None:
            server.socket = context.wrap_socket(server.socket, server_side=True)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        return server


def _pages(peer):
    pages = getattr(peer, "web_pages", None)
    if pages is None:
        raise RuntimeError("web_start has not been sent")
    return pages


@command("web_start")
def web_start(peer, arguments):
    if getattr(peer, "web_pages", None) is None:
        peer.web_pages = WebPages(peer.authorities)
    pages = peer.web_pages
    return {"https_port": pages.https_port, "untrusted_port": pages.untrusted_port,
            "http_port": pages.http_port}


@command("web_page")
def web_page(peer, arguments):
    if "body_hex" in arguments:
        body = bytes.fromhex(arguments["body_hex"])
    else:
        body = arguments.get("body", "").encode("utf-8")
    _pages(peer).put(arguments["path"], body, arguments.get("content_type", "text/html; charset=utf-8"))
    return {}


@command("web_hits")
def web_hits(peer, arguments):
    return {"hits": _pages(peer).hits()}


@command("web_clear_hits")
def web_clear_hits(peer, arguments):
    _pages(peer).clear_hits()
    return {}
