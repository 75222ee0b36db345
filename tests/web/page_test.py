"""The page in a real browser: its pictures against the Linux program's, the
window under keyboard, mouse and touch, what a screen reader is given, and
how long the page takes to load and how much it transfers.

Environment: SITE (the built site folder) and PICTURES (the Linux program's
pictures, from linux_pictures.sh)."""

import os
import shutil
import tempfile
import time
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from browser import (CLEAR_BUTTON, IMAGE, SCALE_BUTTON, TRACK_BAR, WINDOW,
                     Browser, Server, centre, differing_pixels, wait_until)

SITE = os.environ["SITE"]
PICTURES = os.environ.get("PICTURES", "")
# axe-core, from npm (scripts/web installs it beside the Firefox driver).
AXE = os.path.join(os.environ.get("NODE_MODULES", ""), "axe-core", "axe.min.js")

ANGLE = "Угол вращения"
FACTOR = "Изменение масштаба в процентах"
SCALE = "Масштабирование"
TITLE = "Transform2D"
CLEAR = "Перенос"


def device_rect(rect, scale):
    x, y, w, h = rect
    return tuple(round(v * scale) for v in (x, y, x + w, y + h))


def linux_picture(scale):
    return Image.open(os.path.join(PICTURES, f"linux-{scale:g}.png")).convert("RGB")


class PageTest(unittest.TestCase):
    scale = 1.0

    def setUp(self):
        self.server = Server(SITE)
        self.addCleanup(self.server.close)
        self.browser = Browser(self.scale)
        self.addCleanup(self.browser.close)

    def open_page(self, url=None):
        self.browser.driver.get(url or self.server.url)
        wait_until(lambda: self.browser.js(
            "const w = document.getElementById('a11y-window'); return w && w.getAttribute('aria-label')") == "Form1",
            what="the window's controls in the page")
        wait_until(lambda: self.browser.js("return document.body.dataset.state") == "running",
                   what="the window drawn in the stand-in's place")
        self.picture()

    def open_loading_page(self):
        """The page with the program's download stalled: its stand-in shown."""
        stalled = Server(SITE, "--stall", "transform2d.wasm=120")
        self.addCleanup(stalled.close)
        self.browser.driver.get(stalled.url)
        wait_until(lambda: self.browser.js("return document.getElementById('stand-in').complete"),
                   what="the stand-in picture")

    def running(self):
        return self.browser.js("return document.body.dataset.state") == "running"

    # What the page's mirror says of the window.
    def mirror(self, script, *arguments):
        return self.browser.js(script, *arguments)

    def focused_name(self):
        return self.mirror("""
            const id = document.querySelector('canvas').getAttribute('aria-activedescendant');
            const element = id && document.getElementById(id);
            return element ? element.getAttribute('aria-label') : null;""")

    def control(self, role, name):
        return self.mirror("""
            for (const e of document.querySelectorAll('#a11y-window [role="' + arguments[0] + '"]'))
                if (e.getAttribute('aria-label') === arguments[1])
                    return {value: e.getAttribute('aria-valuenow'), text: e.textContent,
                            description: e.getAttribute('aria-description')};
            return null;""", role, name)

    def image_name(self):
        return self.mirror("""
            const e = document.querySelector('#a11y-window [role="img"]');
            return e ? e.getAttribute('aria-label') : null;""")

    def announcement(self):
        return self.mirror("return document.querySelector('[aria-live]').textContent")

    def keys(self, *keys):
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def focus_window(self):
        self.mirror("document.querySelector('canvas').focus()")
        wait_until(lambda: self.focused_name() is not None, what="the window's focus")

    def tab_to(self, name, backwards=False):
        for _ in range(8):
            current = self.focused_name()
            if current == name:
                return
            chain = ActionChains(self.browser.driver)
            if backwards:
                chain.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
            else:
                chain.send_keys(Keys.TAB)
            chain.perform()
            # Each press moves the focus once; wait for it, so that a slow
            # page does not make the next press overshoot.
            wait_until(lambda: self.focused_name() != current, timeout=5, what="the focus moving on Tab")
        self.assertEqual(self.focused_name(), name, "Tab never reached it")

    def picture(self):
        return self.browser.screenshot(IMAGE)

    def changed_picture(self, before, what):
        def changed():
            now = self.picture()
            return now if differing_pixels(now, before)[0] else None

        return wait_until(changed, timeout=5, what=what)


