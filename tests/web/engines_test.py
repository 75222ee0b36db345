"""The page in the other browser engines, each in a window on the X display
the test runs under: Firefox (Debian's firefox-esr, driven through
puppeteer-core over WebDriver BiDi) and WebKit, the engine of Safari (Debian's
WebKitGTK MiniBrowser, driven through WebKitWebDriver). The same cases run in
each: the start picture against the Linux program's, the window by keyboard
and mouse, the error box and the focus it hands back, the start under a
strict policy and then without the server, and a new build taken whole. Chromium's deeper tests (phones,
the accessibility tree) are page_test, app_test and touch_test.

Environment: SITE, PICTURES (as for page_test), CMAKE, SERVICE_WORKER and
SERVICE_WORKER_SCRIPT (as for app_test); PUPPETEER_MODULES, the
node_modules folder holding puppeteer-core."""

import base64
import io
import json
import os
import subprocess
import unittest
import warnings

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from browser import (CLEAR_BUTTON, IMAGE, SCALE_BUTTON, TRACK_BAR, Server, centre, copy_of_site,
                     differing_pixels, second_build, wait_until)
from page_test import ANGLE, FACTOR, SCALE, device_rect, linux_picture

SITE = os.environ["SITE"]
HERE = os.path.dirname(os.path.abspath(__file__))
STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'"
WINDOW_SIZE = (1000, 900)
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# Debian's Selenium warns of its own WebKitGTK driver's arguments.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="selenium")


