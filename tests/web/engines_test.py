"""The page in the other browser engines, each in a window on the X display
the test runs under: Firefox (Debian's firefox-esr, driven through
puppeteer-core over WebDriver BiDi) and WebKit, the engine of Safari (Debian's
WebKitGTK MiniBrowser, driven through WebKitWebDriver). The same cases run in
each: the start picture against the desktop window's, the track bar's keys
and the mouse on it, the buttons and what they announce, the error box and
the focus it hands back, the start under each policy a host may send and
then without the server, a new build taken whole, and in Firefox the wheel
and a phone's touch screen with its error box. Chromium's deeper tests are
page_test, app_test and touch_test.

Environment: SITE, PICTURES (as for page_test), UPDATE_SITE and POLICY_FILE
(as for app_test); PUPPETEER_MODULES, the node_modules folder holding
puppeteer-core."""

import base64
import io
import json
import os
import subprocess
import unittest
import warnings

from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import NoSuchFrameException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from browser import Server, copy_of_site, second_build, wait_until
from page import (AXES_ONLY, CANVAS, CHANNEL_Y, CLEAR_BUTTON, SCALE_BUTTON, STATE, TRACK_BAR, centre, compare,
                  expected, label_boxes, picture_from, thumb_at)

SITE = os.environ["SITE"]
HERE = os.path.dirname(os.path.abspath(__file__))
# A host's strict policy that names no hashes: the page of separate files
# runs under it.
STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'"
WINDOW_SIZE = (1000, 900)
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# Debian's Selenium warns of its own WebKitGTK driver's arguments.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="selenium")


class ScriptCutShort(Exception):
    """A script the page was running when it loaded itself again: a newer
    build taking over reloads the page at a moment of its own choosing."""


class Firefox:
    """firefox-esr through engines/firefox_driver.cjs, a command a line."""

    touch = True
    # Enter and Space from this driver reach a focused button as trusted
    # key events, and Firefox does not press the button for them here
    # (checked with a bare button as well): the keyboard case clicks it.
    keys_press_buttons = False

    def __init__(self, size=WINDOW_SIZE, scale=1, touch=False):
        environment = dict(os.environ, WINDOW="%dx%d" % size, SCALE=str(scale), TOUCH="1" if touch else "0")
        self.process = subprocess.Popen(["node", os.path.join(HERE, "engines", "firefox_driver.cjs")],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=environment)

    def call(self, command, **arguments):
        self.process.stdin.write(json.dumps(dict(arguments, command=command)) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the Firefox driver ended")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox: {command}: {answer['error']}")
        return answer["value"]

    def open(self, url):
        self.call("open", url=url)

    def js(self, script):
        try:
            return self.call("js", script=script)
        except RuntimeError as error:
            # Firefox's words for a script whose document went away: "no such
            # frame ... destroyed" (puppeteer's own say "context was destroyed")
            if "destroyed" in str(error):
                raise ScriptCutShort(str(error)) from error
            raise

    # Keys by the names of KeyboardEvent.key, as puppeteer takes them.
    KEYS = {"Space": " "}

    def key(self, key, shift=False):
        self.call("key", key=self.KEYS.get(key, key), shift=shift)

    def type(self, text):
        self.call("type", text=text)

    def click(self, x, y):
        self.call("click", x=x, y=y)

    def tap(self, x, y):
        self.call("tap", x=x, y=y)

    # A notch of a mouse wheel, as Firefox makes one of a turn of its
    # driver's wheel (in pixels: 40 of them, a notch in the wheel's older
    # fields the page reads).
    NOTCH = 40
    wheel_works = True

    def wheel(self, x, y, notches_x, notches_y):
        self.call("wheel", x=x, y=y, deltaX=notches_x * self.NOTCH, deltaY=notches_y * self.NOTCH)

    def drag(self, start, end):
        self.call("drag", **{"from": start, "to": end})

    def screenshot(self, rect):
        return Image.open(io.BytesIO(base64.b64decode(self.call("screenshot", clip=rect)))).convert("RGB")

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.process.stdout.close()


