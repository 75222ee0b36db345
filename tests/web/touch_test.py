"""The page on phones and tablets: Chromium's device emulation (a mobile
viewport at the device's pixel density, touch only, an Android user agent),
touches through the DevTools protocol, and text as on-screen keyboards send
it. Each device in DEVICE (a name from DEVICES) goes through what a new user
does in the first minutes: the whole window in view and sharp, taps on both
buttons, the thumb dragged, a pinch in, a pan to the track bar and a tap on
it, a pinch back out, factors typed and applied, and the error box.

Environment: SITE (the built site folder); SHOTS, if set, a folder for the
screenshots of each device (at the start, zoomed in, with the box)."""

import base64
import io
import math
import os
import time
import unittest

from PIL import Image

from browser import (CLEAR_BUTTON, IMAGE, SCALE_BUTTON, TRACK_BAR, WINDOW,
                     Browser, Server, centre, differing_pixels, wait_until)

SITE = os.environ["SITE"]
SHOTS = os.environ.get("SHOTS", "")

# name: (CSS width, CSS height, device pixels per CSS pixel)
DEVICES = {
    "small_phone": (360, 640, 2),
    "phone": (390, 844, 3),
    "phone_landscape": (844, 390, 3),
    "tablet": (820, 1180, 2),
    "tablet_landscape": (1180, 820, 2),
}
ANDROID = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 "
           "(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36")

FIELD = (8, 589, 121, 21)  # the factor field
# The picture's centre, where the axes cross, in the window's units.
ORIGIN = (IMAGE[0] + 344, IMAGE[1] + 248)
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


