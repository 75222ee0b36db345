"""The page as an app: installable from its manifest, started again without
the network or its server, moved to a new build as a whole, and run under a
strict Content-Security-Policy and from a path of a server's.

The site server asks the browser to check every file with it before using a
stored copy (Cache-Control: no-cache), so only the service worker can make a
start without the server work.

Environment: SITE, PICTURES (as for page_test), CMAKE and SERVICE_WORKER_SCRIPT
and SERVICE_WORKER (the script that writes a site's worker, and its
template), to make a second build of a site by hand."""

import io
import json
import os
import shutil
import tempfile
import time
import unittest
import urllib.request

from PIL import Image

from browser import Server, copy_of_site, second_build, wait_until
from page import compare, expected, label_boxes, picture_from
from page_test import PageTest

SITE = os.environ["SITE"]
STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'"


class AppTest(PageTest):
    def started_with_the_start_picture(self, url=None):
        """The page opened, its window drawn as the desktop's starts."""
        self.open_page(url)
        compare(self, picture_from(self.canvas()), expected("desktop", 1, 0, "1"), label_boxes(1),
                "the start picture")

    def worker_active(self):
        return wait_until(lambda: self.browser.js("""
            return navigator.serviceWorker.getRegistration().then(
                r => r && r.active && r.active.state === 'activated' ? r.active.scriptURL : null);"""),
            timeout=30, what="the service worker taking over")

    def cache_names(self):
        return self.browser.js("return caches.keys();")

    def kept_copy_of_site(self):
        """A copy of the site, served, visited and kept by its worker."""
        site = copy_of_site(self, SITE)
        server = Server(site)
        self.addCleanup(server.close)
        self.started_with_the_start_picture(server.url)
        self.worker_active()
        return site, server

    def second_build_runs(self):
        return self.browser.js("return window.secondBuild === true")


