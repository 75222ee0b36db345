#!/usr/bin/python3
"""Starts the program under AT-SPI and reads what a screen reader reads: the
window's role and caption, the picture's name and description and their
change events as the track bar moves, the notice after the translation button,
and the error box as an alert with its message. Keys go in through xdotool.
Prints one line per check and a closing count; exits non-zero on a failure."""

import os
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi_events import eventually, pump  # noqa: E402

program = sys.argv[1]
passed = failed = 0
events = []


def check(what, condition):
    global passed, failed
    if condition:
        passed += 1
    else:
        failed += 1
        print("FAILED:", what, file=sys.stderr)


def descendants(node, depth=0):
    yield node
    if depth > 8:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from descendants(child, depth + 1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "dev.transform2d.Transform2D":
            return app
    return None


def find(role, name_part=""):
    app = application()
    if app is None:
        return None
    for node in descendants(app):
        try:
            if node.get_role_name() == role and name_part in (node.get_name() or ""):
                return node
        except GLib.Error:
            continue
    return None


def on_event(event):
    try:
        events.append((event.type, event.source.get_role_name(), event.source.get_name(), event.detail1))
    except GLib.Error:
        pass


def sent(kind, role):
    return [e for e in events if e[0].startswith(kind) and e[1] == role]


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)
    pump(0.8)


listener = Atspi.EventListener.new(on_event)
for kind in ("object:property-change:accessible-description", "object:property-change:accessible-name",
             "object:state-changed:showing"):
    listener.register(kind)

process = subprocess.Popen([program])
try:
    frame = eventually(lambda: find("frame", "Form1"))
    check("the window is a frame named by its caption", frame is not None)
    if frame is None:
        sys.exit(1)
    window = subprocess.run(["xdotool", "search", "--name", "^Form1$"], capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)

    picture = find("image", "Координатная плоскость")
    check("the picture is a graphic with a name", picture is not None)
    description = picture.get_description() if picture else ""
    check("the picture's description gives the figure's vertices",
          "Вершины: (2; -2,8), (4,8; -2,8)" in description)

    events.clear()
    keys("Right")
    check("a turn changes the picture's description",
          eventually(lambda: "повёрнута на 180 градусов" in (picture.get_description() if picture else ""), 5))
    check("a turn is signalled as a description change",
          eventually(lambda: sent("object:property-change:accessible-description", "image"), 5))
    check("a turn is signalled as a name change",
          eventually(lambda: sent("object:property-change:accessible-name", "image"), 5))

    events.clear()
    keys("Tab", "Tab", "space")

    def translation_notice():
        notices = [e for e in sent("object:state-changed:showing", "notification") if e[3] == 1]
        return any(e[2] == "Нарисованы только оси, фигуры нет." for e in notices)

    check("the translation button's outcome shows as a notification", eventually(translation_notice, 5))

    keys("Tab", "ctrl+a")
    subprocess.run(["xdotool", "type", "3 "], check=True)
    keys("shift+Tab", "shift+Tab", "space")
    alert = eventually(lambda: find("alert", "transform2d"))
    check("a rejected factor opens an alert titled with the application title", alert is not None)
    message = None
    if alert is not None:
        message = next((n for n in descendants(alert) if n.get_role_name() == "label"), None)
    check("the alert holds the message as a label",
          message is not None and message.get_name() == "''3 '' is not a valid integer value.")
    keys("Return")
    check("OK closes the alert", eventually(lambda: find("alert", "transform2d") is None, 5) is True)
finally:
    process.terminate()
    process.wait(5)

print(f"atspi: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
