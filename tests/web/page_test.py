"""The page in Debian's Chromium, headless: its pictures against the desktop
window's at every density, the controls through real keys, mouse and typing,
what screen readers are given, and the page before its module has come.

Environment: SITE (the built site folder), PICTURES (as page.py says) and
NODE_MODULES (axe-core's folder's parent)."""

import glob
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.keys import Keys

from browser import Browser, Server, copy_of_site, wait_until
from page import (ANGLE, AXES_ONLY, CANVAS, CLEAR, CLEAR_BUTTON, CHANNEL_Y, FACTOR, FACTOR_FIELD, FACTORS,
                  LABELS_DIFFER_AT_MOST, SCALE, SCALE_BUTTON, STATE, TRACK_BAR, centre, compare, expected, keys_to,
                  label_boxes, picture_from, thumb_at)

SITE = os.environ["SITE"]
AXE = os.path.join(os.environ.get("NODE_MODULES", ""), "axe-core", "axe.min.js")
KEYS = {"Home": Keys.HOME, "End": Keys.END, "PageUp": Keys.PAGE_UP, "PageDown": Keys.PAGE_DOWN,
        "ArrowRight": Keys.ARROW_RIGHT, "ArrowLeft": Keys.ARROW_LEFT, "ArrowUp": Keys.ARROW_UP,
        "ArrowDown": Keys.ARROW_DOWN, "Tab": Keys.TAB, "Enter": Keys.ENTER, "Escape": Keys.ESCAPE,
        "Space": Keys.SPACE, "Backspace": Keys.BACKSPACE}


class PageTest(unittest.TestCase):
    scale = 1.0
    size = (1000, 900)
    # Whether the driver waits for each page to load before it goes on.
    waits = True

    def setUp(self):
        self.server = Server(SITE)
        self.addCleanup(self.server.close)
        self.browser = Browser(self.scale, self.size, waits=self.waits)
        self.addCleanup(self.browser.close)

    def open_page(self, url=None):
        self.browser.driver.get(url or self.server.url)
        wait_until(lambda: self.state()["state"] == "running", what="the window drawn")

    def state(self):
        return self.browser.js(f"return {STATE};")

    def canvas(self):
        return self.browser.js(f"return {CANVAS};")

    def keys(self, *names):
        ActionChains(self.browser.driver).send_keys(*(KEYS.get(name, name) for name in names)).perform()

    def click(self, x, y):
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def set_factor(self, text):
        """Types the factor over the field's text, as a reader would."""
        self.browser.js("document.getElementById('Edit1').focus(); document.getElementById('Edit1').select();")
        wait_until(lambda: self.state()["focused"] == "Edit1", timeout=5, what="the field focused")
        self.keys("Backspace", *([text] if text else []))
        wait_until(lambda: self.state()["field"] == text, timeout=5,
                   what=f"{text!r} typed into the field (it holds {self.state()['field']!r})")

    def scale_by(self, text):
        self.set_factor(text)
        self.click(*centre(SCALE_BUTTON))

    def turn_to(self, position):
        self.browser.js("document.getElementById('TrackBar1').focus();")
        self.keys(*keys_to(position))
        wait_until(lambda: self.state()["label1"] == str(position), timeout=5, what=f"the track bar at {position}")


class Pictures(PageTest):
    """Every position with each factor, at one density, against the desktop
    window's pictures pixel for pixel (the labels' text aside, which the
    page writes in the desktop's font within the desktop's boxes)."""

    def test_every_position_and_factor(self):
        self.open_page()
        ratio = self.scale
        canvas = self.canvas()
        # Shown pixel for pixel: the canvas is as many pixels as its box on
        # the screen is device pixels.
        self.assertEqual((canvas["width"], canvas["height"]), (round(689 * ratio), round(497 * ratio)))
        self.assertAlmostEqual(canvas["cssWidth"] * ratio, canvas["width"], delta=0.5)
        self.assertAlmostEqual(canvas["cssHeight"] * ratio, canvas["height"], delta=0.5)
        boxes = label_boxes(ratio)
        pixels = differing = 0
        for factor in FACTORS:
            if factor != "1":
                self.scale_by(factor)
                shown = AXES_ONLY if factor == "0" else f"масштаб {factor}."
                wait_until(lambda: shown in self.state()["image"], timeout=5, what=f"scaling by {factor}")
            for position in range(11):
                self.turn_to(position)
                actual = picture_from(self.canvas())
                p, d = compare(self, actual, expected("desktop", ratio, position, factor), boxes,
                               f"at {ratio:g}, position {position}, factor {factor}")
                pixels += p
                differing += d
        print(f"\nthe labels at {ratio:g}: {differing} of {pixels} pixels ({100 * differing / pixels:.1f} %) "
              "differ from the desktop's by more than a quarter of the grey scale")
        self.assertLess(differing / pixels, LABELS_DIFFER_AT_MOST,
                        "the labels' text is not the desktop's font at its size and baseline")