class Installable(AppTest):
    def test_the_manifest_makes_it_installable(self):
        self.started_with_the_start_picture()
        self.assertEqual(self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
        found = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(found["errors"], [])
        manifest = json.loads(found["data"])
        self.assertEqual((manifest["name"], manifest["short_name"], manifest["display"]),
                         ("Transform2D", "Transform2D", "standalone"))
        self.assertEqual((manifest["start_url"], manifest["scope"]), ("./", "./"))
        self.assertEqual(manifest["background_color"], manifest["theme_color"])
        icons = {(icon["sizes"], icon.get("purpose", "any")): icon["src"] for icon in manifest["icons"]}
        for size in (192, 512):
            self.assertEqual(self.icon(icons[(f"{size}x{size}", "any")]).size, (size, size))
        # A launcher cuts a maskable icon to its own shape: the corners are the
        # background, and the drawing keeps to the middle 80 %.
        maskable = self.icon(icons[("512x512", "maskable")])
        background = tuple(int(manifest["background_color"][i:i + 2], 16) for i in (1, 3, 5))
        self.assertEqual(maskable.size, (512, 512))
        for corner in ((0, 0), (511, 0), (0, 511), (511, 511)):
            self.assertEqual(maskable.getpixel(corner), background)
        drawn = [(x, y) for y in range(512) for x in range(512) if maskable.getpixel((x, y)) != background]
        self.assertGreater(len(drawn), 512 * 512 // 4, "the maskable icon is empty")
        farthest = max(((x + 0.5 - 256) ** 2 + (y + 0.5 - 256) ** 2) ** 0.5 for x, y in drawn)
        self.assertLessEqual(farthest, 0.4 * 512 + 1, "the drawing reaches out of the safe zone")

    def icon(self, source):
        with urllib.request.urlopen(self.server.url + source) as response:
            return Image.open(io.BytesIO(response.read())).convert("RGB")


class Offline(AppTest):
    def test_starts_again_without_the_network_or_the_server(self):
        self.started_with_the_start_picture()
        self.worker_active()
        self.server.close()
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.browser.driver.refresh()
        self.started_with_the_start_picture(self.browser.driver.current_url)

    def test_a_new_build_runs_whole_on_the_next_visit(self):
        site, server = self.kept_copy_of_site()
        first = self.cache_names()
        self.assertEqual(len(first), 1, first)

        second_build(site)
        self.started_with_the_start_picture(server.url)
        self.assertTrue(self.second_build_runs(), "the visit after the new build runs the old one")
        second = wait_until(lambda: (lambda names: names if names != first else None)(self.cache_names()),
                            timeout=10, what="the new version's storage")
        self.assertEqual(len(second), 1, f"the old version's storage is left: {second}")


class Hosts(AppTest):
    """The site behind hosts that do what real static hosts do, and updated
    over links that real phones have."""

    def offline(self, offline):
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.emulateNetworkConditions", {
            "offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def test_behind_hosts_that_redirect_the_index_page(self):
        for way in ("index-to-folder", "folder-to-index"):
            with self.subTest(way):
                server = Server(SITE, "--redirect", way)
                self.addCleanup(server.close)
                self.started_with_the_start_picture(server.url)
                self.worker_active()
                address = self.browser.driver.current_url
                # Started again under the worker, online and then offline.
                self.started_with_the_start_picture(address)
                server.close()
                self.offline(True)
                self.started_with_the_start_picture(address)
                self.offline(False)

    def test_an_update_over_a_stalled_link_leaves_the_version_at_hand_running(self):
        site, server = self.kept_copy_of_site()
        second_build(site)
        port = server.port
        server.close()
        # The new version's worker arrives at once, its program never does.
        stalled = Server(site, "--stall", "transform2d.wasm=300", port=port)
        self.addCleanup(stalled.close)
        started = time.monotonic()
        self.started_with_the_start_picture(stalled.url)
        seconds = time.monotonic() - started
        print(f"the version at hand ran {seconds:.1f} s after the visit began")
        self.assertLess(seconds, 30, "the page waited for the stalled update")
        self.assertFalse(self.second_build_runs(), "a version that was never stored runs")
        stalled.close()
        # Once the link works, a later start takes the new version whole.
        server = Server(site, port=port)
        self.addCleanup(server.close)
        for _ in range(3):
            self.started_with_the_start_picture(server.url)
            if self.second_build_runs():
                break
        self.assertTrue(self.second_build_runs(), "the new version never took over")

    def test_a_half_finished_upload_is_never_stored_as_a_version(self):
        site, server = self.kept_copy_of_site()
        first = self.cache_names()
        licence = os.path.join(site, "licenses", "LICENSE.txt")
        with open(licence, "rb") as file:
            old_licence = file.read()
        second_build(site, os.path.join("licenses", "LICENSE.txt"))
        with open(licence, "rb") as file:
            new_licence = file.read()
        # The upload was cut off before the licence: the server has the new
        # worker and page with the old licence.
        with open(licence, "wb") as file:
            file.write(old_licence)
        self.started_with_the_start_picture(server.url)
        self.assertFalse(self.second_build_runs(), "the new page runs with the old version's files")
        wait_until(lambda: self.browser.js("""
            return navigator.serviceWorker.getRegistration().then(r => !r.installing && !r.waiting);"""),
                   timeout=30, what="the incomplete version's install to end")
        self.assertEqual(self.cache_names(), first, "the incomplete version was stored")
        # The upload completes: a later start takes the new version.
        with open(licence, "wb") as file:
            file.write(new_licence)
        for _ in range(3):
            self.started_with_the_start_picture(server.url)
            if self.second_build_runs():
                break
        self.assertTrue(self.second_build_runs(), "the complete version never took over")
        second = wait_until(lambda: (lambda names: names if names != first else None)(self.cache_names()),
                            timeout=10, what="the new version's storage")
        self.assertEqual(len(second), 1, second)

    def test_two_copies_under_two_paths_of_one_server_each_start_offline(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        paths = ("first/", "courses/transform2d/")
        for path in paths:
            shutil.copytree(SITE, os.path.join(folder.name, path))
        server = Server(folder.name)
        for path in paths:
            self.started_with_the_start_picture(server.url + path)
            self.worker_active()
        names = self.cache_names()
        self.assertEqual(len(names), 2, names)
        server.close()
        self.offline(True)
        for path in paths:
            with self.subTest(path):
                self.started_with_the_start_picture(server.url + path)
                self.assertTrue(self.browser.driver.current_url.endswith(path))


class RewritingHost(AppTest):
    """A host that changes the files as it serves them (analytics injected,
    minified): the page works, and says quietly that it cannot be kept for
    use offline."""

    def test_the_page_says_it_cannot_be_kept(self):
        server = Server(SITE, "--rewrite", "index.html")
        self.addCleanup(server.close)
        self.started_with_the_start_picture(server.url)
        said = wait_until(lambda: self.browser.js("return document.getElementById('status').textContent"),
                          timeout=30, what="the word that the page cannot be kept")
        self.assertIn("cannot be kept for use offline", said)


class StrictPolicy(AppTest):
    def test_starts_under_the_policy_with_no_violation(self):
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.violations = [];
            document.addEventListener('securitypolicyviolation',
                e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));"""})
        server = Server(SITE, "--header", f"Content-Security-Policy: {STRICT_POLICY}")
        self.addCleanup(server.close)
        self.started_with_the_start_picture(server.url)
        self.assertEqual(self.browser.js("return window.violations"), [])

    def test_starts_from_a_path_on_another_port(self):
        server = Server(SITE, "--under", "/courses/transform2d/")
        self.addCleanup(server.close)
        self.assertTrue(server.url.endswith("/courses/transform2d/"))
        self.started_with_the_start_picture(server.url)


if __name__ == "__main__":
    unittest.main()
