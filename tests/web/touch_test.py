"""The page on phones and tablets, as Chromium's device emulation makes them
(their size, density and touch screen): every control a finger can hit, no
sideways scrolling, the picture in the screen's own pixels at the device's
density and after a pinch, a tap on each kind of control, typing through the
on-screen keyboard's input, and the error box, its OK a finger's size.

Environment: SITE, PICTURES (as for page_test), DESKTOP_PICTURES (the Linux
build's desktop_pictures, which draws the page's form's picture at any
density)."""

import os
import subprocess
import tempfile
import time
import unittest

from browser import Browser, Server, wait_until
from page import AXES_ONLY, CANVAS, STATE, compare, picture_from, read_label_boxes

from PIL import Image

SITE = os.environ["SITE"]
# The most pixels the page's canvas takes, however far it is zoomed in: about
# what Safari on a phone allows a canvas.
MOST_PIXELS = 16e6


def page_form_picture(ratio, width, height):
    """The page's form's own start picture at the ratio and the canvas's size
    (its layout can make it a device pixel taller or shorter than the image's
    own), drawn natively, and its labels' boxes."""
    folder = tempfile.mkdtemp()
    subprocess.run([os.environ["DESKTOP_PICTURES"], folder, "--page-form", repr(ratio), str(width), str(height),
                    "-platform", "offscreen"], check=True, capture_output=True)
    names = [name for name in os.listdir(folder) if name.endswith("-0-1.png")]
    picture = Image.open(os.path.join(folder, names[0])).convert("L")
    labels = next(name for name in os.listdir(folder) if name.startswith("labels-"))
    return picture, read_label_boxes(os.path.join(folder, labels))


class Device(unittest.TestCase):
    width, height, scale = 390, 844, 3

    def setUp(self):
        self.server = Server(SITE)
        self.addCleanup(self.server.close)
        self.browser = Browser(self.scale, (self.width, self.height))
        self.addCleanup(self.browser.close)
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {
            "width": self.width, "height": self.height, "deviceScaleFactor": self.scale, "mobile": True})
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.browser.driver.get(self.server.url)
        wait_until(lambda: self.state()["state"] == "running", what="the window drawn")

    def state(self):
        return self.browser.js(f"return {STATE};")

    def touch(self, kind, *points):
        self.browser.cdp("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def tap(self, x, y):
        self.touch("touchStart", (x, y))
        self.touch("touchEnd")

    def pinch(self, middle, spread_from, spread_to, steps=12):
        """Two fingers either side of a point, from one distance apart to another."""
        mx, my = middle
        for step in range(steps + 1):
            half = (spread_from + (spread_to - spread_from) * step / steps) / 2
            self.touch("touchStart" if step == 0 else "touchMove", (mx - half, my), (mx + half, my))
            time.sleep(0.03)
        self.touch("touchEnd")

    def box(self, id):
        return self.browser.js(f"const r = document.getElementById('{id}').getBoundingClientRect();"
                               "return [r.x, r.y, r.width, r.height];")

    def tap_on(self, id, right=False):
        x, y, w, h = self.box(id)
        self.tap(x + (w - 20 if right else w / 2), y + h / 2)

    def sharp(self, what):
        canvas = self.browser.js(f"return {CANVAS};")
        zoom = self.browser.js("return visualViewport.scale")
        screen = canvas["cssWidth"] * self.scale * zoom
        if screen * screen * 497 / 689 <= MOST_PIXELS:
            self.assertAlmostEqual(canvas["width"], screen, delta=1, msg=f"{what}: the canvas is stretched")
        else:
            # Zoomed in so far that the screen's pixels would make a canvas
            # larger than phones allow: as large as they do allow.
            self.assertGreater(canvas["width"] * canvas["height"], 0.99 * MOST_PIXELS, what)
            self.assertLessEqual(canvas["width"] * canvas["height"], MOST_PIXELS, what)
        ratio = canvas["width"] / 689
        wanted, boxes = page_form_picture(ratio, canvas["width"], canvas["height"])
        compare(self, picture_from(canvas), wanted, boxes, what)
        return canvas

    def test_fingers_fit_nothing_scrolls_sideways_and_the_picture_is_sharp(self):
        for control in ("TrackBar1", "Button1", "Button2", "Edit1", "Edit2", "Edit3"):
            _, _, w, h = self.box(control)
            self.assertGreaterEqual(min(w, h), 44, f"{control} is {w} x {h}")
        self.assertLessEqual(self.browser.js("return document.documentElement.scrollWidth"), self.width)
        x, _, w, _ = self.box("Image1")
        self.assertEqual((x, w), (0, self.width), "the picture does not take the whole width")
        before = self.sharp("at the fit")
        # Two fingers spread: the browser zooms the page, and the picture is
        # drawn again in the zoomed screen's pixels.
        self.pinch((self.width / 2, 120), 80, 200)
        self.assertGreater(self.browser.js("return visualViewport.scale"), 1.1, "the pinch did not zoom")
        wait_until(lambda: self.browser.js(f"return {CANVAS};")["width"] > before["width"], timeout=10,
                   what="the picture drawn again after the pinch")
        self.sharp("zoomed in")

    def test_taps_and_the_on_screen_keyboard(self):
        self.tap_on("Button2")
        wait_until(lambda: self.state()["announced"] == AXES_ONLY, timeout=5, what="a tap on Перенос")
        self.tap_on("TrackBar1", right=True)
        wait_until(lambda: self.state()["label1"] == "2", timeout=5, what="a tap on the channel")
        self.tap_on("Edit1")
        wait_until(lambda: self.state()["focused"] == "Edit1", timeout=5, what="the field focused by a tap")
        self.browser.js("document.getElementById('Edit1').select();")
        # What an on-screen keyboard sends: text committed as a whole.
        self.browser.cdp("Input.insertText", {"text": "-1"})
        self.assertEqual(self.state()["field"], "-1")
        self.tap_on("Button1")
        wait_until(lambda: "масштаб -1." in self.state()["announced"], timeout=5, what="a tap on Масштабирование")

    def test_the_error_box_a_finger_closes(self):
        self.tap_on("Edit1")
        wait_until(lambda: self.state()["focused"] == "Edit1", timeout=5, what="the field focused by a tap")
        self.browser.js("document.getElementById('Edit1').select();")
        self.browser.cdp("Input.insertText", {"text": "x"})
        self.tap_on("Button1")
        wait_until(lambda: (lambda b: b and b["message"])(self.state()["box"]), timeout=5, what="the error box")
        x, y, w, h = self.box("error-box")
        self.assertGreaterEqual(x, 0)
        self.assertLessEqual(x + w, self.width, "the box is wider than the screen")
        _, _, w, h = self.box("error-ok")
        self.assertGreaterEqual(min(w, h), 44, f"OK is {w} x {h}")
        self.tap_on("error-ok")
        wait_until(lambda: self.state()["box"] is None and self.state()["focused"] == "Button1", timeout=5,
                   what="the box closed by a tap on OK, the focus back on the button")
        self.assertEqual(self.state()["announced"], AXES_ONLY)


class phone(Device):
    width, height, scale = 390, 844, 3


class phone_landscape(Device):
    width, height, scale = 844, 390, 3


class tablet(Device):
    width, height, scale = 820, 1180, 2


del Device

if __name__ == "__main__":
    unittest.main()