class PicturesAt150(Pictures):
    scale = 1.5


class PicturesAt200(Pictures):
    scale = 2.0


class PicturesAt300(Pictures):
    scale = 3.0


class BelowOne(PageTest):
    """At 0.75 device pixels per CSS pixel, where Qt does not draw: the page's
    picture is the shared rasterizer's own, whole."""

    scale = 0.75

    def test_the_rasterizers_own_picture(self):
        self.open_page()
        boxes = label_boxes(0.75)
        for factor in ("1", "2"):
            if factor != "1":
                self.scale_by(factor)
            for position in (0, 3, 7):
                self.turn_to(position)
                actual = picture_from(self.canvas())
                self.assertEqual(actual.size, (round(689 * 0.75), round(497 * 0.75)))
                compare(self, actual, expected("page-form", 0.75, position, factor), boxes,
                        f"at 0.75, position {position}, factor {factor}")


class Controls(PageTest):
    """The track bar's keys and the mouse on it, the buttons, the field, the
    error box: one table, each row an action and what the window then shows."""

    def test_keys_and_the_mouse(self):
        self.open_page()
        # Chromium's window takes the focus for a moment once loaded, for Orca.
        wait_until(lambda: self.state()["focused"] == "TrackBar1", timeout=5,
                   what="the track bar with the focus once the page has opened")
        x, y, w, h = (448, 552, 150, 45)
        steps = [
            ("ArrowRight", "5"), ("ArrowRight", "10"), ("ArrowRight", "10"), ("ArrowLeft", "5"),
            ("ArrowUp", "10"), ("ArrowDown", "5"), ("PageUp", "7"), ("PageUp", "9"), ("PageUp", "10"),
            ("PageDown", "8"), ("Home", "0"), ("PageDown", "0"), ("End", "10"),
            ("click left of the thumb", "8"), ("Home", "0"), ("click right of the thumb", "2"),
            ("drag the thumb to 7", "7"), ("drag the thumb past the end", "10"),
        ]
        for action, position in steps:
            with self.subTest(action):
                if action == "click left of the thumb":
                    self.click(x + 10, CHANNEL_Y)
                elif action == "click right of the thumb":
                    self.click(x + w - 10, CHANNEL_Y)
                elif action.startswith("drag"):
                    start = thumb_at(int(self.state()["position"]))
                    end = thumb_at(7) if action.endswith("7") else (x + w + 30, CHANNEL_Y)
                    actions = ActionBuilder(self.browser.driver)
                    actions.pointer_action.move_to_location(int(start[0]), start[1]).pointer_down()
                    for step in range(1, 6):
                        actions.pointer_action.move_to_location(int(start[0] + (end[0] - start[0]) * step / 5),
                                                                CHANNEL_Y)
                    actions.pointer_action.pointer_up()
                    actions.perform()
                else:
                    self.keys(action)
                wait_until(lambda: self.state()["label1"] == position, timeout=5,
                           what=f"{action}: the caption at {position}")
                self.assertEqual(self.state()["position"], position)
        # The wheel over the track bar, as over the window's: a notch a page,
        # away from the reader or to the right towards the end; the page does
        # not scroll meanwhile, and does at either end. Whether the page was
        # to scroll is read from the events as they leave the page. (Chromium
        # makes each wheel event of its driver a whole notch: a trackpad's
        # smaller steps are tried in Firefox, engines_test.)
        self.browser.js("window.wheels = []; addEventListener('wheel', "
                        "e => wheels.push(e.defaultPrevented), {passive: true});")
        middle = centre(TRACK_BAR)
        self.keys("Home")
        for what, turns, position, scrolls in [
                ("a notch away", [(0, -120)], "2", False), ("a notch back", [(0, 120)], "0", False),
                ("a notch to the right", [(120, 0)], "2", False), ("a notch to the left", [(-120, 0)], "0", False),
                ("a notch back at the start", [(0, 120)], "0", True),
                ("five notches", [(0, -120)] * 5, "10", False),
                ("a notch on at the end", [(0, -120)], "10", True)]:
            with self.subTest(what):
                self.browser.js("window.wheels = [];")
                for dx, dy in turns:
                    ActionChains(self.browser.driver).scroll_from_origin(
                        ScrollOrigin.from_viewport(*middle), dx, dy).perform()
                wait_until(lambda: len(self.browser.js("return wheels")) == len(turns), timeout=5,
                           what=f"{what}: the wheel's events")
                wait_until(lambda: self.state()["label1"] == position, timeout=5,
                           what=f"{what}: the caption at {position} (it is {self.state()['label1']})")
                self.assertEqual(self.state()["position"], position)
                self.assertEqual(self.browser.js("return wheels"), [not scrolls] * len(turns),
                                 f"{what}: the page {'did not scroll' if scrolls else 'scrolled'}")
        # Held on the channel, the mouse goes on stepping after half a second.
        self.keys("Home")
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to_location(x + w - 10, CHANNEL_Y).pointer_down().pause(0.9).pointer_up()
        actions.perform()
        self.assertGreater(int(self.state()["position"]), 4, "the held mouse did not repeat")

    def test_tab_visits_the_controls_in_the_windows_order(self):
        self.open_page()
        visited = []
        for _ in range(6):
            self.keys("Tab")
            visited.append(self.state()["focused"])
        self.assertEqual(visited[:5], ["Button1", "Button2", "Edit1", "Edit2", "Edit3"])

    def test_the_translation_button_and_the_outcomes_announced(self):
        self.open_page()
        self.browser.js("""window.said = [];
            new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(
                n => window.said.push(n.textContent))))
                .observe(document.getElementById('outcome'), {childList: true});""")
        self.click(*centre(CLEAR_BUTTON))
        wait_until(lambda: self.browser.js("return window.said.length") == 1, timeout=5, what="Перенос said")
        self.click(*centre(CLEAR_BUTTON))
        wait_until(lambda: self.browser.js("return window.said.length") == 2, timeout=5, what="Перенос said again")
        # The same outcome again, said again: Orca leaves out a text the same
        # as the last, and the second ends in a no-break space it does not say.
        self.assertEqual([said.rstrip("\u00a0") for said in self.browser.js("return window.said")],
                         [AXES_ONLY, AXES_ONLY])
        self.assertEqual(self.state()["image"], "Координатная плоскость. " + AXES_ONLY)
        self.turn_to(2)
        self.assertIn("72 градуса", self.state()["image"], "the track bar brings the figure back")
        self.scale_by("2")
        wait_until(lambda: self.browser.js("return window.said.length") == 3, timeout=5, what="the scaling said")
        self.assertEqual(self.browser.js("return window.said")[-1],
                         "Фигура повёрнута на 72 градуса по часовой стрелке, масштаб 2.")