class StartPicture(PageTest):
    """The first picture, at 100, 150 and 200 %, against the Linux program's."""

    def compare_at(self, scale):
        linux = linux_picture(scale)
        self.assertEqual(linux.size, tuple(round(v * scale) for v in WINDOW), "the Linux program's window")
        # The canvas: the least size at or above the layout's that is a whole
        # number of device pixels.
        canvas = self.browser.js("const r = document.querySelector('canvas').getBoundingClientRect();"
                                 "return [r.left, r.top, r.width, r.height];")
        self.assertEqual(canvas[:2], [0, 0])
        for side, layout in zip(canvas[2:], WINDOW):
            self.assertGreaterEqual(side, layout)
            self.assertLess(side, layout + 4)
            self.assertEqual(side * scale, round(side * scale), "a canvas stretched by a fraction")
        picture = device_rect(IMAGE, scale)

        def equal_picture():
            shot = self.browser.screenshot()
            return shot if differing_pixels(shot.crop(picture), linux.crop(picture))[0] == 0 else None

        page = wait_until(equal_picture, timeout=10, what=f"the picture at {scale:g}")
        count, box = differing_pixels(page.crop((0, 0) + linux.size), linux)
        print(f"at {scale:g}: the picture equal; the whole window: {count} pixels differ, within {box}"
              f"; the canvas {canvas[2]:g} x {canvas[3]:g} CSS pixels")
        return page

    def test_the_picture_is_the_linux_programs(self):
        self.open_page()
        self.compare_at(self.scale)


class StartPictureAt150(StartPicture):
    scale = 1.5


class StartPictureAt200(StartPicture):
    scale = 2.0


class Keyboard(PageTest):
    def test_turn_scale_clear_with_keys(self):
        self.open_page()
        self.focus_window()
        self.assertEqual(self.focused_name(), ANGLE)
        start = self.picture()

        self.keys(Keys.ARROW_RIGHT)
        turned = self.changed_picture(start, "the picture after Right")
        # The arrow keys move the track bar by 5: half a turn.
        self.assertEqual(self.control("slider", ANGLE)["value"], "5")
        self.assertIn("180 градусов", self.image_name())

        self.tab_to(FACTOR)
        self.keys("2")
        wait_until(lambda: self.control("textbox", FACTOR)["text"] == "2", what="the typed factor")
        self.tab_to(SCALE, backwards=True)
        self.keys(Keys.SPACE)
        doubled = self.changed_picture(turned, "the picture after scaling")
        self.assertIn("масштаб 2", self.image_name())
        wait_until(lambda: "масштаб 2" in self.announcement(), what="the announcement")
        self.assertGreater(ink(doubled), ink(turned))

        self.tab_to(CLEAR)
        self.keys(Keys.SPACE)
        cleared = self.changed_picture(doubled, "the picture after Перенос")
        wait_until(lambda: "только оси" in self.announcement(), what="the announcement")
        self.assertLess(ink(cleared), ink(start))

    def test_a_bad_factor_opens_the_error_box_and_ok_closes_it(self):
        self.open_page()
        self.focus_window()
        self.tab_to(FACTOR)
        self.keys("2x")
        self.tab_to(SCALE, backwards=True)
        before = self.browser.screenshot()
        self.keys(Keys.SPACE)
        box = wait_until(lambda: self.mirror("""
            const box = document.querySelector('#a11y-window [role="dialog"]');
            if (!box) return null;
            const message = document.getElementById(box.getAttribute('aria-describedby'));
            return {title: box.getAttribute('aria-label'), message: message && message.textContent};"""),
            what="the error box")
        self.assertEqual(box, {"title": "transform2d", "message": "''2x'' is not a valid integer value."})
        count, where = differing_pixels(self.browser.screenshot(), before)
        self.assertGreater(count, 1000, "the box is not drawn")
        wait_until(lambda: self.focused_name() == "OK", what="the focus on OK")

        self.keys(Keys.ENTER)
        wait_until(lambda: not self.mirror("return document.querySelector('#a11y-window [role=\"dialog\"]')"),
                   what="the box closing")
        wait_until(lambda: self.focused_name() == SCALE, what="the focus back on the button")
        # The box gone: the controls as they were, the picture the axes alone.
        controls = (0, IMAGE[1] + IMAGE[3], WINDOW[0], WINDOW[1])
        after = self.browser.screenshot()
        self.assertEqual(differing_pixels(after.crop(controls), before.crop(controls))[0], 0,
                         "the controls are not as they were")
        image = (IMAGE[0], IMAGE[1], IMAGE[0] + IMAGE[2], IMAGE[1] + IMAGE[3])
        self.assertLess(ink(after.crop(image)), ink(before.crop(image)))


