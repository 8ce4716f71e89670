#!/usr/bin/env python3
"""Serves the browser build's folder until stopped.

Usage: serve.py FOLDER [PORT] [--host]
  PORT 0, the default, takes a free one. Without --host only this machine
  can open the page (127.0.0.1); with it the page listens on every address
  of the machine, so a phone on the same network can play it.

Prints one line, "Serving Roll & Crush at http://ADDRESS:PORT/", once it
listens, so a script can read the address (with --host, one more line per
address of the machine). WebAssembly is served with its own type (browsers
compile it while it downloads only then). A file the build compressed
beforehand (FILE.br, FILE.gz) is sent instead of FILE to a browser that
accepts it. Every answer carries an ETag made from the file's contents and
asks the browser to check it before reusing its copy, so an unchanged file
is never sent twice and a rebuilt one is what a reload gets.
"""
import email.utils
import functools
import hashlib
import http.server
import os
import socket
import sys

# Best first: what a browser accepts is sent in this order of preference.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }
    # (path, size, mtime) -> the file's ETag, so a file is hashed once per change.
    etags = {}

    def etag(self, path, stat):
        key = (path, stat.st_size, stat.st_mtime_ns)
        if key not in self.etags:
            digest = hashlib.sha256()
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    digest.update(block)
            self.etags[key] = '"' + digest.hexdigest()[:32] + '"'
        return self.etags[key]

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        encoding, sent = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, sent = name, path + suffix
                break
        stat = os.stat(sent)
        tag = self.etag(sent, stat)
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("ETag", tag)
        # Kept, but checked against the ETag before each use.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return f

    def log_message(self, format, *args):
        # Requests are not news; errors still reach stderr through log_error.
        pass


def local_addresses():
    """This machine's own IPv4 addresses on its networks, best guess first."""
    found = []
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            address = info[4][0]
            if not address.startswith("127.") and address not in found:
                found.append(address)
    except OSError:
        pass
    return found


def main():
    args = [a for a in sys.argv[1:] if a != "--host"]
    everywhere = len(args) != len(sys.argv) - 1
    if len(args) not in (1, 2):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = args[0]
    try:
        port = int(args[1]) if len(args) == 2 else 0
    except ValueError:
        print(f"serve.py: the port must be a number, not {args[1]!r}", file=sys.stderr)
        return 2
    host = "0.0.0.0" if everywhere else "127.0.0.1"
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer((host, port), handler)
    except OSError as error:
        print(f"serve.py: cannot listen on {host}:{port}: {error.strerror}", file=sys.stderr)
        return 2
    port = server.server_address[1]
    print(f"Serving Roll & Crush at http://127.0.0.1:{port}/", flush=True)
    if everywhere:
        for address in local_addresses():
            print(f"  on this machine's network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