class Factors(PageTest):
    """The desktop's table of factor texts: those taken, and those that bring
    up the error box with the text in its message."""

    def test_the_factors_texts(self):
        self.open_page()
        taken = [(" 3", 3), ("$A", 10), ("0x10", 16), ("-0X1f", -31), ("2147483647", 2147483647),
                 ("-2147483647", -2147483647), ("$FFFFFFFF", -1), ("+7", 7)]
        for text, factor in taken:
            with self.subTest(text):
                self.scale_by(text)
                wait_until(lambda: f"масштаб {factor}." in self.state()["announced"], timeout=5,
                           what=f"{text!r} taken as {factor}")
        refused = ["", "3 ", "2147483648", "-2147483649", "0x", "$", "1.5", "x1g", "<b>1</b>", "Перенос"]
        for close in ("Enter", "Escape", "click"):
            for text in refused:
                with self.subTest(text=text, close=close):
                    self.scale_by(text)
                    box = wait_until(lambda: (lambda b: b and b["message"] and b)(self.state()["box"]), timeout=5,
                                     what="the error box and its message")
                    self.assertEqual(box, {"title": "transform2d",
                                           "message": f"''{text}'' is not a valid integer value."})
                    self.assertEqual(self.state()["focused"], "error-ok")
                    # The picture behind it is the axes alone.
                    self.assertEqual(self.state()["image"], "Координатная плоскость. " + AXES_ONLY)
                    if close == "click":
                        ok = self.browser.js("const r = document.getElementById('error-ok')"
                                             ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];")
                        self.click(int(ok[0]), int(ok[1]))
                    else:
                        self.keys(close)
                    wait_until(lambda: self.state()["box"] is None and self.state()["focused"] == "Button1",
                               timeout=5, what="the box closed and the focus back on the button")
        # The figure kept its last scale: the track bar shows it again.
        self.turn_to(1)
        self.assertIn("масштаб 7", self.state()["image"])


