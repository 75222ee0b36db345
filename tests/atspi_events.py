"""Waiting on the accessibility bus, for the scripts that read what a screen
reader reads (tests/x11/atspi_probe.py, tests/web/atspi_page.py): AT-SPI's
events arrive only while GLib's main context runs."""

import time

from gi.repository import GLib


def pump(seconds):
    """Lets events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def eventually(find, seconds=10.0):
    """What find() returns once it is something, letting events arrive
    meanwhile; None if it is nothing for the given seconds."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        pump(0.1)
    return None
