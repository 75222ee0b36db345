#!/usr/bin/python3
"""What a screen reader receives from the page, read over AT-SPI as Orca
reads it, in a real browser window driven by real keys (xdotool):

- as the page opens, the focus comes to the track bar, named "Угол вращения",
  a slider at 0; in Chromium, after the page has loaded: Orca takes a focus
  Chromium sends before the page's load as the page's own, and says nothing
  of it;
- as the error box closes, the focus comes back to Масштабирование; in
  Chromium, while the box is still there: once the box is gone from the
  tree, Orca takes the next focus silently;
- and nothing said before the box reaches the reader again as new text, only
  the new outcome.

    atspi_page.py SITE chromium|firefox

Run in an X session with a session bus and the accessibility bus
(atspi_page.sh). Prints one line per check and a closing count; the status is
non-zero on a failure."""

import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from atspi_events import eventually, pump  # noqa: E402

SITE, BROWSER = sys.argv[1], sys.argv[2]
ANGLE = "Угол вращения"
SCALE = "Масштабирование"
SCALED_BY_2 = "Фигура повёрнута на 0 градусов по часовой стрелке, масштаб 2."
AXES_ONLY = "Нарисованы только оси, фигуры нет."

events = []
passed = failed = 0


def check(what, condition, detail=""):
    global passed, failed
    if condition:
        passed += 1
        print("ok:", what)
    else:
        failed += 1
        print("FAILED:", what, detail, file=sys.stderr)


def on_event(event):
    try:
        role = event.source.get_role_name()
    except GLib.Error:
        role = None
    child = event.any_data if isinstance(event.any_data, Atspi.Accessible) else None
    # What reaches the reader as new text: the text inserted (Chromium), or
    # the text of a child added (Firefox adds the paragraph).
    if isinstance(event.any_data, str):
        text = event.any_data.strip()
    elif child is not None and event.type.startswith("object:children-changed:add"):
        text = _text(child)
    else:
        text = None
    # The paragraph said: the source of its text, or the child added.
    paragraph = child if child is not None else event.source
    events.append({"type": event.type, "detail": event.detail1, "source": event.source, "role": role,
                   "text": text, "paragraph": paragraph, "child_role": _role(child)})


def _role(accessible):
    try:
        return accessible.get_role_name() if accessible is not None else None
    except GLib.Error:
        return None


def _text(accessible):
    try:
        return Atspi.Text.get_text(accessible, 0, -1).strip()
    except (GLib.Error, TypeError):
        return None


def said_texts(start):
    """The outcomes that reached the reader as new text since the event at
    start, each paragraph once (Chromium sends both its text and its
    addition)."""
    said, seen = [], set()
    for event in events[start:]:
        if event["text"] in (SCALED_BY_2, AXES_ONLY) and hash(event["paragraph"]) not in seen:
            seen.add(hash(event["paragraph"]))
            said.append(event["text"])
    return said


def index_of(condition, start=0):
    return next((i for i in range(start, len(events)) if condition(events[i])), None)


def focus_on(role, name):
    def matches(event):
        if event["type"] != "object:state-changed:focused" or not event["detail"] or event["role"] != role:
            return False
        try:
            return event["source"].get_name() == name
        except GLib.Error:
            return False
    return matches


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)
    pump(1.2)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)
    pump(0.5)


def start_browser(url):
    profile = tempfile.mkdtemp()
    if BROWSER == "firefox":
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
            prefs.write('user_pref("browser.startup.homepage_override.mstone", "ignore");\n'
                        'user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);\n'
                        'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);\n'
                        'user_pref("browser.aboutwelcome.enabled", false);\n'
                        'user_pref("browser.shell.checkDefaultBrowser", false);\n')
        command = ["/usr/bin/firefox-esr", "--no-remote", "--profile", profile, "--width", "780", "--height", "760",
                   url]
    else:
        command = ["/usr/bin/chromium", "--no-sandbox", "--test-type", "--force-renderer-accessibility",
                   f"--app={url}", f"--user-data-dir={profile}", "--no-first-run", "--disable-sync",
                   "--disable-extensions", "--disable-background-networking", "--disable-component-update",
                   "--disable-default-apps", "--window-size=780,760"]
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, GNOME_ACCESSIBILITY="1"))


def main():
    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:state-changed:focused", "document:load-complete", "object:children-changed",
                 "object:text-changed:insert"):
        listener.register(kind)
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "..", "web", "site_server.py"), SITE, "0"],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    browser = start_browser(url)
    try:
        # As the page opens.
        loaded = eventually(lambda: index_of(lambda e: e["type"] == "document:load-complete" and
                                             e["role"] == "document web" and _name(e["source"]) == "Transform2D"),
                            20)
        check("the page loads", loaded is not None)
        pump(3)
        focus = index_of(focus_on("slider", ANGLE), loaded + 1 if BROWSER == "chromium" else 0)
        check(f"the focus comes to the track bar{' after the page has loaded' if BROWSER == 'chromium' else ''}",
              focus is not None, [(e['type'], e['role'], _name(e['source'])) for e in events if 'focused' in e['type']])
        if focus is not None:
            slider = events[focus]["source"]
            check("the track bar is a slider named by its caption, at 0",
                  slider.get_role_name() == "slider" and slider.get_name() == ANGLE and
                  Atspi.Value.get_current_value(slider) == 0)

        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Transform2D"],
                                capture_output=True, text=True).stdout.split()
        if window:
            subprocess.run(["xdotool", "windowactivate", "--sync", window[-1]], check=False)
            pump(1)
        # Scaled by 2, said; then a factor that is no number, its box, and Enter.
        keys("Tab", "Tab", "Tab", "ctrl+a")
        type_text("2")
        keys("shift+Tab", "shift+Tab", "space")
        check("the scaling's outcome is said", eventually(lambda: SCALED_BY_2 in said_texts(0), 5))
        keys("Tab", "Tab", "ctrl+a")
        type_text("x")
        keys("shift+Tab", "shift+Tab", "space")
        pump(1)
        closing = len(events)
        keys("Return")
        pump(1.5)
        back = index_of(focus_on("push button", SCALE), closing)
        check("the focus comes back to Масштабирование as the box closes", back is not None)
        if BROWSER == "chromium" and back is not None:
            gone = index_of(lambda e: e["type"].startswith("object:children-changed:remove") and
                            e["child_role"] == "dialog", closing)
            gone = gone if gone is not None else index_of(
                lambda e: e["type"].startswith("object:children-changed:remove"), closing)
            check("the focus comes back while the box is still there", gone is None or back < gone,
                  f"focus at {back}, the box gone at {gone}")
        said = said_texts(closing)
        check("only the new outcome reaches the reader as the box closes", said == [AXES_ONLY], said)
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.terminate()
        server.wait()
    print(f"atspi {BROWSER}: {passed} passed, {failed} failed")
    return 1 if failed else 0


def _name(accessible):
    try:
        return accessible.get_name()
    except GLib.Error:
        return None


if __name__ == "__main__":
    sys.exit(main())
