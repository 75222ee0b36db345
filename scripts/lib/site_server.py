#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1, as a plain static web server with
precompressed files does: a request for x.wasm is answered with x.wasm.br or
x.wasm.gz (and Content-Encoding) when the browser accepts that encoding and
the file is there, else with x.wasm itself.

Every answer asks the browser to check with the server before it uses a
stored copy again (Cache-Control: no-cache), as many servers do.

Usage: site_server.py FOLDER [PORT] [--under PATH] [--header 'NAME: VALUE']...
  PORT      0 or none: any free one; the site's address is printed as the first line
  --under   serve the folder at that path (/courses/transform2d/) instead of at /
  --header  send that header with every answer too (a Content-Security-Policy, say)"""

import argparse
import functools
import http.server
import os
import threading
import time

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
         ".html": "text/html; charset=utf-8", ".txt": "text/plain; charset=utf-8",
         ".css": "text/css", ".webmanifest": "application/manifest+json", ".png": "image/png"}


def accepts(header, encoding):
    """Whether an Accept-Encoding header allows the encoding: named (or "*")
    with a quality above 0."""
    qualities = {}
    for item in header.split(","):
        name, *parameters = (part.strip() for part in item.split(";"))
        quality = 1.0
        for parameter in parameters:
            if parameter.lower().startswith("q="):
                try:
                    quality = float(parameter[2:])
                except ValueError:
                    quality = 0.0
        if name:
            qualities[name.lower()] = quality
    return qualities.get(encoding, qualities.get("*", 0.0)) > 0


class Handler(http.server.SimpleHTTPRequestHandler):
    under = "/"
    extra_headers = ()

    def translate_path(self, path):
        return super().translate_path("/" + path[len(self.under):])

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        for name, value in self.extra_headers:
            self.send_header(name, value)
        super().end_headers()

    def send_head(self):
        if not self.path.startswith(self.under):
            self.send_error(404)
            return None
        path = self.translate_path(self.path)
        header = self.headers.get("Accept-Encoding", "")
        if os.path.isfile(path):
            for encoding, suffix in ENCODINGS:
                if accepts(header, encoding) and os.path.isfile(path + suffix):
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
    arguments = argparse.ArgumentParser(description="Serves a site folder on 127.0.0.1.")
    arguments.add_argument("folder")
    arguments.add_argument("port", type=int, nargs="?", default=0)
    arguments.add_argument("--under", default="/")
    arguments.add_argument("--header", action="append", default=[])
    options = arguments.parse_args()
    under = "/" + options.under.strip("/") + "/" if options.under.strip("/") else "/"
    headers = tuple(tuple(part.strip() for part in header.split(":", 1)) for header in options.header)
    handler = type("SiteHandler", (Handler,), {"under": under, "extra_headers": headers})
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", options.port), functools.partial(handler, directory=options.folder))
    print(f"http://127.0.0.1:{server.server_address[1]}{under}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
