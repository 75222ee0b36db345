"""The page before the program runs: the program's own first picture standing
in for the window, at every density and in the canvas's place, the download's
progress bar, and a failed download tried again.

Environment: SITE (the built site folder) and PICTURES (the Linux program's
pictures, from linux_pictures.sh)."""

import os
import shutil
import tempfile
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import IMAGE, WINDOW, Browser, Server, differing_pixels, wait_until
from page_test import PageTest, device_rect, linux_picture
from touch_test import DEVICES, Phone

SITE = os.environ["SITE"]

# Run in the page before its own scripts: every layout shift, and where the
# stand-in stood once the page's scripts had placed it.
WATCH_THE_START = """
    window.shifts = [];
    new PerformanceObserver(list => shifts.push(...list.getEntries().map(e => e.value)))
        .observe({type: 'layout-shift', buffered: true});
    document.addEventListener('DOMContentLoaded', () => {
        const r = document.getElementById('stand-in').getBoundingClientRect();
        window.standInBox = [r.left, r.top, r.width, r.height];
    });"""

CANVAS_BOX = """
    const r = document.querySelector('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];"""


def state(browser):
    return browser.js("return document.body.dataset.state")


class StandIn(PageTest):
    def test_it_is_the_programs_first_picture_at_each_density(self):
        for density in (1, 2, 3):
            with self.subTest(density=density):
                browser = Browser(float(density))
                try:
                    self.compare_at(browser, density)
                finally:
                    browser.close()

    def compare_at(self, browser, density):
        browser.driver.get(self.server.url)
        chosen = wait_until(lambda: browser.js(
            "const p = document.getElementById('stand-in'); return p.complete && p.currentSrc;"),
            what="the stand-in picture")
        self.assertTrue(chosen.endswith(f"/start-{density}x.webp"), chosen)
        wait_until(lambda: state(browser) == "running", timeout=30, what="the program's window")
        program = browser.screenshot((0, 0) + WINDOW)
        stand_in = Image.open(os.path.join(SITE, f"start-{density}x.webp")).convert("RGB")
        count, box = differing_pixels(program, stand_in)
        self.assertEqual(count, 0, f"the stand-in differs from the program's picture within {box}; "
                                   "remake it with scripts/start-pictures")
        if density in (1, 2):
            self.assertEqual(differing_pixels(stand_in, linux_picture(density))[0], 0,
                             "the stand-in is not the Linux program's picture")

    def test_nothing_moves_when_the_program_takes_over(self):
        def watched(browser, url):
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_THE_START})
            browser.driver.get(url)
            wait_until(lambda: state(browser) == "running", timeout=30, what="the program's window")
            return browser.js("return [window.standInBox, window.shifts]") + [browser.js(CANVAS_BOX)]

        phone = Phone(self, DEVICES["phone"])
        for where, browser in (("desktop", self.browser), ("phone", phone.browser)):
            with self.subTest(where):
                stand_in, shifts, canvas = watched(browser, self.server.url)
                self.assertEqual(stand_in, canvas, "the stand-in stood elsewhere than the window")
                self.assertLess(canvas[2], WINDOW[0] if where == "phone" else WINDOW[0] + 4)
                # The program's first frame, a moment on.
                browser.js("return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
                self.assertEqual(browser.js("return window.shifts"), [], "the page moved")
                self.assertEqual(shifts, [])

    def test_taps_and_keys_before_the_start_are_answered(self):
        self.open_loading_page()
        status = lambda: self.browser.js("return document.getElementById('status').textContent")
        self.assertEqual(status(), "Loading Transform2D…")
        picture = self.browser.driver.find_element("id", "stand-in")
        steps = [("a click on the picture", lambda: ActionChains(self.browser.driver).click(picture).perform()),
                 ("Right", lambda: ActionChains(self.browser.driver).send_keys(Keys.ARROW_RIGHT).perform())]
        for what, step in steps:
            with self.subTest(what):
                step()
                said = wait_until(lambda: "does not answer yet" in status() and status(),
                                  timeout=3, what=f"a word after {what}")
                self.assertTrue(said.endswith("Loading Transform2D…"), said)
                wait_until(lambda: status() == "Loading Transform2D…", timeout=6, what="the status back")
                self.assertEqual(state(self.browser), "loading")


class Progress(PageTest):
    """The download slowed down through the DevTools protocol."""

    def test_the_bar_rises_to_its_end_and_goes(self):
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.emulateNetworkConditions", {
            "offline": False, "latency": 40, "downloadThroughput": 300_000, "uploadThroughput": 300_000})
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.bar = [];
            document.addEventListener('DOMContentLoaded', () => {
                const p = document.getElementById('progress');
                new MutationObserver(() => bar.push([p.hidden, p.value, p.max, p.getAttribute('aria-valuetext')]))
                    .observe(p, {attributes: true});
            });"""})
        self.browser.driver.get(self.server.url)
        wait_until(lambda: self.browser.js("return document.getElementById('progress').value > 0"),
                   timeout=30, what="the progress bar moving")
        # What a screen reader is given, halfway.
        nodes = [node for node in self.browser.cdp("Accessibility.getFullAXTree")["nodes"]
                 if node.get("role", {}).get("value") == "progressbar" and not node.get("ignored")]
        self.assertEqual(len(nodes), 1, nodes)
        self.assertEqual(nodes[0]["name"]["value"], "Transform2D's download")
        self.assertGreater(float(nodes[0].get("value", {}).get("value", 0)), 0, nodes[0])
        wait_until(lambda: state(self.browser) == "running", timeout=90, what="the program's window")
        self.browser.cdp("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

        records = self.browser.js("return window.bar")
        shown = [value for hidden, value, _, _ in records if not hidden]
        total = records[-1][2]
        self.assertGreater(len(set(shown)), 10, "the bar hardly moved")
        self.assertEqual(shown, sorted(shown), "the bar went back")
        self.assertEqual(shown[-1], total, "the bar never reached its end")
        self.assertTrue(records[-1][0], "the bar stayed")
        texts = [text for _, _, _, text in records if text]
        self.assertTrue(any(" s left" in text for text in texts), texts[-5:])
        self.assertRegex(texts[-1], r"^(\d+\.\d) of \1 MB$")
        self.assertFalse(self.browser.js("return document.getElementById('loading').offsetParent"),
                         "the stand-in stayed")


class TryAgain(PageTest):
    def test_a_second_try_after_a_failed_download_starts_the_program(self):
        site = tempfile.TemporaryDirectory()
        self.addCleanup(site.cleanup)
        shutil.copytree(SITE, site.name, dirs_exist_ok=True, ignore=shutil.ignore_patterns("transform2d.wasm*"))
        server = Server(site.name)
        self.addCleanup(server.close)
        self.browser.driver.get(server.url)
        wait_until(lambda: state(self.browser) == "failed", what="the failed download")
        self.assertIn("404 Not Found", self.browser.js("return document.getElementById('status').textContent"))
        for name in os.listdir(SITE):
            if name.startswith("transform2d.wasm"):
                shutil.copy(os.path.join(SITE, name), site.name)
        retry = self.browser.driver.find_element("id", "retry")
        ActionChains(self.browser.driver).click(retry).perform()
        wait_until(lambda: state(self.browser) == "running", timeout=30, what="the program after a second try")
        linux = linux_picture(1).crop(device_rect(IMAGE, 1))
        wait_until(lambda: differing_pixels(self.picture(), linux)[0] == 0, timeout=10,
                   what="the program's picture")


if __name__ == "__main__":
    unittest.main()
