#!/usr/bin/python3
"""Serves the built web page over HTTP: each file as it is, or its precompressed copy (FILE.br,
FILE.gz, written by build-web.sh) when the browser accepts that encoding.

usage: serve-web.py DIRECTORY [--address ADDR] [--port PORT]
Prints "Serving on PORT" once it listens (PORT 0 picks a free one)."""

import argparse
import email.utils
import functools
import http.server
import os
import sys

# Brotli first: it is the smaller where both are there.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png",
    ".webmanifest": "application/manifest+json", ".ttc": "font/collection", ".ttf": "font/ttf",
}


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and q[2:].strip() in ("0", "0.0", "0.00", "0.000"):
            continue
        if name:
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            if encoding in allowed and os.path.isfile(path + suffix):
                # Revalidation (the offline worker's install, a reload) costs no second copy.
                modified = int(os.path.getmtime(path))
                since = self.headers.get("If-Modified-Since")
                try:
                    unchanged = since and email.utils.parsedate_to_datetime(since).timestamp() >= modified
                except (TypeError, ValueError):
                    unchanged = False
                if unchanged:
                    self.send_response(304)
                    self.end_headers()
                    return None
                body = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Last-Modified", self.date_time_string(modified))
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                return body
        return super().send_head()

    def end_headers(self):
        # The same address answers differently by Accept-Encoding; caches must keep them apart.
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("UNBROKEN_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.directory)
    server_class = http.server.ThreadingHTTPServer
    if ":" in args.address:
        class V6(server_class):
            address_family = __import__("socket").AF_INET6
        server_class = V6
    with server_class((args.address, args.port), handler) as server:
        print(f"Serving on {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == "__main__":
    main()
