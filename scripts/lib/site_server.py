#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1, as a plain static web server with
precompressed files does: a request for x.wasm is answered with x.wasm.br or
x.wasm.gz (and Content-Encoding) when the browser accepts that encoding and
the file is there, else with x.wasm itself.

Usage: site_server.py FOLDER [PORT]   (port 0: any free one; the address it
listens on is printed as the first line)."""

import functools
import http.server
import os
import sys
import threading
import time

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
         ".html": "text/html; charset=utf-8", ".txt": "text/plain; charset=utf-8"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        if os.path.isfile(path):
            for encoding, suffix in ENCODINGS:
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self.send_file(path + suffix, self.type_of(path), encoding)
        return super().send_head()

    def send_file(self, path, content_type, encoding):
        body = open(path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def type_of(self, path):
        return TYPES.get(os.path.splitext(path)[1], self.guess_type(path))

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1]) or super().guess_type(path)

    def log_message(self, format, *args):
        if os.environ.get("SITE_SERVER_LOG"):
            super().log_message(format, *args)


def end_with_parent():
    """A test that is killed cannot stop its server; the server then stops itself."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(1)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


def main():
    end_with_parent()
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