def ink(picture):
    return sum(1 for p in picture.getdata() if p != (255, 255, 255))


class MouseAndTouch(PageTest):
    def pointer(self):
        return ActionBuilder(self.browser.driver)

    def click(self, x, y):
        actions = self.pointer()
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def test_click_on_the_channel_and_drag_the_thumb(self):
        self.open_page()
        start = self.picture()
        x, y, w, h = TRACK_BAR
        groove = y + 18  # the channel, above the ticks
        self.click(x + w - 10, groove)
        self.changed_picture(start, "the picture after a click on the channel")
        stepped = int(self.control("slider", ANGLE)["value"])
        self.assertGreater(stepped, 0)

        # The thumb's place for that position, then a drag to the far end.
        thumb = x + 10 + (w - 20) * stepped // 10
        actions = self.pointer()
        actions.pointer_action.move_to_location(thumb, groove).pointer_down()
        for step in range(1, 11):
            actions.pointer_action.move_to_location(thumb + (x + w + 20 - thumb) * step // 10, groove)
        actions.pointer_action.pointer_up()
        actions.perform()
        wait_until(lambda: self.control("slider", ANGLE)["value"] == "10", what="the thumb at the end")

    def tap(self, rect):
        x, y = centre(rect)
        point = [{"x": x, "y": y, "id": 1}]
        self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.05)
        self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def test_taps_on_both_buttons(self):
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.open_page()
        self.focus_window()
        self.tab_to(FACTOR)
        self.keys("2")
        start = self.picture()
        self.tap(SCALE_BUTTON)
        wait_until(lambda: "масштаб 2" in self.announcement(), what="scaling after a tap")
        scaled = self.changed_picture(start, "the picture after a tap on the scale button")
        self.assertGreater(ink(scaled), ink(start))
        self.tap(CLEAR_BUTTON)
        wait_until(lambda: "только оси" in self.announcement(), what="Перенос after a tap")
        self.assertLess(ink(self.changed_picture(scaled, "the picture after a tap on Перенос")), ink(start))

def ax_nodes(browser):
    """Chromium's accessibility tree, as screen readers get it: the nodes that
    are not ignored, each as (role, name, value, description, focused)."""
    tree = browser.cdp("Accessibility.getFullAXTree")["nodes"]
    # A focused container's active descendant is what screen readers announce
    # as focused.
    active = set()
    for node in tree:
        properties = {p["name"]: p["value"] for p in node.get("properties", [])}
        if properties.get("focused", {}).get("value") and "activedescendant" in properties:
            active.update(n["backendDOMNodeId"] for n in properties["activedescendant"]["relatedNodes"])
    by_id = {node["nodeId"]: node for node in tree}

    def text_within(node):
        own = node.get("name", {}).get("value", "") if node.get("role", {}).get("value") == "StaticText" else ""
        return own + "".join(text_within(by_id[c]) for c in node.get("childIds", []) if c in by_id)

    nodes = []
    for node in tree:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value", "")
        if role in ("generic", "none", "InlineTextBox", "LineBreak"):
            continue
        properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        # A live region is read by its content.
        name = text_within(node) if role == "status" else node.get("name", {}).get("value", "")
        nodes.append((role, name,
                      str(node.get("value", {}).get("value", "")),
                      node.get("description", {}).get("value", ""),
                      bool(properties.get("focused")) and "activedescendant" not in properties
                      or node.get("backendDOMNodeId") in active))
    return nodes


def ax_context(browser, roles):
    """Each node of the given roles in Chromium's accessibility tree, as
    (role, name), with the (role, name) of the nodes it is in, nearest first,
    leaving out the ignored ones as screen readers get them."""
    tree = browser.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in tree}
    parent = {child: node["nodeId"] for node in tree for child in node.get("childIds", [])}

    def described(node):
        return node.get("role", {}).get("value", ""), node.get("name", {}).get("value", "")

    context = []
    for node in tree:
        if node.get("ignored") or described(node)[0] not in roles:
            continue
        chain, at = [], parent.get(node["nodeId"])
        while at in by_id:
            if not by_id[at].get("ignored") and described(by_id[at])[0] not in ("generic", "none"):
                chain.append(described(by_id[at]))
            at = parent.get(at)
        context.append((described(node), chain))
    return context