class Phone:
    """The page in an emulated touch device; points in the window's units."""

    def __init__(self, test, device):
        self.test = test
        self.browser = Browser()
        test.addCleanup(self.browser.close)
        self.turn(*device)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.browser.cdp("Emulation.setUserAgentOverride", {"userAgent": ANDROID, "platform": "Linux armv8l"})

    def turn(self, width, height, scale):
        self.width, self.height, self.scale = width, height, scale
        portrait = height >= width
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary" if portrait else "landscapePrimary",
                                  "angle": 0 if portrait else 90}})

    def open(self, url):
        self.browser.driver.get(url)
        wait_until(lambda: self.js(
            "const w = document.getElementById('a11y-window'); return w && w.getAttribute('aria-label')") == "Form1",
                   what="the window's controls in the page")
        wait_until(lambda: self.js("return document.body.dataset.state") == "running",
                   what="the window drawn in the stand-in's place")
        self.settle()

    def js(self, script, *arguments):
        return self.browser.js(script, *arguments)

    def view(self):
        return self.js("""
            const box = document.querySelector('canvas').getBoundingClientRect();
            return {zoom: transform2dView.zoom, fit: transform2dView.fit, largest: transform2dView.largest,
                    left: box.left, top: box.top, width: box.width, height: box.height,
                    areaWidth: document.documentElement.clientWidth,
                    areaHeight: document.documentElement.clientHeight};""")

    def settle(self):
        """Waits until two screenshots a moment apart are the same, but for
        the field's text cursor, which blinks while the field has the focus:
        a change no wider than the cursor, inside the field."""
        cursor_width = math.ceil(self.scale * self.view()["zoom"]) + 1
        left, top = (round(v * self.scale) for v in self.client(FIELD[0], FIELD[1]))
        right, bottom = (round(v * self.scale) for v in self.client(FIELD[0] + FIELD[2], FIELD[1] + FIELD[3]))

        def only_the_cursor(box):
            return (box[2] - box[0] <= cursor_width and box[0] >= left - 1 and box[2] <= right + 1
                    and box[1] >= top - 1 and box[3] <= bottom + 1)

        last = self.screenshot()
        for _ in range(50):
            time.sleep(0.15)
            now = self.screenshot()
            count, box = differing_pixels(now, last)
            if count == 0 or only_the_cursor(box):
                return now
            last = now
        raise AssertionError(f"the page never stopped changing: at the end {count} pixels in {box}, "
                             f"the view {self.view()}")

    def screenshot(self):
        """The visible page, in device pixels."""
        shot = self.browser.cdp("Page.captureScreenshot", {"format": "png"})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def client(self, x, y):
        view = self.view()
        return view["left"] + x * view["zoom"], view["top"] + y * view["zoom"]

    def touch(self, kind, *points):
        self.browser.cdp("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def tap(self, x, y):
        at = self.client(x, y)
        self.touch("touchStart", at)
        time.sleep(0.05)
        self.touch("touchEnd")

    def drag(self, start, end, steps=10):
        """One finger from a client point to another."""
        self.touch("touchStart", start)
        for step in range(1, steps + 1):
            self.touch("touchMove", (start[0] + (end[0] - start[0]) * step / steps,
                                     start[1] + (end[1] - start[1]) * step / steps))
            time.sleep(0.02)
        self.touch("touchEnd")

    def pinch(self, middle, spread_from, spread_to, steps=12):
        """Two fingers either side of a client point, from one distance apart to another."""
        mx, my = middle
        for step in range(steps + 1):
            half = (spread_from + (spread_to - spread_from) * step / steps) / 2
            self.touch("touchStart" if step == 0 else "touchMove", (mx - half, my), (mx + half, my))
            time.sleep(0.03)
        self.touch("touchEnd")

    def mirror(self, role, name):
        return self.js("""
            for (const e of document.querySelectorAll('#a11y-window [role="' + arguments[0] + '"]'))
                if (e.getAttribute('aria-label') === arguments[1])
                    return {value: e.getAttribute('aria-valuenow'), text: e.textContent};
            return null;""", role, name)

    def announcement(self):
        return self.js("return document.querySelector('[aria-live]').textContent")

    def typing(self):
        return self.js("""
            const e = document.activeElement;
            return e && e.classList.contains('typing') ? {value: e.value, inputMode: e.inputMode,
                autocapitalize: e.autocapitalize, autocorrect: e.getAttribute('autocorrect'),
                spellcheck: e.spellcheck} : null;""")

    def factor(self):
        return self.mirror("textbox", "Изменение масштаба в процентах")["text"]

    def save(self, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            self.settle().save(os.path.join(SHOTS, name + ".png"))


def runs(values):
    """The black runs of a row of pixels, as (start, length)."""
    found, start = [], None
    for i, value in enumerate(values + [WHITE]):
        if value == BLACK and start is None:
            start = i
        elif value != BLACK and start is not None:
            found.append((start, i - start))
            start = None
    return found


class OnDevice:
    """The page opened on one of DEVICES, and what its tests share."""
    device = None

    def setUp(self):
        self.server = Server(SITE)
        self.addCleanup(self.server.close)
        self.phone = Phone(self, DEVICES[self.device])
        self.phone.open(self.server.url)

    def assert_whole_window_in_view(self):
        view = self.phone.view()
        self.assertAlmostEqual(view["zoom"], view["fit"], places=6)
        self.assertAlmostEqual(view["fit"], min(1, view["areaWidth"] / WINDOW[0], view["areaHeight"] / WINDOW[1]),
                               places=6)
        self.assertGreaterEqual(view["left"], 0)
        self.assertGreaterEqual(view["top"], 0)
        self.assertLessEqual(view["left"] + WINDOW[0] * view["zoom"], view["areaWidth"] + 0.5)
        self.assertLessEqual(view["top"] + WINDOW[1] * view["zoom"], view["areaHeight"] + 0.5)
        # Neither tiny nor needlessly small: one side of the window fills the
        # screen, or the window is at its own size.
        self.assertTrue(view["zoom"] == 1 or min(view["areaWidth"] - WINDOW[0] * view["zoom"],
                                                 view["areaHeight"] - WINDOW[1] * view["zoom"]) < 2)

    def assert_sharp(self):
        """The axis ticks along a row just above the x axis: each a whole,
        black stroke of the canvas's width in device pixels, 25 units apart at
        the window's ratio, and nothing grey between them that stretching
        would leave."""
        view = self.phone.view()
        ratio = self.phone.scale * view["zoom"]
        shot = self.phone.settle()
        x0 = round((view["left"] + (ORIGIN[0] - 7 * 25 - 3) * view["zoom"]) * self.phone.scale)
        x1 = round((view["left"] + (ORIGIN[0] + 7 * 25 + 3) * view["zoom"]) * self.phone.scale)
        y = round((view["top"] + (ORIGIN[1] - 3) * view["zoom"]) * self.phone.scale)
        row = [shot.getpixel((x, y)) for x in range(max(0, x0), min(shot.width, x1))]
        self.assertEqual(set(row) - {WHITE, BLACK}, set(), f"grey pixels among the ticks at ratio {ratio}")
        ticks = runs(row)
        self.assertEqual(len(ticks), 15, f"ticks at ratio {ratio}: {ticks}")
        stroke = max(1, math.floor(ratio + 0.5))
        self.assertEqual({length for _, length in ticks}, {stroke})
        for (a, _), (b, _) in zip(ticks, ticks[1:]):
            self.assertLessEqual(abs(b - a - 25 * ratio), 1, f"ticks {a} and {b} at ratio {ratio}")

    # On-screen keyboard input, as Android keyboards send it.
    def backspace(self):
        self.phone.browser.cdp("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Unidentified",
                                                          "windowsVirtualKeyCode": 229})
        self.phone.js("document.execCommand('delete')")
        self.phone.browser.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Unidentified",
                                                          "windowsVirtualKeyCode": 229})

    def select_all_and_delete(self):
        self.phone.js("document.activeElement.select()")
        self.backspace()

    def compose(self, text):
        """A word composed a character at a time, then committed."""
        for end in range(1, len(text) + 1):
            self.phone.browser.cdp("Input.imeSetComposition", {
                "text": text[:end], "selectionStart": end, "selectionEnd": end})
        self.phone.browser.cdp("Input.insertText", {"text": text})


