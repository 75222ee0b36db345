"""The site server: each browser gets only an encoding it said it can read,
every answer asks to be checked again before reuse and carries validators
for that check, and the hosts' other ways the page's tests need."""

import http.client
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "site_server.py")


class SiteServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, body in (("program.wasm", b"plain"), ("program.wasm.br", b"brotli"),
                           ("program.wasm.gz", b"gzip"), ("page.css", b"css"), ("index.html", b"page")):
            with open(os.path.join(cls.folder.name, name), "wb") as file:
                file.write(body)
        cls.server = subprocess.Popen([sys.executable, SERVER, cls.folder.name, "--under", "/courses/t/",
                                       "--header", "Content-Security-Policy: default-src 'self'"],
                                      stdout=subprocess.PIPE, text=True)
        cls.url = urllib.parse.urlsplit(cls.server.stdout.readline().strip())

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.folder.cleanup()

    def get(self, path, accept_encoding=None, headers=(), url=None):
        url = url or self.url
        connection = http.client.HTTPConnection(url.hostname, url.port, timeout=10)
        # http.client sends "Accept-Encoding: identity" unless told otherwise;
        # skip_accept_encoding leaves the header out when none is given.
        connection.putrequest("GET", path, skip_accept_encoding=True)
        if accept_encoding is not None:
            connection.putheader("Accept-Encoding", accept_encoding)
        for name, value in headers:
            connection.putheader(name, value)
        connection.endheaders()
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_encoding_follows_accept_encoding(self):
        cases = [
            (None, b"plain", None),
            ("", b"plain", None),
            ("identity", b"plain", None),
            ("gzip", b"gzip", "gzip"),
            ("gzip, deflate", b"gzip", "gzip"),
            ("gzip, deflate, br", b"brotli", "br"),
            ("br", b"brotli", "br"),
            ("BR;q=0.5", b"brotli", "br"),
            ("br;q=0, gzip", b"gzip", "gzip"),
            ("br;q=0, gzip;q=0", b"plain", None),
            ("*", b"brotli", "br"),
            ("*, br;q=0", b"gzip", "gzip"),
            ("deflate", b"plain", None),
        ]
        for accept_encoding, body, encoding in cases:
            with self.subTest(accept_encoding=accept_encoding):
                response, received = self.get(self.url.path + "program.wasm", accept_encoding)
                self.assertEqual(response.status, 200)
                self.assertEqual(received, body)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")

    def test_headers_and_path(self):
        response, body = self.get(self.url.path + "page.css", "gzip, br")
        self.assertEqual((response.status, body), (200, b"css"))
        self.assertEqual(response.getheader("Content-Type"), "text/css")
        self.assertEqual(response.getheader("Cache-Control"), "no-cache")
        self.assertEqual(response.getheader("Content-Security-Policy"), "default-src 'self'")
        # The site is at its path, and nowhere else.
        self.assertEqual(self.get("/page.css")[0].status, 404)

        # A plain file that has no other form does not vary.
        self.assertIsNone(response.getheader("Vary"))

    def test_every_form_has_validators_of_its_own_and_varies(self):
        tags = set()
        for accept_encoding in ("br", "gzip", "identity"):
            with self.subTest(accept_encoding=accept_encoding):
                response, _ = self.get(self.url.path + "program.wasm", accept_encoding)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertRegex(response.getheader("ETag"), r'^"[^"]+"$')
                self.assertIsNotNone(response.getheader("Last-Modified"))
                tags.add(response.getheader("ETag"))
        self.assertEqual(len(tags), 3, tags)

    def test_conditional_requests(self):
        path = self.url.path + "program.wasm"
        first, _ = self.get(path, "br")
        tag, modified = first.getheader("ETag"), first.getheader("Last-Modified")
        gzip_tag = self.get(path, "gzip")[0].getheader("ETag")
        cases = [
            ("the form's own tag", "br", [("If-None-Match", tag)], 304),
            ("the tag, weak", "br", [("If-None-Match", "W/" + tag)], 304),
            ("among others", "br", [("If-None-Match", '"other", ' + tag)], 304),
            ("any", "br", [("If-None-Match", "*")], 304),
            ("another form's tag", "br", [("If-None-Match", gzip_tag)], 200),
            ("a stale tag", "br", [("If-None-Match", '"0-0-br"')], 200),
            ("the date", "br", [("If-Modified-Since", modified)], 304),
            ("a date before", "br", [("If-Modified-Since", "Mon, 01 Jan 2001 00:00:00 GMT")], 200),
            ("a date that is not one", "br", [("If-Modified-Since", "yesterday")], 200),
            # If-None-Match decides where both are given.
            ("a stale tag with the date", "br",
             [("If-None-Match", '"0-0-br"'), ("If-Modified-Since", modified)], 200),
        ]
        for what, accept_encoding, headers, status in cases:
            with self.subTest(what):
                response, body = self.get(path, accept_encoding, headers)
                self.assertEqual(response.status, status)
                self.assertEqual(response.getheader("ETag"), tag)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(body, b"" if status == 304 else b"brotli")

    def test_a_changed_file_is_sent_again(self):
        path = os.path.join(self.folder.name, "changing.txt")
        with open(path, "wb") as file:
            file.write(b"one")
        first, _ = self.get(self.url.path + "changing.txt")
        with open(path, "wb") as file:
            file.write(b"three")
        os.utime(path, ns=(os.stat(path).st_atime_ns, os.stat(path).st_mtime_ns + 10**9))
        response, body = self.get(self.url.path + "changing.txt", None, [("If-None-Match", first.getheader("ETag"))])
        self.assertEqual((response.status, body), (200, b"three"))


