#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1, as a plain static web server with
precompressed files does: a request for x.wasm is answered with x.wasm.br or
x.wasm.gz (and Content-Encoding) when the browser accepts that encoding and
the file is there, else with x.wasm itself.

Every answer asks the browser to check with the server before it uses a
stored copy again (Cache-Control: no-cache), as many servers do, and carries
the validators that make that check cheap: an ETag of its own for each form
of a file (plain, brotli, gzip) and Last-Modified. A request that names them
(If-None-Match, or If-Modified-Since alone) is answered 304 Not Modified while
the file is unchanged.

Usage: site_server.py FOLDER [PORT] [--lan] [--under PATH] [--header 'NAME: VALUE']...
  PORT      0 or none: any free one; the site's address is printed as the first line
  --lan     listen on every network of the machine, not only on 127.0.0.1, so
            that others on the network (a classroom's) can open the page
  --under   serve the folder at that path (/courses/transform2d/) instead of at /
  --header  send that header with every answer too (a Content-Security-Policy, say)

Hosts differ, and the page's tests try it against their ways too:
  --redirect index-to-folder  .../index.html answered 301 to .../ ("pretty"
                              addresses, as Cloudflare Pages and Netlify do)
  --redirect folder-to-index  .../ answered 301 to .../index.html
  --type SUFFIX=TYPE          files ending in SUFFIX sent as TYPE
  --cut SUFFIX                files ending in SUFFIX cut off half way, the
                              connection closed as if it broke
  --stall SUFFIX=SECONDS      files ending in SUFFIX answered after so long
  --pause SUFFIX=TEXT:SECONDS files ending in SUFFIX sent plain up to the first
                              TEXT in them, the rest after so long (a page whose
                              first part has come over a slow link)
  --rewrite SUFFIX            files ending in SUFFIX sent changed, as hosts
                              that inject analytics or minify do (a comment
                              added at the end; never a compressed form)"""

import argparse
import email.utils
import functools
import http.server
import io
import os
import sys
import threading
import time
import urllib.parse

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
         ".html": "text/html; charset=utf-8", ".txt": "text/plain; charset=utf-8",
         ".css": "text/css", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".woff2": "font/woff2"}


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


def entity_tag(status, encoding):
    """A strong validator for one form of a file: its change time and size,
    and the encoding, since each form is an entity of its own."""
    return '"%x-%x%s"' % (status.st_mtime_ns, status.st_size, "-" + encoding if encoding else "")


def matches(if_none_match, tag):
    """Whether an If-None-Match header names the tag (compared weakly, as
    RFC 9110 asks for it) or is "*"."""
    names = [name.strip() for name in if_none_match.split(",")]
    return "*" in names or tag in (name[2:] if name.startswith("W/") else name for name in names)


def unchanged_since(if_modified_since, mtime):
    try:
        since = email.utils.parsedate_to_datetime(if_modified_since).timestamp()
    except (TypeError, ValueError, IndexError, OverflowError):
        return False
    return int(mtime) <= since


class Handler(http.server.SimpleHTTPRequestHandler):
    under = "/"
    extra_headers = ()
    redirect = None
    types = {}
    cut = ()
    stalls = {}
    pauses = {}
    rewrite = ()

    def translate_path(self, path):
        return super().translate_path("/" + path[len(self.under):])

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        for name, value in self.extra_headers:
            self.send_header(name, value)
        super().end_headers()

    def moved(self, path):
        self.send_response(301)
        self.send_header("Location", path)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def send_head(self):
        # One handler serves every request of a connection.
        self.pause = None
        self.cut_short = False
        address = urllib.parse.urlsplit(self.path).path
        if not address.startswith(self.under):
            self.send_error(404)
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not address.endswith("/"):
                self.moved(address + "/")
                return None
            if self.redirect == "folder-to-index":
                self.moved(address + "index.html")
                return None
            path = os.path.join(path, "index.html")
        elif self.redirect == "index-to-folder" and address.endswith("/index.html"):
            self.moved(address[:-len("index.html")])
            return None
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        for suffix, seconds in self.stalls.items():
            if path.endswith(suffix):
                time.sleep(seconds)
        return self.send_file(path)

    def send_file(self, path):
        """The form of the file the browser accepts, or 304 if it has it."""
        if any(path.endswith(suffix) for suffix in self.rewrite):
            return self.send_rewritten(path)
        for suffix, pause in self.pauses.items():
            if path.endswith(suffix):
                return self.send_paused(path, *pause)
        forms = [(encoding, path + suffix) for encoding, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        header = self.headers.get("Accept-Encoding", "")
        encoding, chosen = next(((e, p) for e, p in forms if accepts(header, e)), (None, path))
        body = open(chosen, "rb")
        status = os.fstat(body.fileno())
        tag = entity_tag(status, encoding)
        if "If-None-Match" in self.headers:
            unchanged = matches(self.headers["If-None-Match"], tag)
        else:
            unchanged = unchanged_since(self.headers.get("If-Modified-Since"), status.st_mtime)
        self.send_response(304 if unchanged else 200)
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(status.st_mtime))
        # The answer depends on Accept-Encoding wherever another form exists,
        # the plain file's answer included.
        if forms:
            self.send_header("Vary", "Accept-Encoding")
        if unchanged:
            self.end_headers()
            body.close()
            return None
        self.send_header("Content-Type", self.type_of(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(status.st_size))
        self.end_headers()
        self.cut_short = any(path.endswith(suffix) for suffix in self.cut)
        return body

    def send_rewritten(self, path):
        with open(path, "rb") as file:
            body = file.read() + b"\n<!-- served by a host that rewrites -->\n"
        self.send_response(200)
        self.send_header("Content-Type", self.type_of(path))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def send_paused(self, path, text, seconds):
        with open(path, "rb") as file:
            body = file.read()
        self.send_response(200)
        self.send_header("Content-Type", self.type_of(path))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        first = body.find(text.encode("utf-8"))
        self.pause = (first if first >= 0 else len(body), seconds)
        return io.BytesIO(body)

    def copyfile(self, source, outputfile):
        if self.pause:
            first, seconds = self.pause
            outputfile.write(source.read(first))
            outputfile.flush()
            time.sleep(seconds)
            return super().copyfile(source, outputfile)
        if not self.cut_short:
            return super().copyfile(source, outputfile)
        size = os.fstat(source.fileno()).st_size
        outputfile.write(source.read(size // 2))
        outputfile.flush()
        self.close_connection = True

    def type_of(self, path):
        for suffix, content_type in self.types.items():
            if path.endswith(suffix):
                return content_type
        return TYPES.get(os.path.splitext(path)[1]) or self.guess_type(path)

    def log_message(self, format, *args):
        if os.environ.get("SITE_SERVER_LOG"):
            super().log_message(format, *args)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away while a file is on its way (a closed tab,
        # a reload) is no fault of the server's, nor news to its reader.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def end_with_parent():
    """A test that is killed cannot stop its server; the server then stops itself."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(1)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


def pairs(values):
    return dict(value.split("=", 1) for value in values)


def main():
    end_with_parent()
    arguments = argparse.ArgumentParser(description="Serves a site folder on 127.0.0.1.")
    arguments.add_argument("folder")
    arguments.add_argument("port", type=int, nargs="?", default=0)
    arguments.add_argument("--under", default="/")
    arguments.add_argument("--header", action="append", default=[])
    arguments.add_argument("--redirect", choices=("index-to-folder", "folder-to-index"))
    arguments.add_argument("--type", action="append", default=[])
    arguments.add_argument("--cut", action="append", default=[])
    arguments.add_argument("--stall", action="append", default=[])
    arguments.add_argument("--pause", action="append", default=[])
    arguments.add_argument("--rewrite", action="append", default=[])
    arguments.add_argument("--lan", action="store_true")
    options = arguments.parse_args()
    under = "/" + options.under.strip("/") + "/" if options.under.strip("/") else "/"
    headers = tuple(tuple(part.strip() for part in header.split(":", 1)) for header in options.header)
    handler = type("SiteHandler", (Handler,), {
        "under": under, "extra_headers": headers, "redirect": options.redirect,
        "types": pairs(options.type), "cut": tuple(options.cut),
        "stalls": {suffix: float(seconds) for suffix, seconds in pairs(options.stall).items()},
        "pauses": {suffix: (text, float(seconds))
                   for suffix, (text, seconds) in ((s, p.rsplit(":", 1)) for s, p in pairs(options.pause).items())},
        "rewrite": tuple(options.rewrite)})
    server = SiteServer(
        ("0.0.0.0" if options.lan else "127.0.0.1", options.port), functools.partial(handler, directory=options.folder))
    print(f"http://127.0.0.1:{server.server_address[1]}{under}", flush=True)
    if options.lan:
        print("Others on this machine's networks open it at this machine's address instead of 127.0.0.1.",
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
