"""The page as an app: installable from its manifest, started again without
the network or its server, moved to a new build as a whole within the start's
limit and without losing what was done meanwhile, told why a version could
not be kept, and run under strict Content-Security-Policies and from a path
of a server's.

The site server asks the browser to check every file with it before using a
stored copy (Cache-Control: no-cache), so only the service worker can make a
start without the server work.

Environment: SITE, PICTURES (as for page_test), UPDATE_SITE (as browser.py
says), to make a second build of a site by hand, and POLICY_FILE, the policy
the build wrote for the site's pages."""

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
from page import SCALE_BUTTON, centre, compare, expected, label_boxes, picture_from
from page_test import PageTest

SITE = os.environ["SITE"]
# A host's strict policy that names no hashes: the page of separate files
# runs under it.
STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'"
# The start waits this long for a newer version, at most, before the
# version at hand starts (offline.js; the README says so).
START_LIMIT = 4.0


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

    def newer_version_served(self, *options):
        """A kept copy of the site, then a newer build of it in its place,
        served at the same address with the site server's options; with the
        page's own start under its worker, measured first."""
        site, server = self.kept_copy_of_site()
        own = self.own_start(server.url)
        second_build(site)
        port = server.port
        server.close()
        newer = Server(site, *options, port=port)
        self.addCleanup(newer.close)
        return site, newer, own

    def second_build_runs(self):
        return self.browser.js("return window.secondBuild === true")

    def status(self):
        return self.browser.js("return document.getElementById('status').textContent")

    def start_seconds(self, url):
        """How long the page takes from the visit to running."""
        started = time.monotonic()
        self.open_page(url)
        return time.monotonic() - started

    def own_start(self, url):
        """How long the page takes to start under its worker with no newer
        version to look at: the quicker of two starts, as the browser may
        still be busy with the worker it has just put in place."""
        return min(self.start_seconds(url) for _ in range(2))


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
        # The new version's worker arrives at once, its program never does.
        site, stalled, own = self.newer_version_served("--stall", "transform2d.wasm=300")
        seconds = self.start_seconds(stalled.url)
        print(f"\nthe version at hand ran {seconds:.1f} s after the visit began; without an update, {own:.1f} s")
        self.assertLess(seconds, START_LIMIT + own + 1, "the page waited longer than its limit for the update")
        self.started_with_the_start_picture(stalled.url)
        self.assertFalse(self.second_build_runs(), "a version that was never stored runs")
        stalled.close()
        # Once the link works, a later start takes the new version whole.
        server = Server(site, port=stalled.port)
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
        said = wait_until(self.status, timeout=10, what="the reason said")
        self.assertIn("A newer version on the server could not be taken: its licenses/LICENSE.txt is not the "
                      "build's", said)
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

    def test_a_version_ready_after_the_limit_waits_for_the_next_start(self):
        # The new version is whole only some seconds after the start's limit.
        site, late, own = self.newer_version_served("--stall", "LICENSE.txt=7")
        first = self.cache_names()
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.handedOver = false;
            if (navigator.serviceWorker)
                navigator.serviceWorker.addEventListener('controllerchange', () => { window.handedOver = true; });"""})
        seconds = self.start_seconds(late.url)
        self.assertLess(seconds, START_LIMIT + own + 1, "the page waited longer than its limit")
        wait_until(lambda: self.browser.js("""
            return navigator.serviceWorker.getRegistration().then(r => !!r.waiting && !r.installing);"""),
                   timeout=20, what="the late version stored")
        time.sleep(1)
        self.assertFalse(self.browser.js("return window.handedOver"), "the late version took over the running page")
        self.assertFalse(self.second_build_runs())
        self.assertEqual(len(self.cache_names()), 2, "the running version's files were deleted")
        self.assertIn(first[0], self.cache_names())
        # A later start takes it, whole: the next, a little later, once the
        # browser has done with the worker it stored (its update checks
        # wait for that); or, where Chromium holds the hand-over past its
        # bound (it does, at times, while the page it would take over
        # runs) and the page has started as it was, the first once that
        # page has gone.
        time.sleep(3)
        late.close()
        server = Server(site, port=late.port)
        self.addCleanup(server.close)
        for start in (1, 2):
            self.started_with_the_start_picture(server.url)
            if self.second_build_runs():
                break
            self.browser.driver.get("about:blank")
        print(f"\nthe stored version took over at start {start} after it was stored")
        self.assertTrue(self.second_build_runs(), "the stored version did not take over at the next two starts")
        second = wait_until(lambda: (lambda names: names if first[0] not in names else None)(self.cache_names()),
                            timeout=10, what="the old version's storage gone")
        self.assertEqual(len(second), 1, second)

    def test_what_is_done_while_a_newer_version_comes_is_kept(self):
        # A slow check for the new version: the reader acts meanwhile.
        site, slow, own = self.newer_version_served("--stall", "sw.js=3")
        started = time.monotonic()
        self.browser.driver.get(slow.url)
        self.browser.js("document.getElementById('TrackBar1').focus();")
        self.keys("PageUp", "PageUp")
        self.set_factor("2")
        self.click(*centre(SCALE_BUTTON))
        self.assertFalse(self.second_build_runs(), "the new version came before the reader acted")
        wait_until(lambda: self.second_build_runs() and self.state()["state"] == "running", timeout=20,
                   what="the new version running")
        seconds = time.monotonic() - started
        print(f"\nthe new version ran {seconds:.1f} s after the visit began; without an update, {own:.1f} s")
        # Its check is not made again as the page loads itself again.
        self.assertLess(seconds, START_LIMIT + own + 1, "the start waited longer than its limit")
        wait_until(lambda: "масштаб 2" in self.state()["image"], timeout=5, what="the scaling done")
        state = self.state()
        self.assertEqual((state["position"], state["label1"], state["field"], state["focused"]),
                         ("4", "4", "2", "Button1"))
        compare(self, picture_from(self.canvas()), expected("desktop", 1, 4, "2"), label_boxes(1),
                "what was done, in the new version")

    def test_a_version_not_kept_says_why(self):
        # A first visit whose link breaks as the site is being kept: the
        # page works, and says the next visit tries again; the next does.
        site = copy_of_site(self, SITE)
        server = Server(site, "--cut", "LICENSE.txt")
        self.addCleanup(server.close)
        self.started_with_the_start_picture(server.url)
        said = wait_until(self.status, timeout=20, what="the reason said")
        self.assertIn("could not be kept for use offline this time (licenses/LICENSE.txt", said)
        self.assertIn("the next visit tries again", said)
        port = server.port
        server.close()
        server = Server(site, port=port)
        self.addCleanup(server.close)
        self.started_with_the_start_picture(server.url)
        self.worker_active()
        # A newer version whose download breaks: this one goes on.
        second_build(site, os.path.join("licenses", "LICENSE.txt"))
        server.close()
        cut = Server(site, "--cut", "LICENSE.txt", port=port)
        self.addCleanup(cut.close)
        self.started_with_the_start_picture(cut.url)
        said = wait_until(self.status, timeout=20, what="the reason said")
        self.assertIn("A newer version of Transform2D could not be downloaded (licenses/LICENSE.txt", said)
        self.assertFalse(self.second_build_runs())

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
    """The page under the policies a host may send: none (the page's own,
    which allows its style and script by their hashes), the build's own
    policy, and a strict policy that names no hashes, under which the page
    of separate files runs and the page itself says so and shows no window.
    Each one that starts does so with no policy violation and no layout
    shift."""

    def watch(self):
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.violations = [];
            document.addEventListener('securitypolicyviolation',
                e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));
            window.shifts = 0;
            new PerformanceObserver(list => list.getEntries().forEach(e => {
                if (!e.hadRecentInput) window.shifts += e.value; }))
                .observe({type: 'layout-shift', buffered: true});"""})

    def test_starts_under_each_policy(self):
        self.watch()
        with open(os.environ["POLICY_FILE"], encoding="utf-8") as file:
            builds_policy = file.read().strip()
        for what, options, page in [("the page's own", (), ""),
                                    ("the build's, sent by the host", ("--header", f"Content-Security-Policy: {builds_policy}"), ""),
                                    ("a strict one without hashes", ("--header", f"Content-Security-Policy: {STRICT_POLICY}"),
                                     "files.html")]:
            with self.subTest(what):
                server = Server(SITE, *options)
                self.addCleanup(server.close)
                self.started_with_the_start_picture(server.url + page)
                self.assertEqual(self.browser.js("return window.violations"), [])
                self.assertEqual(self.browser.js("return window.shifts"), 0)
                self.click(*centre(SCALE_BUTTON))
                wait_until(lambda: self.state()["announced"], timeout=5, what="the controls working")

    def test_a_strict_policy_without_hashes_shows_no_window_on_the_page_itself(self):
        self.watch()
        server = Server(SITE, "--header", f"Content-Security-Policy: {STRICT_POLICY}")
        self.addCleanup(server.close)
        self.browser.driver.get(server.url)
        self.assertEqual(self.browser.js("return getComputedStyle(document.getElementById('Form1')).display"), "none")
        note = self.browser.js("const p = document.getElementById('not-started');"
                               "return [getComputedStyle(p).display, p.textContent, p.querySelector('a').href];")
        self.assertNotEqual(note[0], "none")
        self.assertIn("security policy", note[1])
        self.assertTrue(note[2].endswith("/files.html"))
        # What the browser reports: the page's own style and its two scripts
        # refused.
        self.assertEqual(sorted(v.split()[0] for v in self.browser.js("return window.violations")),
                         ["script-src-elem", "script-src-elem", "style-src-elem"])

    def test_starts_from_a_path_on_another_port(self):
        server = Server(SITE, "--under", "/courses/transform2d/")
        self.addCleanup(server.close)
        self.assertTrue(server.url.endswith("/courses/transform2d/"))
        self.started_with_the_start_picture(server.url)


if __name__ == "__main__":
    unittest.main()