class HostWaysTest(unittest.TestCase):
    """What the page's tests ask of the server to stand for other hosts."""

    def serve(self, *options):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        for name, body in (("index.html", b"page"), ("program.wasm", b"0123456789" * 1000)):
            with open(os.path.join(folder.name, name), "wb") as file:
                file.write(body)
        server = subprocess.Popen([sys.executable, SERVER, folder.name, *options], stdout=subprocess.PIPE, text=True)
        self.addCleanup(server.stdout.close)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        return urllib.parse.urlsplit(server.stdout.readline().strip())

    get = SiteServerTest.get

    def test_redirects(self):
        cases = [
            ("index-to-folder", "/index.html", 301, "/"),
            ("index-to-folder", "/", 200, None),
            ("folder-to-index", "/", 301, "/index.html"),
            ("folder-to-index", "/index.html", 200, None),
        ]
        for way, path, status, location in cases:
            with self.subTest(way=way, path=path):
                url = self.serve("--redirect", way)
                response, body = self.get(path, url=url)
                self.assertEqual(response.status, status)
                self.assertEqual(response.getheader("Location"), location)
                self.assertEqual(body, b"page" if status == 200 else b"")

    def test_type_and_cut(self):
        url = self.serve("--type", ".wasm=application/octet-stream", "--cut", ".wasm")
        response = http.client.HTTPConnection(url.hostname, url.port, timeout=10)
        response.request("GET", "/program.wasm")
        answer = response.getresponse()
        self.assertEqual(answer.getheader("Content-Type"), "application/octet-stream")
        self.assertEqual(answer.getheader("Content-Length"), "10000")
        with self.assertRaises(http.client.IncompleteRead) as cut:
            answer.read()
        self.assertEqual(len(cut.exception.partial), 5000)


    def test_pause(self):
        # The page up to the text named at once, the rest after the pause;
        # the next request on the same connection is not held up.
        url = self.serve("--pause", "index.html=ge:1")
        connection = http.client.HTTPConnection(url.hostname, url.port, timeout=10)
        connection.request("GET", "/index.html")
        started = time.monotonic()
        answer = connection.getresponse()
        self.assertEqual(answer.read(2), b"pa")
        first = time.monotonic() - started
        self.assertEqual(answer.read(), b"ge")
        rest = time.monotonic() - started
        self.assertLess(first, 0.5)
        self.assertGreaterEqual(rest, 1)
        connection.request("GET", "/program.wasm")
        started = time.monotonic()
        self.assertEqual(len(connection.getresponse().read()), 10000)
        self.assertLess(time.monotonic() - started, 0.5)


class LeftWhileSendingTest(unittest.TestCase):
    def test_a_browser_that_leaves_mid_file_is_no_error(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        with open(os.path.join(folder.name, "large.bin"), "wb") as file:
            file.write(bytes(32 << 20))
        server = subprocess.Popen([sys.executable, SERVER, folder.name], stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True)
        url = urllib.parse.urlsplit(server.stdout.readline().strip())
        try:
            leaving = socket.create_connection((url.hostname, url.port), timeout=10)
            leaving.sendall(b"GET /large.bin HTTP/1.1\r\nHost: here\r\n\r\n")
            self.assertTrue(leaving.recv(1024).startswith(b"HTTP/1.0 200"))
            # Closed with a reset, as a browser's tab that is closed can be.
            leaving.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            leaving.close()
            response, body = SiteServerTest.get(self, "/", url=url)
            self.assertEqual(response.status, 404)
        finally:
            server.terminate()
            _, errors = server.communicate(timeout=10)
            server.stdout.close()
        self.assertEqual(errors, "")


if __name__ == "__main__":
    unittest.main()
