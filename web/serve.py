#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 until stopped.

Usage: serve.py FOLDER [PORT]   (PORT 0, the default, takes a free one)

Prints one line, "Serving Roll & Crush at http://127.0.0.1:PORT/", once it
listens, so a script can read the address. WebAssembly is served with its
own type (browsers compile it while it downloads only then), and nothing is
cached, so a rebuilt game is what a reload gets.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        # Requests are not news; errors still reach stderr through log_error.
        pass


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = sys.argv[1]
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    except ValueError:
        print(f"serve.py: the port must be a number, not {sys.argv[2]!r}", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        print(f"serve.py: cannot listen on 127.0.0.1:{port}: {error.strerror}", file=sys.stderr)
        return 2
    print(f"Serving Roll & Crush at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