class WebKit:
    """The WebKitGTK MiniBrowser through WebKitWebDriver."""

    KEYS = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Space": Keys.SPACE,
            "ArrowRight": Keys.ARROW_RIGHT, "ArrowLeft": Keys.ARROW_LEFT, "ArrowUp": Keys.ARROW_UP,
            "ArrowDown": Keys.ARROW_DOWN, "PageUp": Keys.PAGE_UP, "PageDown": Keys.PAGE_DOWN,
            "Home": Keys.HOME, "End": Keys.END, "Backspace": Keys.BACKSPACE}

    # WebKitWebDriver makes no touch screen and no other density, and turns
    # of its wheel reach the page three times as large as asked, in the
    # wrong direction after the first.
    touch = False
    keys_press_buttons = True
    wheel_works = False

    def __init__(self):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        self.driver.set_window_size(*WINDOW_SIZE)

    def open(self, url):
        self.driver.get(url)

    def js(self, script):
        try:
            return self.driver.execute_script(script)
        except NoSuchFrameException as error:
            # WebKitWebDriver: "Callback was not called before the unload event."
            raise ScriptCutShort(error.msg) from error

    def key(self, key, shift=False):
        chain = ActionChains(self.driver)
        if shift:
            chain.key_down(Keys.SHIFT).send_keys(self.KEYS[key]).key_up(Keys.SHIFT)
        else:
            chain.send_keys(self.KEYS[key])
        chain.perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def click(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def drag(self, start, end):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(*start).pointer_down()
        for step in range(1, 11):
            actions.pointer_action.move_to_location(start[0] + (end[0] - start[0]) * step // 10,
                                                    start[1] + (end[1] - start[1]) * step // 10)
        actions.pointer_action.pointer_up()
        actions.perform()

    def screenshot(self, rect):
        # The viewport's pixels; the window stands at its top left corner.
        shot = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        x, y, w, h = rect
        return shot.crop((x, y, x + w, y + h))

    def close(self):
        self.driver.quit()


class Engine:
    engine = None

    def setUp(self):
        self.server = Server(SITE)
        self.addCleanup(self.server.close)
        self._browser = None

    @property
    def browser(self):
        """The engine's browser, started when first asked for."""
        if not self._browser:
            self.start_browser()
        return self._browser

    def start_browser(self, *arguments, **options):
        self._browser = self.engine(*arguments, **options)
        self.addCleanup(self._browser.close)

    def state(self):
        return self.browser.js(f"return {STATE};")

    def open_page(self, url=None):
        self.browser.open(url or self.server.url)
        wait_until(lambda: self.state_unless_reloading()["state"] == "running", timeout=30,
                   what="the window drawn")

    def state_unless_reloading(self):
        """The page's state, or loading while it loads itself again."""
        try:
            return self.state()
        except ScriptCutShort:
            return {"state": "loading"}

    def started_with_the_start_picture(self, url=None):
        self.open_page(url)
        compare(self, picture_from(self.browser.js(f"return {CANVAS};")), expected("desktop", 1, 0, "1"),
                label_boxes(1), "the start picture")

    def until(self, condition, what):
        return wait_until(lambda: condition(self.state()), timeout=5, what=what)

    def press_focused_button(self):
        """Enter on the focused button, or a click where the driver's keys
        press no button."""
        if self.engine.keys_press_buttons:
            self.browser.key("Enter")
            return
        box = self.browser.js("const r = document.activeElement.getBoundingClientRect();"
                              "return [r.x + r.width / 2, r.y + r.height / 2];")
        self.browser.click(int(box[0]), int(box[1]))

    def test_the_keyboard(self):
        self.started_with_the_start_picture()
        self.assertEqual(self.state()["focused"], "TrackBar1", "the track bar has the focus at start")
        for key, position in (("ArrowRight", "5"), ("ArrowRight", "10"), ("ArrowLeft", "5"), ("PageUp", "7"),
                              ("PageDown", "5"), ("Home", "0"), ("End", "10"), ("ArrowDown", "5")):
            self.browser.key(key)
            self.until(lambda s: s["label1"] == position and s["position"] == position, f"{key} to {position}")
        # The picture turned with it: position 5 is the figure turned half round.
        compare(self, picture_from(self.browser.js(f"return {CANVAS};")), expected("desktop", 1, 5, "1"),
                label_boxes(1), "at position 5")
        for focused in ("Button1", "Button2", "Edit1"):
            self.browser.key("Tab")
            self.until(lambda s: s["focused"] == focused, f"Tab to {focused}")
        self.browser.key("End")
        self.browser.key("Backspace")
        self.browser.type("3")
        self.until(lambda s: s["field"] == "3", "3 typed over the field")
        for focused in ("Button2", "Button1"):
            self.browser.key("Tab", shift=True)
            self.until(lambda s: s["focused"] == focused, f"Shift+Tab to {focused}")
        self.press_focused_button()
        self.until(lambda s: "масштаб 3." in s["announced"], "the outcome of scaling")
        # A factor that is not a whole number: the box, closed by Enter, and
        # then by Escape, and the keyboard back on the button each time.
        self.browser.key("Tab")
        self.browser.key("Tab")
        self.until(lambda s: s["focused"] == "Edit1", "Tab to the field")
        self.browser.key("End")
        self.browser.key("Backspace")
        self.browser.type("x")
        self.browser.key("Tab", shift=True)
        self.browser.key("Tab", shift=True)
        self.until(lambda s: s["focused"] == "Button1", "Shift+Tab to the button")
        for close in ("OK", "Escape"):
            self.press_focused_button()
            box = self.until(lambda s: s["box"] and s["box"]["message"] and s["box"], "the error box")
            self.assertEqual(box, {"title": "transform2d", "message": "''x'' is not a valid integer value."})
            self.assertEqual(self.state()["focused"], "error-ok")
            if close == "OK":
                self.press_focused_button()
            else:
                self.browser.key(close)
            self.until(lambda s: s["box"] is None and s["focused"] == "Button1",
                       f"the box closed by {close} and the focus back on the button")

    def test_the_mouse(self):
        self.started_with_the_start_picture()
        x, y, w, h = TRACK_BAR
        self.browser.click(x + w - 10, CHANNEL_Y)
        self.until(lambda s: s["position"] == "2", "a click on the channel right of the thumb")
        self.browser.click(x + 10, CHANNEL_Y)
        self.until(lambda s: s["position"] == "0", "a click on the channel left of the thumb")
        start = thumb_at(0)
        self.browser.drag((int(start[0]), start[1]), (int(thumb_at(7)[0]), CHANNEL_Y))
        self.until(lambda s: s["position"] == "7" and s["label1"] == "7", "the thumb dragged to 7")
        self.browser.drag((int(thumb_at(7)[0]), CHANNEL_Y), (x + w + 30, CHANNEL_Y))
        self.until(lambda s: s["position"] == "10", "the thumb dragged past the end")
        self.browser.click(*centre(CLEAR_BUTTON))
        self.until(lambda s: s["announced"] == AXES_ONLY, "a click on Перенос")
        self.browser.click(*centre(SCALE_BUTTON))
        # The field's factor, 0: the figure collapsed, the axes alone.
        self.until(lambda s: s["announced"] == AXES_ONLY and s["image"].endswith(AXES_ONLY), "a click on Масштабирование")

    def worker_active(self):
        wait_until(lambda: self.browser.js("""
            return navigator.serviceWorker.getRegistration().then(
                r => !!(r && r.active && r.active.state === 'activated'));"""),
                   timeout=30, what="the service worker taking over")

    def test_the_wheel(self):
        """A notch a page, back at the start the page scrolls, a trackpad's
        small steps add up to a notch."""
        if not self.engine.wheel_works:
            self.skipTest(f"{self.engine.__name__}'s driver turns no wheel as a mouse does")
        self.started_with_the_start_picture()
        self.browser.js("window.wheels = []; addEventListener('wheel', "
                        "e => wheels.push(e.defaultPrevented), {passive: true});")
        x, y = centre(TRACK_BAR)
        for what, turns, position, scrolls in [
                ("a notch away", [(0, -1)], "2", False), ("a notch back", [(0, 1)], "0", False),
                ("a notch to the right", [(1, 0)], "2", False), ("a notch back, twice", [(0, 1)] * 2, "0", None),
                ("three quarters of a notch", [(0, -0.25)] * 3, "0", False),
                ("the fourth quarter", [(0, -0.25)], "2", False)]:
            with self.subTest(what):
                self.browser.js("window.wheels = [];")
                for notches_x, notches_y in turns:
                    self.browser.wheel(x, y, notches_x, notches_y)
                wait_until(lambda: len(self.browser.js("return wheels")) == len(turns), timeout=5,
                           what=f"{what}: the wheel's events")
                self.until(lambda s: s["position"] == position and s["label1"] == position, f"{what}: at {position}")
                if scrolls is None:
                    self.assertEqual(self.browser.js("return wheels"), [True, False], f"{what}: the page scrolled")
                else:
                    self.assertEqual(self.browser.js("return wheels"), [not scrolls] * len(turns), what)

    def test_under_each_policy_then_without_the_server(self):
        """The page under its own policy, under the build's sent by the host,
        and under a strict one without hashes, where the page of separate
        files runs and the page itself shows no window; then without the
        server, as the worker kept it."""
        with open(os.environ["POLICY_FILE"], encoding="utf-8") as file:
            builds_policy = file.read().strip()
        for what, options, page in [("the page's own", (), ""),
                                    ("the build's", ("--header", f"Content-Security-Policy: {builds_policy}"), ""),
                                    ("a strict one without hashes",
                                     ("--header", f"Content-Security-Policy: {STRICT_POLICY}"), "files.html")]:
            with self.subTest(what):
                server = Server(SITE, *options)
                self.addCleanup(server.close)
                self.started_with_the_start_picture(server.url + page)
                self.browser.click(*centre(CLEAR_BUTTON))
                self.until(lambda s: s["announced"] == AXES_ONLY, f"{what}: a click on Перенос")
        self.browser.open(server.url)
        shown = self.browser.js("return [getComputedStyle(document.getElementById('Form1')).display, "
                                "getComputedStyle(document.getElementById('not-started')).display];")
        self.assertEqual(shown[0], "none", "the window shows where its script cannot run")
        self.assertNotEqual(shown[1], "none", "nothing says why the window does not show")
        self.worker_active()
        server.close()
        self.started_with_the_start_picture(server.url + "files.html")

    def test_a_new_build_runs_whole_on_the_next_visit(self):
        site = copy_of_site(self, SITE)
        server = Server(site)
        self.addCleanup(server.close)
        self.started_with_the_start_picture(server.url)
        self.worker_active()
        second_build(site)
        self.started_with_the_start_picture(server.url)
        self.assertTrue(self.browser.js("return window.secondBuild === true;"),
                        "the visit after the new build runs the old one")

    def test_a_phone_in_touch_sized_controls(self):
        if not self.engine.touch:
            self.skipTest(f"{self.engine.__name__}'s driver makes no touch screen")
        width, height = 390, 700
        self.start_browser(size=(width, height), scale=2, touch=True)
        self.open_page()
        page = self.browser.js("""
            const sizes = {};
            for (const id of ['TrackBar1', 'Button1', 'Button2', 'Edit1', 'Edit2', 'Edit3']) {
                const r = document.getElementById(id).getBoundingClientRect();
                sizes[id] = [r.x, r.y, r.width, r.height];
            }
            return {sizes, scrollWidth: document.documentElement.scrollWidth,
                    clientWidth: document.documentElement.clientWidth};""")
        self.assertLessEqual(page["scrollWidth"], page["clientWidth"], "the page scrolls sideways")
        for control, (_, _, w, h) in page["sizes"].items():
            self.assertGreaterEqual(min(w, h), 44, f"{control} is {w} x {h}")
        canvas = self.browser.js(f"return {CANVAS};")
        self.assertEqual(canvas["width"], round(canvas["cssWidth"] * 2), "the picture is not at the device's density")
        bx, by, bw, bh = page["sizes"]["Button2"]
        self.browser.tap(bx + bw / 2, by + bh / 2)
        self.until(lambda s: s["announced"] == AXES_ONLY, "a tap on Перенос")
        tx, ty, tw, th = page["sizes"]["TrackBar1"]
        self.browser.tap(tx + tw - 20, ty + th / 2)
        self.until(lambda s: s["position"] == "2", "a tap on the channel")
        # The error box, its OK a finger's size.
        ex, ey, ew, eh = page["sizes"]["Edit1"]
        self.browser.tap(ex + ew / 2, ey + eh / 2)
        self.until(lambda s: s["focused"] == "Edit1", "a tap on the field")
        self.browser.js("document.getElementById('Edit1').select();")
        self.browser.type("x")
        bx, by, bw, bh = page["sizes"]["Button1"]
        self.browser.tap(bx + bw / 2, by + bh / 2)
        self.until(lambda s: s["box"] and s["box"]["message"], "the error box")
        ok = self.browser.js("const r = document.getElementById('error-ok').getBoundingClientRect();"
                             "return [r.x, r.y, r.width, r.height];")
        self.assertGreaterEqual(min(ok[2], ok[3]), 44, f"OK is {ok[2]} x {ok[3]}")
        self.browser.tap(ok[0] + ok[2] / 2, ok[1] + ok[3] / 2)
        self.until(lambda s: s["box"] is None and s["focused"] == "Button1", "the box closed by a tap on OK")


def engine_case(name, engine):
    return type(name, (Engine, unittest.TestCase), {"engine": engine})


firefox = engine_case("firefox", Firefox)
webkit = engine_case("webkit", WebKit)

if __name__ == "__main__":
    unittest.main()