class Accessibility(PageTest):
    """What screen readers are given: the accessibility tree's names, roles
    and values, and axe-core's rules with the box closed and open."""

    def tree(self):
        nodes = self.browser.cdp("Accessibility.getFullAXTree")["nodes"]
        found = []
        for node in nodes:
            if node.get("ignored"):
                continue
            value = lambda key: (node.get(key) or {}).get("value")
            found.append((value("role"), value("name"), value("value"), value("description")))
        return found

    def test_names_roles_and_values(self):
        self.open_page()
        tree = self.tree()
        roles = {(role, name) for role, name, _, _ in tree}
        for wanted in [("main", "Form1"), ("slider", ANGLE), ("button", SCALE), ("button", CLEAR),
                       ("textbox", FACTOR), ("textbox", "Перенос по Х"), ("textbox", "Перенос по У")]:
            self.assertIn(wanted, roles)
        slider = next(node for node in tree if node[0] == "slider")
        self.assertEqual(str(slider[2]), "0")
        image = next(node for node in tree if node[0] == "image")
        self.assertEqual(image[1], "Координатная плоскость. Фигура повёрнута на 0 градусов по часовой стрелке, "
                                   "масштаб 1.")
        self.assertIn("Вершины: (2; -2,8), (4,8; -2,8), (5,2; -1,2), (2,4; -1,2), (2; -2,8).", image[3])
        self.keys("ArrowRight")
        wait_until(lambda: str(next(n for n in self.tree() if n[0] == "slider")[2]) == "5", timeout=5,
                   what="the slider's value after Right")

    def axe(self):
        with open(AXE, encoding="utf-8") as file:
            self.browser.js(file.read())
        result = self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then(r => done(r.violations.map(v => v.id + ': ' + "
            "v.nodes.map(n => n.target.join(' ')).join(', '))));")
        return result

    def test_axe_finds_no_violation(self):
        self.open_page()
        self.assertEqual(self.axe(), [], "with the window as it starts")
        self.scale_by("x")
        wait_until(lambda: (lambda b: b and b["message"])(self.state()["box"]), timeout=5, what="the error box")
        self.assertEqual(self.axe(), [], "with the error box open")


class Loading(PageTest):
    """While the page is still coming over a slow link (its window has come,
    the module and the font after it not yet): the controls are there from
    the first paint, and what is done to them is done once the page has
    come, in order and one at a time, an error box holding up what comes
    after it; nothing moves when the picture arrives. A browser that reads
    no hexadecimal text by itself reads the files the page carries by the
    page's own code; one without WebAssembly is told so."""

    waits = False

    def test_actions_before_the_page_has_come_are_done_after_in_order(self):
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.shifts = 0;
            new PerformanceObserver(list => list.getEntries().forEach(e => {
                if (!e.hadRecentInput) window.shifts += e.value; }))
                .observe({type: 'layout-shift', buffered: true});"""})
        # Before the page's script, and after it before the form's module.
        for where in ("<!-- The page's script", '<script type="application/wasm"'):
            with self.subTest(f"the page up to {where}"):
                self.actions_done_after(where)

    def actions_done_after(self, where):
        slow = Server(SITE, "--pause", f"index.html={where}:4")
        self.addCleanup(slow.close)
        self.browser.driver.get(slow.url)
        wait_until(lambda: self.browser.js("return !!document.getElementById('Edit1')"), timeout=10,
                   what="the window's controls")
        # Two pages up; a factor that is no number, applied; the end; 2, applied.
        self.browser.js("document.getElementById('TrackBar1').focus();")
        self.keys("PageUp", "PageUp")
        self.set_factor("x")
        self.click(*centre(SCALE_BUTTON))
        self.browser.js("document.getElementById('TrackBar1').focus();")
        self.keys("End")
        self.set_factor("2")
        self.click(*centre(SCALE_BUTTON))
        self.assertEqual(self.state()["state"], "loading", "the page came before the actions were done")
        # The refused factor's box, with the end and the second factor behind it.
        box = wait_until(lambda: (lambda b: b and b["message"] and b)(self.state()["box"]), timeout=15,
                         what="the error box for x")
        self.assertEqual(box["message"], "''x'' is not a valid integer value.")
        state = self.state()
        self.assertEqual(state["label1"], "4", "what came after the refused factor was done under its box")
        self.assertEqual(state["image"], "Координатная плоскость. " + AXES_ONLY)
        self.assertEqual(state["announced"], "", "an outcome was announced under the box")
        self.keys("Escape")
        wait_until(lambda: "масштаб 2" in self.state()["image"], timeout=5, what="the end and the second factor")
        state = self.state()
        self.assertEqual((state["position"], state["label1"]), ("10", "10"))
        self.assertIn("360 градусов", state["image"])
        self.assertEqual(state["announced"], "Фигура повёрнута на 360 градусов по часовой стрелке, масштаб 2.")
        compare(self, picture_from(self.canvas()), expected("desktop", 1, 10, "2"), label_boxes(1), "after the wait")
        self.assertEqual(self.browser.js("return window.shifts"), 0)
        slow.close()

    def test_the_files_in_the_page_where_the_browser_reads_no_hexadecimal(self):
        # Browsers before Uint8Array.fromHex read the module and the font the
        # page carries by the page's own code.
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete Uint8Array.fromHex;"})
        self.open_page()
        compare(self, picture_from(self.canvas()), expected("desktop", 1, 0, "1"), label_boxes(1),
                "the start picture")
        self.assertTrue(self.browser.js("""return [...document.fonts].some(
            face => face.family.includes('Transform2D labels') && face.status === 'loaded')"""),
                        "the labels' font read from the page")

    def test_without_webassembly(self):
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        self.browser.driver.get(self.server.url)
        wait_until(lambda: self.state()["state"] == "failed", timeout=10, what="the page giving up")
        said = self.browser.js("return document.getElementById('status').textContent")
        self.assertIn("does not run WebAssembly", said)
        self.assertTrue(self.browser.js("return document.getElementById('Button1').getBoundingClientRect().width > 0"))


class Failures(PageTest):
    """What goes wrong, said in the status line by its cause: the module
    of the page of separate files that does not come, that comes cut short,
    that comes whole and does not compile; and an action that fails, which
    leaves the next ones to run."""

    def status(self):
        return self.browser.js("return document.getElementById('status').textContent")

    def test_the_module_that_does_not_come(self):
        site = copy_of_site(self, SITE)
        with open(os.path.join(site, "transform2d.wasm"), "rb") as file:
            module = file.read()
        for what, prepare, server_options, said in [
                ("missing", lambda: os.remove(os.path.join(site, "transform2d.wasm")), (),
                 'transform2d.wasm could not be downloaded: the server answered "404'),
                ("cut short", lambda: None, ("--cut", "transform2d.wasm"),
                 "transform2d.wasm could not be downloaded: the connection was cut"),
                ("not a module", lambda: self.write(site, "transform2d.wasm", module[:8] + bytes(len(module) - 8)),
                 (), "transform2d.wasm came whole but could not be compiled")]:
            with self.subTest(what):
                for stale in glob.glob(os.path.join(site, "transform2d.wasm.*")):
                    os.remove(stale)
                self.write(site, "transform2d.wasm", module)
                prepare()
                server = Server(site, *server_options)
                self.addCleanup(server.close)
                self.browser.driver.get(server.url + "files.html")
                wait_until(lambda: self.state()["state"] == "failed", timeout=15, what="the page giving up")
                self.assertIn(said, self.status())
                if what != "not a module":
                    self.assertIn("Reloading the page tries again", self.status())

    @staticmethod
    def write(site, name, content):
        with open(os.path.join(site, name), "wb") as file:
            file.write(content)

    def test_an_action_that_fails_leaves_the_next_ones_to_run(self):
        self.open_page()
        # The canvas refuses the next picture once, as a browser short of
        # memory may: the track bar's move fails, and is said.
        self.browser.js("""
            const put = CanvasRenderingContext2D.prototype.putImageData;
            window.refuse = 1;
            CanvasRenderingContext2D.prototype.putImageData = function (...args) {
                if (window.refuse && window.refuse--) throw new Error('out of memory');
                return put.apply(this, args);
            };""")
        self.keys("PageUp")
        wait_until(lambda: "could not finish an action: out of memory" in self.status(), timeout=5,
                   what="the failure said")
        self.keys("PageUp")
        wait_until(lambda: self.state()["label1"] == "4", timeout=5, what="the next move done")
        compare(self, picture_from(self.canvas()), expected("desktop", 1, 4, "1"), label_boxes(1),
                "after the failed move and the next")
        # The picture drawn again for a denser screen fails too; the next
        # move is done, at the new density.
        self.browser.js("window.refuse = 1; document.getElementById('status').textContent = '';")
        self.browser.cdp("Emulation.setDeviceMetricsOverride",
                         {"width": self.size[0], "height": self.size[1], "deviceScaleFactor": 2, "mobile": False})
        wait_until(lambda: "could not finish an action: out of memory" in self.status(), timeout=5,
                   what="the failed redraw said")
        self.keys("PageUp")
        wait_until(lambda: self.state()["label1"] == "6", timeout=5, what="the move after the failed redraw")
        compare(self, picture_from(self.canvas()), expected("desktop", 2, 6, "1"), label_boxes(2),
                "after the failed redraw and the next move")


if __name__ == "__main__":
    unittest.main()