class Device(OnDevice):
    def test_a_new_users_first_minutes(self):
        phone = self.phone
        with self.subTest("the whole window in view, sharp"):
            self.assert_whole_window_in_view()
            self.assert_sharp()
            phone.save(f"{self.device}-start")

        with self.subTest("turned, and turned back"):
            width, height, scale = DEVICES[self.device]
            phone.turn(height, width, scale)
            wait_until(lambda: phone.view()["areaWidth"] == height, what="the page turned")
            phone.settle()
            self.assert_whole_window_in_view()
            self.assert_sharp()
            phone.save(f"{self.device}-turned")
            phone.turn(width, height, scale)
            wait_until(lambda: phone.view()["areaWidth"] == width, what="the page turned back")
            self.assert_whole_window_in_view()

        with self.subTest("taps on both buttons"):
            # Each outcome adds a paragraph to the live region.
            phone.js("""
                window.announced = [];
                new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(
                    n => window.announced.push(n.textContent)))).observe(
                    document.querySelector('[aria-live]'), {childList: true});""")
            start = phone.settle()
            phone.tap(*centre(SCALE_BUTTON))
            wait_until(lambda: len(phone.js("return window.announced")) == 1, what="scaling after a tap")
            # The factor is the field's 0: the figure collapses onto the centre.
            self.assertIn("только оси", phone.js("return window.announced")[0])
            self.assertGreater(differing_pixels(phone.settle(), start)[0], 100, "the figure did not go")
            phone.tap(*centre(CLEAR_BUTTON))
            wait_until(lambda: len(phone.js("return window.announced")) == 2, what="Перенос after a tap")

        with self.subTest("the thumb dragged to the end"):
            x, y, w, h = TRACK_BAR
            groove = y + 18
            phone.drag(phone.client(x + 10, groove), phone.client(x + w + 20, groove))
            wait_until(lambda: phone.mirror("slider", "Угол вращения")["value"] == "10", what="the thumb at the end")

        with self.subTest("pinched in, panned to the track bar, used, pinched out"):
            before = phone.view()
            middle = phone.client(*ORIGIN)
            phone.pinch(middle, 60, 60 * 4)
            zoomed = wait_until(lambda: (lambda v: v if v["zoom"] > before["zoom"] * 2.9
                                         or v["zoom"] >= v["largest"] - 1e-6 else None)(phone.view()),
                                what="the window zoomed in")
            self.assertGreaterEqual(zoomed["largest"], min(3 * zoomed["fit"], 1) - 1e-6)
            phone.save(f"{self.device}-zoomed")
            self.assert_sharp_where_visible()
            # One finger on the picture pans until the track bar is in view.
            target = centre(TRACK_BAR)

            def track_bar_in_view():
                left, top = phone.client(TRACK_BAR[0], TRACK_BAR[1])
                right, bottom = phone.client(TRACK_BAR[0] + TRACK_BAR[2], TRACK_BAR[1] + TRACK_BAR[3])
                return left >= 0 and top >= 0 and right <= phone.width and bottom <= phone.height

            for _ in range(8):
                tx, ty = phone.client(*target)
                if track_bar_in_view():
                    break
                # The part of the picture in view, where the finger goes down.
                left, top = phone.client(IMAGE[0], IMAGE[1])
                right, bottom = phone.client(IMAGE[0] + IMAGE[2], IMAGE[1] + IMAGE[3])
                left, top = max(left, 0), max(top, 0)
                right, bottom = min(right, phone.width), min(bottom, phone.height)
                self.assertTrue(left < right - 20 and top < bottom - 20, "no picture in view to pan by")
                dx = max(-(right - left - 10), min(right - left - 10, phone.width / 2 - tx))
                dy = max(-(bottom - top - 10), min(bottom - top - 10, phone.height / 2 - ty))
                start = (right - 5 if dx < 0 else left + 5, bottom - 5 if dy < 0 else top + 5)
                phone.drag(start, (start[0] + dx, start[1] + dy))
            self.assertTrue(track_bar_in_view(), "the track bar never came into view")
            self.assertGreater(phone.view()["zoom"], before["zoom"] * 1.5, "the pan changed the zoom")
            x, y, w, h = TRACK_BAR
            phone.settle()  # the program has drawn at the new zoom
            phone.tap(x + 60, y + 18)  # the channel, left of the thumb
            moved = wait_until(lambda: (lambda v: v if v != "10" else None)(
                phone.mirror("slider", "Угол вращения")["value"]), what="the track bar to move")
            self.assertEqual(moved, "8", "a tap on the channel is one page step")
            phone.pinch((phone.width / 2, phone.height / 2), 300, 40)
            wait_until(lambda: abs(phone.view()["zoom"] - phone.view()["fit"]) < 1e-6, what="back to the fit")

        with self.subTest("factors typed on the on-screen keyboard and applied"):
            phone.tap(*centre(FIELD))
            typing = wait_until(phone.typing, what="the on-screen keyboard's input")
            self.assertEqual(typing["value"], "0")
            self.assertEqual(typing["autocorrect"], "off")
            self.assertFalse(typing["spellcheck"])
            self.assertEqual(typing["autocapitalize"], "characters")
            # Backspace as Android keyboards send it: a key without a code,
            # then an input event that deletes backwards.
            self.backspace()
            wait_until(lambda: phone.factor() == "", what="the field emptied")
            for text in ("-1", "$A", "12"):
                self.select_all_and_delete()
                wait_until(lambda: phone.factor() == "", what="the field emptied")
                self.compose(text)
                wait_until(lambda: phone.factor() == text, what=f"{text} in the field")
                phone.tap(*centre(SCALE_BUTTON))
                number = {"-1": "-1", "$A": "10", "12": "12"}[text]
                wait_until(lambda: f"масштаб {number}" in phone.announcement(), what=f"scaling by {text}")
                phone.tap(*centre(FIELD))
                wait_until(phone.typing, what="the on-screen keyboard's input again")

        with self.subTest("the keyboard shrinking the screen"):
            fit = phone.view()["zoom"]
            phone.turn(phone.width, int(phone.height * 0.55), phone.scale)
            time.sleep(0.5)
            self.assertAlmostEqual(phone.view()["zoom"], fit, places=6, msg="the keyboard shrank the window")
            field = phone.client(FIELD[0], FIELD[1] + FIELD[3])
            self.assertLessEqual(field[1], phone.height + 0.5, "the field is under the keyboard")
            phone.turn(*DEVICES[self.device])

        with self.subTest("a bad factor's box, in view and closed by a tap"):
            self.select_all_and_delete()
            self.compose("2,5")
            wait_until(lambda: phone.factor() == "2,5", what="2,5 in the field")
            before = phone.settle()
            phone.tap(*centre(SCALE_BUTTON))
            wait_until(lambda: phone.js("return !!document.querySelector('#a11y-window [role=\"dialog\"]')"),
                       what="the error box")
            self.assertIsNone(phone.typing(), "the keyboard stayed open over the box")
            with_box = phone.settle()
            count, box = differing_pixels(with_box, before)
            self.assertGreater(count, 1000)
            left, top, right, bottom = box
            self.assertTrue(left >= 0 and top >= 0 and right <= with_box.width and bottom <= with_box.height)
            phone.save(f"{self.device}-box")
            # OK is at the box's bottom right, in Fusion's button row.
            box = phone.js("return transform2dView.revealed")
            ok = (box["x"] + box["width"] - 50, box["y"] + box["height"] - 22)
            phone.tap(*ok)
            wait_until(lambda: not phone.js("return document.querySelector('#a11y-window [role=\"dialog\"]')"),
                       what="the box closed by a tap")
            self.assertAlmostEqual(phone.view()["zoom"], phone.view()["fit"], places=6)

    def assert_sharp_where_visible(self):
        """Zoomed in, the ticks in view are still black strokes with nothing
        grey about them, 25 units apart. Their widths are the canvas's
        stroke, or on some ticks one device pixel less: past the fit, Qt's
        copy of the window to the canvas can drop a column."""
        phone = self.phone
        view = phone.view()
        ratio = phone.scale * view["zoom"]
        shot = phone.settle()
        y = round((view["top"] + (ORIGIN[1] - 3) * view["zoom"]) * phone.scale)
        self.assertTrue(0 <= y < shot.height, "the x axis is not in view")
        # The picture's part of the row: zoomed in at the window's edge, its
        # background shows beside the picture.
        x0 = max(0, math.ceil((view["left"] + IMAGE[0] * view["zoom"]) * phone.scale))
        x1 = min(shot.width, math.floor((view["left"] + (IMAGE[0] + IMAGE[2]) * view["zoom"]) * phone.scale))
        row = [shot.getpixel((x, y)) for x in range(x0, x1)]
        self.assertEqual(set(row) - {WHITE, BLACK}, set(), f"grey pixels zoomed in at ratio {ratio}")
        # Ticks cut by the screen's edges are left out.
        ticks = [(start, length) for start, length in runs(row) if start > 0 and start + length < len(row)]
        self.assertGreaterEqual(len(ticks), 2, ticks)
        stroke = max(1, math.floor(ratio + 0.5))
        self.assertLessEqual({length for _, length in ticks}, {stroke - 1, stroke}, f"ratio {ratio}")
        for (a, _), (b, _) in zip(ticks, ticks[1:]):
            self.assertLessEqual(abs(b - a - 25 * ratio), 1)

