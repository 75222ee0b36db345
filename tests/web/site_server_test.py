"""The site server: each browser gets only an encoding it said it can read,
and every answer asks to be checked again before reuse."""

import http.client
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib", "site_server.py")


class SiteServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        for name, body in (("program.wasm", b"plain"), ("program.wasm.br", b"brotli"),
                           ("program.wasm.gz", b"gzip"), ("page.css", b"css")):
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

    def get(self, path, accept_encoding=None):
        connection = http.client.HTTPConnection(self.url.hostname, self.url.port, timeout=10)
        # http.client sends "Accept-Encoding: identity" unless told otherwise;
        # skip_accept_encoding leaves the header out when none is given.
        connection.putrequest("GET", path, skip_accept_encoding=True)
        if accept_encoding is not None:
            connection.putheader("Accept-Encoding", accept_encoding)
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


if __name__ == "__main__":
    unittest.main()