class Firefox:
    """firefox-esr through engines/firefox_driver.cjs, a command a line."""

    touch = True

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
        return self.call("js", script=script)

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

    KEYS = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "ArrowRight": Keys.ARROW_RIGHT, "Space": Keys.SPACE}

    # WebKitWebDriver makes no touch screen and no other density.
    touch = False

    def __init__(self):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        self.driver.set_window_size(*WINDOW_SIZE)

    def open(self, url):
        self.driver.get(url)

    def js(self, script):
        return self.driver.execute_script(script)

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

    def open_page(self, url=None):
        self.browser.open(url or self.server.url)
        wait_until(lambda: self.browser.js(
            "const w = document.getElementById('a11y-window'); return w && w.getAttribute('aria-label');") == "Form1",
                   timeout=30, what="the window's controls in the page")
        wait_until(lambda: self.browser.js("return document.body.dataset.state;") == "running",
                   what="the window drawn in the stand-in's place")

    def started_with_the_linux_picture(self, url=None):
        self.open_page(url)
        linux = linux_picture(1).crop(device_rect(IMAGE, 1))
        wait_until(lambda: differing_pixels(self.browser.screenshot(IMAGE), linux)[0] == 0, timeout=15,
                   what="the Linux program's start picture")

    def focused_name(self):
        return self.browser.js("""
            const id = document.querySelector('canvas').getAttribute('aria-activedescendant');
            const element = id && document.getElementById(id);
            return element ? element.getAttribute('aria-label') : null;""")

    def control(self, role, name):
        return self.browser.js("""
            for (const e of document.querySelectorAll('#a11y-window [role="%s"]'))
                if (e.getAttribute('aria-label') === %s)
                    return {value: e.getAttribute('aria-valuenow'), text: e.textContent};
            return null;""" % (role, json.dumps(name)))

    def announced(self):
        return self.browser.js("return document.querySelector('[aria-live]').textContent;")

    def dialog(self):
        return self.browser.js("""
            const box = document.querySelector('#a11y-window [role="dialog"]');
            const message = box && document.getElementById(box.getAttribute('aria-describedby'));
            return box ? message && message.textContent : null;""")

    def tab_to(self, name, backwards=False):
        for _ in range(8):
            current = self.focused_name()
            if current == name:
                return
            self.browser.key("Tab", shift=backwards)
            wait_until(lambda: self.focused_name() != current, timeout=5,
                       what=f"the focus moving on {'Shift+' if backwards else ''}Tab from {current}")
        self.assertEqual(self.focused_name(), name, "Tab never reached it")

    def test_the_picture_and_the_keyboard(self):
        self.started_with_the_linux_picture()
        self.browser.js("document.querySelector('canvas').focus();")
        wait_until(lambda: self.focused_name() == ANGLE, timeout=5, what="the track bar's focus")
        start = self.browser.screenshot(IMAGE)
        self.browser.key("ArrowRight")
        wait_until(lambda: self.control("slider", ANGLE)["value"] == "5", timeout=5, what="Right on the track bar")
        wait_until(lambda: differing_pixels(self.browser.screenshot(IMAGE), start)[0] > 0, timeout=5,
                   what="the figure turned")
        self.tab_to(FACTOR)
        self.browser.type("3")
        wait_until(lambda: self.control("textbox", FACTOR)["text"] == "3", timeout=5, what="3 typed over the field")
        self.tab_to(SCALE, backwards=True)
        self.browser.key("Space")
        wait_until(lambda: "масштаб 3" in self.announced(), timeout=5, what="the outcome of scaling")
        # A factor that is not a whole number: the box, closed by Enter, and
        # the keyboard back on the button.
        self.tab_to(FACTOR)
        self.browser.type("x")
        self.tab_to(SCALE, backwards=True)
        self.browser.key("Space")
        message = wait_until(self.dialog, timeout=5, what="the error box")
        self.assertEqual(message, "''x'' is not a valid integer value.")
        self.browser.key("Enter")
        wait_until(lambda: self.dialog() is None and self.focused_name() == SCALE, timeout=5,
                   what="the box closed and the focus back on the button")

    def test_the_mouse(self):
        self.started_with_the_linux_picture()
        x, y, w, h = TRACK_BAR
        groove = y + 18
        self.browser.click(x + w - 10, groove)
        wait_until(lambda: self.control("slider", ANGLE)["value"] not in (None, "0"), timeout=5,
                   what="a click on the channel")
        self.browser.drag((x + 10 + (w - 20) * int(self.control("slider", ANGLE)["value"]) // 10, groove),
                          (x + w + 20, groove))
        wait_until(lambda: self.control("slider", ANGLE)["value"] == "10", timeout=5, what="the thumb dragged")
        # Each button's outcome is a new paragraph in the live region: with
        # the field's factor, 0, both say the axes alone are drawn.
        self.browser.js("""
            window.announced = [];
            new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(
                n => window.announced.push(n.textContent)))).observe(
                document.querySelector('[aria-live]'), {childList: true});""")
        for count, button in enumerate((CLEAR_BUTTON, SCALE_BUTTON), 1):
            self.browser.click(*centre(button))
            wait_until(lambda: len(self.browser.js("return window.announced;")) == count, timeout=5,
                       what=f"click {count} on a button")
            self.assertIn("только оси", self.browser.js("return window.announced;")[-1])

    def worker_active(self):
        wait_until(lambda: self.browser.js("""
            return navigator.serviceWorker.getRegistration().then(
                r => !!(r && r.active && r.active.state === 'activated'));"""),
                   timeout=30, what="the service worker taking over")

    def test_under_a_strict_policy_then_without_the_server(self):
        server = Server(SITE, "--header", f"Content-Security-Policy: {STRICT_POLICY}")
        self.addCleanup(server.close)
        self.started_with_the_linux_picture(server.url)
        self.worker_active()
        server.close()
        self.started_with_the_linux_picture(server.url)

    def test_a_new_build_runs_whole_on_the_next_visit(self):
        site = copy_of_site(self, SITE)
        server = Server(site)
        self.addCleanup(server.close)
        self.started_with_the_linux_picture(server.url)
        self.worker_active()
        second_build(site)
        self.started_with_the_linux_picture(server.url)
        self.assertTrue(self.browser.js("return window.secondBuild === true;"),
                        "the visit after the new build runs the old one")

    def test_fitted_to_a_phone_and_tapped(self):
        if not self.engine.touch:
            self.skipTest(f"{self.engine.__name__}'s driver makes no touch screen")
        width, height = 390, 700
        self.start_browser(size=(width, height), scale=2, touch=True)
        self.open_page()
        view = wait_until(lambda: self.browser.js("""
            const box = document.querySelector('canvas').getBoundingClientRect();
            return transform2dView.touchScreen && {zoom: transform2dView.zoom, fit: transform2dView.fit,
                right: box.right, bottom: box.bottom};"""), timeout=5, what="the page on a touch screen")
        self.assertAlmostEqual(view["fit"], min(1, width / 722, height / 653), places=6)
        self.assertAlmostEqual(view["zoom"], view["fit"], places=6)
        self.assertLessEqual(view["right"], width + 0.5)
        self.assertLessEqual(view["bottom"], height + 0.5)
        zoom = view["zoom"]
        self.browser.tap(centre(CLEAR_BUTTON)[0] * zoom, centre(CLEAR_BUTTON)[1] * zoom)
        wait_until(lambda: "только оси" in self.announced(), timeout=5, what="a tap on Перенос")
        field = (8 + 60, 589 + 10)
        self.browser.tap(field[0] * zoom, field[1] * zoom)
        wait_until(lambda: self.browser.js(
            "return document.activeElement.classList.contains('typing') && document.activeElement.value;") == "0",
                   timeout=5, what="the on-screen keyboard's input over the field")


def engine_case(name, engine):
    return type(name, (Engine, unittest.TestCase), {"engine": engine})


firefox = engine_case("firefox", Firefox)
webkit = engine_case("webkit", WebKit)

if __name__ == "__main__":
    unittest.main()