class Edges(OnDevice, unittest.TestCase):
    """What hands do beside a new user's first minutes, on the phone: the
    caret moved by a tap or a drag in the field, a second field, the phone
    turned with the keyboard open, a pinch begun on a control, and the
    error box opened zoomed in."""

    device = "phone"

    def type_in_factor(self, text):
        phone = self.phone
        phone.tap(*centre(FIELD))
        wait_until(phone.typing, what="the on-screen keyboard's input")
        self.select_all_and_delete()
        wait_until(lambda: phone.factor() == "", what="the field emptied")
        self.compose(text)
        wait_until(lambda: phone.factor() == text, what=f"{text} in the field")

    def input_selection(self):
        return self.phone.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd];")

    def test_the_keyboard_acts_where_a_tap_or_drag_in_the_field_put_the_caret(self):
        phone = self.phone
        self.type_in_factor("123")
        x, y, w, h = FIELD
        with self.subTest("a tap before the first digit"):
            phone.tap(x + 3, y + h // 2)
            wait_until(lambda: self.input_selection() == [0, 0], timeout=5, what="the input's caret at the tap")
            phone.browser.cdp("Input.insertText", {"text": "9"})
            wait_until(lambda: phone.factor() == "9123", timeout=5, what="9 typed at the tap")
            self.backspace()
            wait_until(lambda: phone.factor() == "123", timeout=5, what="Backspace at the tap")
        with self.subTest("a drag over the digits, typed over"):
            phone.drag(phone.client(x + w - 4, y + h // 2), phone.client(x + 1, y + h // 2))
            wait_until(lambda: self.input_selection() == [0, 3], timeout=5, what="the input's selection at the drag")
            self.compose("45")
            wait_until(lambda: phone.factor() == "45", timeout=5, what="45 typed over the selection")

    def test_a_second_fields_first_key(self):
        phone = self.phone
        self.type_in_factor("12")
        second = (216, 545, 121, 21)  # Перенос по Х, holding 0
        phone.tap(second[0] + second[2] - 4, second[1] + second[3] // 2)
        wait_until(lambda: phone.js("return document.activeElement.value") == "0", what="the second field's text")
        self.compose("7")
        wait_until(lambda: phone.mirror("textbox", "Перенос по Х")["text"] == "07", timeout=5,
                   what="the first key in the second field")
        self.assertEqual(phone.factor(), "12")

    def test_turned_with_the_keyboard_open_then_closed(self):
        phone = self.phone
        width, height, scale = DEVICES["phone"]
        phone.tap(*centre(FIELD))
        wait_until(phone.typing, what="the on-screen keyboard's input")
        keyboard = 0.45
        steps = [
            ("the keyboard opens", (width, int(height * (1 - keyboard))), False),
            ("turned with it open", (height, int(width * (1 - keyboard))), False),
            ("it closes", (height, width), True),
            ("it opens again", (height, int(width * (1 - keyboard))), False),
            ("turned back with it open", (width, int(height * (1 - keyboard))), False),
            ("it closes again", (width, height), True),
        ]
        for what, (w, h), closed in steps:
            with self.subTest(what):
                phone.turn(w, h, scale)
                wait_until(lambda: phone.view()["areaHeight"] == h and phone.view()["areaWidth"] == w,
                           what="the page resized")
                phone.settle()
                if closed:
                    self.assert_whole_window_in_view()
                else:
                    # The window keeps the fit of the whole screen where that
                    # is known, and never grows past it.
                    view = phone.view()
                    self.assertLessEqual(view["zoom"], min(1, w / WINDOW[0]) + 1e-6)
        self.assertIsNotNone(phone.typing(), "the field lost the keyboard")

    def test_a_pinch_that_begins_with_one_finger_on_a_control(self):
        # The finger on the control is the program's until the second one
        # comes down; then the touch is the page's pinch, and the control is
        # neither moved nor pressed by it.
        phone = self.phone
        phone.js("""
            window.announced = [];
            new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(
                n => window.announced.push(n.textContent)))).observe(
                document.querySelector('[aria-live]'), {childList: true});""")
        x, y, w, h = TRACK_BAR
        for what, point in (("the track bar's thumb", (x + 10, y + 18)), ("the scale button", centre(SCALE_BUTTON))):
            with self.subTest(what):
                before = phone.view()
                finger = phone.client(*point)
                phone.touch("touchStart", finger)
                time.sleep(0.1)
                for step in range(13):
                    spread = step * 12
                    phone.touch("touchMove" if step else "touchStart", finger,
                                (finger[0] + 30 + spread, finger[1] - 60 - spread))
                    time.sleep(0.03)
                phone.touch("touchEnd")
                wait_until(lambda: phone.view()["zoom"] > before["zoom"] * 1.2, what="the window zoomed in")
                phone.pinch((phone.width / 2, phone.height / 2), 300, 40)
                wait_until(lambda: abs(phone.view()["zoom"] - phone.view()["fit"]) < 1e-6, what="back to the fit")
                phone.settle()
                self.assertEqual(phone.mirror("slider", "Угол вращения")["value"], "0", "the track bar moved")
                self.assertEqual(phone.js("return window.announced"), [], "the button was pressed")
        # The program holds no press from either: the first tap after them is
        # a tap.
        phone.tap(*centre(CLEAR_BUTTON))
        wait_until(lambda: len(phone.js("return window.announced")) == 1, timeout=5,
                   what="a tap on Перенос after the pinches")

    def test_the_error_box_opened_zoomed_in(self):
        phone = self.phone
        self.type_in_factor("2,5")
        phone.pinch(phone.client(*centre(SCALE_BUTTON)), 40, 40 * 3)
        zoomed = wait_until(lambda: (lambda v: v if v["zoom"] > v["fit"] * 1.5 else None)(phone.view()),
                            what="the window zoomed in")
        phone.settle()
        phone.tap(*centre(SCALE_BUTTON))
        wait_until(lambda: phone.js("return !!document.querySelector('#a11y-window [role=\"dialog\"]')"),
                   what="the error box")
        phone.settle()
        view = phone.view()
        self.assertLess(view["zoom"], zoomed["zoom"])
        self.assertAlmostEqual(view["zoom"], view["fit"], places=6)
        box = phone.js("return transform2dView.revealed")
        ok = (box["x"] + box["width"] - 50, box["y"] + box["height"] - 22)
        ok_x, ok_y = phone.client(*ok)
        self.assertTrue(0 <= ok_x <= phone.width and 0 <= ok_y <= phone.height, "OK is out of reach")
        phone.tap(*ok)
        wait_until(lambda: not phone.js("return document.querySelector('#a11y-window [role=\"dialog\"]')"),
                   what="the box closed by a tap")


def device_case(name):
    return type(name, (Device, unittest.TestCase), {"device": name})


for _name in DEVICES:
    globals()[_name] = device_case(_name)

if __name__ == "__main__":
    unittest.main()
