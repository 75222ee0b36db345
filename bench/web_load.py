#!/usr/bin/env python3
"""How long the page takes to show its first complete picture, and how many
bytes it transfers, against the same for the page of a window with one label,
built with the same Qt and page shell: the floor any Qt Widgets page pays.

Each load is cold: a fresh browser profile, so nothing comes from a cache.
The two pages are loaded by turns, so that a busy machine slows both alike.
A load's time runs from navigation to the first screenshot of the running
program that equals the page's settled picture (taken once beforehand),
polled as fast as Chromium gives screenshots; the picture that stands in for
the window while the program loads does not count.

Usage: web_load.py SITE FLOOR_SITE [LOADS]   (LOADS of each, default 8)"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server, differing_pixels, wait_until  # noqa: E402

# The window's area in CSS pixels: both pages draw their window there.
AREA = (0, 0, 722, 653)


def running(browser):
    return browser.js("return document.body.dataset.state") == "running"


def settled_picture(url):
    """The page's picture once it has stopped changing."""
    browser = Browser()
    try:
        browser.driver.get(url)
        wait_until(lambda: running(browser), timeout=60, what="the program's window")
        previous, still_since = None, time.monotonic()
        while time.monotonic() - still_since < 2.0:
            picture = browser.screenshot(AREA)
            if previous is None or differing_pixels(picture, previous)[0]:
                previous, still_since = picture, time.monotonic()
            time.sleep(0.1)
        return previous
    finally:
        browser.close()


def cold_load(url, picture):
    """Seconds to the first complete picture, and bytes transferred by then."""
    browser = Browser()
    try:
        started = time.monotonic()
        browser.driver.get(url)
        wait_until(lambda: running(browser) and differing_pixels(browser.screenshot(AREA), picture)[0] == 0,
                   timeout=60, interval=0.0, what="the first complete picture")
        seconds = time.monotonic() - started
        transferred = browser.js("""
            return performance.getEntriesByType('navigation')
                .concat(performance.getEntriesByType('resource'))
                .reduce((sum, e) => sum + e.transferSize, 0);""")
        return seconds, transferred
    finally:
        browser.close()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    loads = int(sys.argv[3]) if len(sys.argv) == 4 else 8
    servers = {name: Server(site) for name, site in (("page", sys.argv[1]), ("floor", sys.argv[2]))}
    try:
        pictures = {name: settled_picture(server.url) for name, server in servers.items()}
        results = {name: [] for name in servers}
        for load in range(loads):
            for name, server in servers.items():
                seconds, transferred = cold_load(server.url, pictures[name])
                results[name].append((seconds, transferred))
                print(f"load {load + 1} {name}: {seconds:.2f} s, {transferred} bytes", flush=True)
    finally:
        for server in servers.values():
            server.close()

    medians = {}
    for name, label in (("page", "the page"), ("floor", "one-label page")):
        times = [seconds for seconds, _ in results[name]]
        sizes = [transferred for _, transferred in results[name]]
        medians[name] = (statistics.median(times), statistics.median(sizes))
        print(f"{label}: first complete picture median {medians[name][0]:.2f} s "
              f"(range {min(times):.2f} to {max(times):.2f} s), "
              f"{medians[name][1]:.0f} bytes transferred (range {min(sizes)} to {max(sizes)})")
    print(f"time ratio over one-label page: {medians['page'][0] / medians['floor'][0]:.2f}")
    print(f"bytes ratio over one-label page: {medians['page'][1] / medians['floor'][1]:.2f}")


if __name__ == "__main__":
    main()