class HeardInTheBrowser(PageTest):
    """What Chromium gives screen readers after each step."""

    def tree(self, step):
        nodes = ax_nodes(self.browser)
        print(f"-- {step}")
        for node in nodes:
            print("  ", node)
        return nodes

    def find(self, nodes, role, name=None):
        found = [n for n in nodes if n[0] == role and (name is None or n[1] == name)]
        self.assertTrue(found, f"no {role} {name or ''} in {nodes}")
        return found[0]

    def test_every_step_reaches_the_accessibility_tree(self):
        self.open_page()
        self.focus_window()
        nodes = self.tree("start")
        self.find(nodes, "application")
        self.find(nodes, "group", "Form1")
        self.assertEqual(self.find(nodes, "slider", ANGLE)[2], "0")
        self.assertTrue(self.find(nodes, "slider", ANGLE)[4], "the slider is not focused")
        for name in (FACTOR, "Перенос по Х", "Перенос по У"):
            self.assertEqual(self.find(nodes, "textbox", name)[2], "0")
        for name in (SCALE, CLEAR):
            self.find(nodes, "button", name)
        image = self.find(nodes, "image")
        self.assertIn("повёрнута на 0 градусов", image[1])
        self.assertIn("Вершины:", image[3])

        self.keys(Keys.ARROW_RIGHT)
        wait_until(lambda: self.find(self.tree("Right"), "slider", ANGLE)[2] == "5", what="the slider's value")
        self.assertIn("180 градусов", self.find(self.tree("Right"), "image")[1])

        self.tab_to(FACTOR)
        nodes = self.tree("Tab to the factor field")
        self.assertTrue(self.find(nodes, "textbox", FACTOR)[4], "the field is not focused")
        self.keys("3")
        self.tab_to(SCALE, backwards=True)
        self.keys(Keys.SPACE)
        wait_until(lambda: any(n[0] == "status" and "масштаб 3" in n[1] for n in self.tree("scale button")),
                   what="the outcome in the live region")

        self.tab_to(FACTOR)
        self.keys("x")
        self.tab_to(SCALE, backwards=True)
        self.keys(Keys.SPACE)
        nodes = wait_until(lambda: (lambda n: n if any(x[0] == "dialog" for x in n) else None)(
            self.tree("bad factor")), what="the box")
        box = self.find(nodes, "dialog", "transform2d")
        self.assertEqual(box[3], "''x'' is not a valid integer value.")
        wait_until(lambda: self.find(self.tree("bad factor"), "button", "OK")[4], what="the focus on OK")

        self.keys(Keys.ENTER)
        wait_until(lambda: not any(x[0] == "dialog" for x in self.tree("OK")), what="the box closing")
        # The window takes the keyboard back once the box has gone.
        wait_until(lambda: self.find(self.tree("OK"), "button", SCALE)[4], timeout=5,
                   what="the focus back on the button")

    def test_a_context_menu_leaves_the_window_as_it_was(self):
        # The field's context menu is a window of Qt's too, but not one a
        # screen reader is to take for the program's.
        self.open_page()
        self.focus_window()
        self.tab_to(FACTOR)
        before = self.browser.screenshot()
        field = (8, 589, 121, 21)
        actions = ActionBuilder(self.browser.driver)
        actions.pointer_action.move_to_location(*centre(field)).context_click()
        actions.perform()
        wait_until(lambda: differing_pixels(self.browser.screenshot(), before)[0] > 500, timeout=5,
                   what="the context menu")
        # The mirror catches up with the menu's events within a few frames.
        time.sleep(0.5)
        self.assertEqual(self.mirror("return document.getElementById('a11y-window').getAttribute('aria-label')"),
                         "Form1")
        self.assertEqual(self.control("textbox", FACTOR)["text"], "0")
        self.assertIsNotNone(self.control("slider", ANGLE))
        self.keys(Keys.ESCAPE)
        wait_until(lambda: differing_pixels(self.browser.screenshot(), before)[0] == 0, timeout=5,
                   what="the menu closing")
        self.assertEqual(self.focused_name(), FACTOR)

    def test_the_same_outcome_twice_is_announced_twice(self):
        # A live region is read when an element is added to it: the same text
        # put in place of itself is no change to a screen reader.
        self.open_page()
        self.focus_window()
        self.mirror("""
            window.announced = [];
            new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(
                n => n.nodeType === Node.ELEMENT_NODE && window.announced.push(n.textContent)))).observe(
                document.querySelector('[aria-live]'), {childList: true});""")
        self.tab_to(SCALE)
        for press in (1, 2):
            self.keys(Keys.SPACE)
            wait_until(lambda: len(self.mirror("return window.announced")) >= press, timeout=5,
                       what=f"announcement {press}")
        first, second = self.mirror("return window.announced")
        self.assertTrue(first)
        self.assertEqual(second.strip(), first.strip())
        # A screen reader passes over a text that repeats the one before it
        # exactly; the repeat carries a no-break space, which is not read.
        self.assertNotEqual(second, first, "a screen reader would skip the repeat")

    def test_only_what_changed_changes_in_the_page(self):
        # Each change to the mirror is an event to screen readers: a control
        # taken out and put back is a new object to them, whose value changes
        # they no longer speak, and a box put back is read again. A key or
        # a focus move changes what it changed, and nothing else.
        self.open_page()
        self.focus_window()
        self.mirror("""
            window.changes = [];
            new MutationObserver(records => records.forEach(r => {
                if (r.type === 'attributes') {
                    const now = r.target.getAttribute(r.attributeName);
                    window.changes.push([r.target.getAttribute('aria-label') || r.target.id, r.attributeName,
                                         now === r.oldValue ? 'same' : 'changed']);
                } else {
                    for (const n of [...r.addedNodes, ...r.removedNodes])
                        if (n.nodeType === Node.ELEMENT_NODE)
                            window.changes.push([(n.querySelector('[role=dialog]') || n).getAttribute('aria-label')
                                                 || n.id, 'moved', n.isConnected]);
                }
            })).observe(document.getElementById('a11y-window'),
                        {subtree: true, childList: true, attributes: true, attributeOldValue: true});""")

        def changes():
            return [tuple(c) for c in self.mirror("const c = window.changes; window.changes = []; return c")]

        self.keys(Keys.ARROW_RIGHT)
        wait_until(lambda: self.control("slider", ANGLE)["value"] == "5", what="the slider's value")
        time.sleep(0.3)
        seen = changes()
        self.assertIn((ANGLE, "aria-valuenow", "changed"), seen)
        self.assertEqual([c for c in seen if c[1] == "moved" or c[2] == "same"], [])

        self.tab_to(FACTOR)
        time.sleep(0.3)
        self.assertEqual([c for c in changes() if c[1] == "moved" or c[2] == "same"], [])

        self.keys("x")
        self.tab_to(SCALE, backwards=True)
        changes()
        self.keys(Keys.SPACE)
        wait_until(lambda: self.focused_name() == "OK", what="the focus on OK")
        time.sleep(0.3)
        seen = changes()
        added = [c for c in seen if c[1] == "moved" and c[2]]
        self.assertEqual([c[0] for c in added].count("transform2d"), 1, f"the box put in more than once: {seen}")
        self.assertEqual([c for c in seen if c[2] == "same"], [])
        # Moving the focus within the box leaves it be.
        self.keys(Keys.TAB)
        wait_until(lambda: self.focused_name() != "OK", what="the focus moving in the box")
        time.sleep(0.3)
        self.assertEqual([c for c in changes() if c[1] == "moved" or c[2] == "same"], [])
        self.keys(Keys.ESCAPE)
        wait_until(lambda: self.focused_name() == SCALE, what="the focus back on the button")


    def test_the_window_is_an_application_and_its_controls_are_in_it(self):
        # A screen reader leaves every key to an application and reads the
        # page otherwise: in browse mode the arrows move its reading cursor
        # instead of the track bar, and it leaves focus mode for a button. It
        # decides by what a control is in, so every control, the box's too,
        # must be in the application, and within it in the window's group,
        # which names the window when the focus first enters it.
        self.open_page()
        self.focus_window()
        roles = ("slider", "button", "textbox", "image", "dialog")
        page = [("main", ""), ("RootWebArea", TITLE)]
        program = ("application", "")
        window = ("group", "Form1")
        self.assertEqual([node for node, _ in ax_context(self.browser, ("RootWebArea",))], [("RootWebArea", TITLE)])
        # The program is one application in the page's main part, and the
        # canvas, which holds the keyboard, is one within it.
        applications = [chain for _, chain in ax_context(self.browser, ("application",))]
        self.assertEqual(sorted(applications), sorted([page, [program] + page]))
        controls = dict(ax_context(self.browser, roles))
        self.assertEqual(len(controls), 7, controls)
        for control, chain in controls.items():
            self.assertEqual(chain[-4:], [window, program] + page, control)

        self.tab_to(FACTOR)
        self.keys("x")
        self.tab_to(SCALE, backwards=True)
        self.keys(Keys.SPACE)
        wait_until(lambda: self.focused_name() == "OK", what="the focus on OK")
        box = dict(ax_context(self.browser, ("dialog", "button")))
        self.assertEqual(box[("button", "OK")][0], ("dialog", "transform2d"))
        for control, chain in box.items():
            self.assertEqual(chain[-4:], [window, program] + page, control)
        self.keys(Keys.ENTER)
        wait_until(lambda: self.focused_name() == SCALE, what="the focus back on the button")

    def test_the_canvas_never_has_the_focus_alone(self):
        # A screen reader reads a focused canvas without an active
        # descendant as a bare "canvas". What it is told is the state at the
        # end of each task, so that is where the page is looked at: from the
        # first script on, through the start, a box and back.
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.bareFocus = [];
            document.addEventListener('focusin', () => setTimeout(() => {
                const focused = document.activeElement;
                if (focused && focused.id === 'screen' && !focused.getAttribute('aria-activedescendant'))
                    window.bareFocus.push(performance.now());
            }), true);"""})
        self.open_page()
        wait_until(lambda: self.focused_name() == ANGLE, what="the track bar focused at the start")
        self.tab_to(FACTOR)
        self.keys("x")
        self.tab_to(SCALE, backwards=True)
        self.keys(Keys.SPACE)
        wait_until(lambda: self.focused_name() == "OK", what="the focus on OK")
        self.keys(Keys.ENTER)
        wait_until(lambda: self.focused_name() == SCALE, what="the focus back on the button")
        time.sleep(0.3)
        self.assertEqual(self.mirror("return window.bareFocus"), [])

    def test_the_box_comes_and_goes_with_the_focus(self):
        # The box joins the page whole, with its message tied to it and the
        # focus already on its button, so that a screen reader reads it once,
        # as the focus enters it; as it goes, the focus goes straight back to
        # the window's control: a focus left for a moment on the canvas alone
        # is read out as a bare "canvas".
        self.open_page()
        self.focus_window()
        self.tab_to(FACTOR)
        self.keys("x")
        self.tab_to(SCALE, backwards=True)
        self.mirror("""
            window.arrivals = [];
            window.focusedIds = [];
            const canvas = document.querySelector('canvas');
            new MutationObserver(records => {
                for (const r of records) {
                    for (const n of r.addedNodes) {
                        if (n.nodeType !== Node.ELEMENT_NODE)
                            continue;
                        const box = n.closest('[role=dialog]');
                        if (!box)
                            continue;
                        if (box !== n) {
                            window.arrivals.push('a part after the box');
                            continue;
                        }
                        const focused = document.getElementById(canvas.getAttribute('aria-activedescendant'));
                        window.arrivals.push({focusInside: !!focused && n.contains(focused),
                                              message: !!document.getElementById(n.getAttribute('aria-describedby'))});
                    }
                }
            }).observe(document.getElementById('a11y-window'), {subtree: true, childList: true});
            new MutationObserver(records => records.forEach(
                () => window.focusedIds.push(canvas.getAttribute('aria-activedescendant')))).observe(
                canvas, {attributes: true, attributeFilter: ['aria-activedescendant']});""")
        self.keys(Keys.SPACE)
        wait_until(lambda: self.focused_name() == "OK", what="the focus on OK")
        time.sleep(0.3)
        self.assertEqual(self.mirror("return window.arrivals"),
                         [{"focusInside": True, "message": True}])
        self.mirror("window.focusedIds = []")
        self.keys(Keys.ENTER)
        wait_until(lambda: self.focused_name() == SCALE, what="the focus back on the button")
        time.sleep(0.3)
        ids = self.mirror("return window.focusedIds")
        self.assertTrue(ids, "the focus never moved")
        self.assertNotIn(None, ids, f"the canvas alone had the focus: {ids}")


class AccessibilityRules(PageTest):
    """The page's markup against axe-core's rules (WCAG 2.2 A and AA and ARIA's
    own), while the program loads and once it runs with its error box open.
    All but one: a page's level-one heading, a best practice, which the page
    leaves out because with one Orca starts Firefox's page in browse mode,
    where the arrows no longer reach the track bar."""

    def violations(self):
        with open(AXE, encoding="utf-8") as script:
            self.browser.js(script.read())
        return self.browser.js("""
            return axe.run(document, {rules: {'page-has-heading-one': {enabled: false}}}).then(r => r.violations.map(
                v => [v.id, v.help, v.nodes.map(n => n.target.join(' '))]));""")

    def test_no_rule_is_broken(self):
        self.open_loading_page()
        self.assertEqual(self.violations(), [], "while the program loads")

        self.open_page()
        self.assertEqual(self.violations(), [], "with the program running")
        self.focus_window()
        self.tab_to(FACTOR)
        self.keys("x", Keys.SHIFT + Keys.TAB)
        self.tab_to(SCALE, backwards=True)
        self.keys(Keys.SPACE)
        wait_until(lambda: self.mirror("return !!document.querySelector('#a11y-window [role=\"dialog\"]')"),
                   what="the error box")
        self.assertEqual(self.violations(), [], "with the error box open")


class Loading(PageTest):
    """From navigation to the first complete picture, and the bytes it took."""

    def test_load_time_and_size(self):
        linux = linux_picture(1).crop(device_rect(IMAGE, 1))
        started = time.monotonic()
        self.browser.driver.get(self.server.url)
        wait_until(lambda: self.running() and differing_pixels(self.picture(), linux)[0] == 0, timeout=30,
                   interval=0.01, what="the program's first complete picture")
        seconds = time.monotonic() - started
        transferred = self.browser.js("""
            const entries = performance.getEntriesByType('navigation')
                .concat(performance.getEntriesByType('resource'));
            return entries.map(e => [e.name.split('/').pop() || 'index', e.transferSize, e.decodedBodySize]);""")
        total = sum(size for _, size, _ in transferred)
        for name, size, decoded in transferred:
            print(f"  {name}: {size} bytes transferred, {decoded} decoded")
        print(f"first complete picture after {seconds:.2f} s; {total} bytes transferred")
        self.assertLess(total, 5_000_000)
        self.assertLess(seconds, 10, "far slower than the goal of 2 s")

    def test_a_download_that_fails_says_why(self):
        missing = tempfile.TemporaryDirectory()
        self.addCleanup(missing.cleanup)
        shutil.copytree(SITE, missing.name, dirs_exist_ok=True,
                        ignore=shutil.ignore_patterns("transform2d.wasm*"))
        cases = [
            # (what, the site, the server's options, what the page says, or None if it starts)
            ("sent as application/octet-stream", SITE, ("--type", ".wasm=application/octet-stream"), None),
            ("cut short", SITE, ("--cut", "transform2d.wasm"), "broke off before its end"),
            ("missing", missing.name, (), '"404 Not Found" for transform2d.wasm'),
        ]
        linux = linux_picture(1).crop(device_rect(IMAGE, 1))
        for what, site, options, says in cases:
            with self.subTest(what):
                server = Server(site, *options)
                self.addCleanup(server.close)
                self.browser.driver.get(server.url)
                if says is None:
                    wait_until(lambda: self.running() and differing_pixels(self.picture(), linux)[0] == 0,
                               timeout=30, what="the program's first complete picture")
                    continue
                status = wait_until(lambda: self.browser.js("""
                    return document.body.dataset.state === 'failed' &&
                        document.getElementById('status').textContent;"""), what="the page's word on the failure")
                self.assertIn(says, status)
                self.assertTrue(status.startswith("Transform2D could not start: "), status)
                self.assertTrue(self.browser.js("return !document.getElementById('retry').hidden"),
                                "no way offered to try again")

    def test_without_webassembly_the_page_says_so(self):
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        self.browser.driver.get(self.server.url)
        wait_until(lambda: self.browser.js("return document.body.dataset.state") == "failed",
                   what="the page giving up")
        status = self.browser.js("return document.getElementById('status').textContent")
        self.assertIn("WebAssembly", status)
        self.assertEqual(self.browser.js("return getComputedStyle(document.querySelector('canvas')).visibility"),
                         "hidden")
        self.assertTrue(self.browser.js("return document.getElementById('retry').hidden"),
                        "a second try offered where it cannot help")


if __name__ == "__main__":
    unittest.main()
