#!/usr/bin/env python3
"""How soon a page answers its first key, on the fast network of this machine:
the page, the page before it (as the revision bench-web names built it), and
the floor, a page of one element and a three-line script (floor-page/),
loaded cold (a fresh browser profile each time) by turns, so that a busy
machine slows them alike.

A load's time runs from navigation until the page shows the track bar's
answer to Right: the key is sent as the page's document has been read
(DOMContentLoaded; the page takes keys from its first paint, and keeps them
until its form has come), and the answer is the moment the page shows the
track bar's value 5 in the window's caption. Also the bytes each load
transfers.

Chromium draws as it does for its users, without the tests' emulated GPU
(see EMULATED_GPU); EMULATED_GPU=1 in the environment measures with it.

Usage: web_load.py SITE BEFORE_SITE FLOOR_SITE [LOADS]   (LOADS of each, default 6)"""

import os
import statistics
import string
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server, wait_until  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402

# Whether Chromium draws through SwiftShader's emulated GPU, as the tests do.
# On a machine without a GPU it costs the page's first frame 0.3-0.6 s under
# the phone's throttling, waiting on the emulated GPU; a phone has a GPU, and
# Chromium's own choice here (its software compositor) is the nearer of the
# two. Every page is measured alike.
EMULATED_GPU = os.environ.get("EMULATED_GPU") == "1"

# How each page takes a key and shows its answer: all alike.
ANSWER = {"ready": "return window.benchScriptsRan === true", "focus": None,
          "answered": "return document.getElementById('Label1').textContent === '5'"}
PAGES = {"the page": ANSWER, "the page before": ANSWER, "the floor": ANSWER}


# Set up in each new document before its own scripts: promises of the
# moments the page takes keys and first shows the answer, kept by the page,
# so that the benchmark waits on them instead of asking again and again,
# which would take the page's own time on a slow processor.
WATCH = string.Template("""
    const when = condition => new Promise(resolve => {
        const check = () => {
            let met = false;
            try { met = condition(); } catch {}
            if (met) {
                observer.disconnect();
                resolve(performance.now());
            }
        };
        const observer = new MutationObserver(check);
        observer.observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
        addEventListener("DOMContentLoaded", check);
    });
    addEventListener("DOMContentLoaded", () => { window.benchScriptsRan = true; }, {capture: true});
    window.benchReady = when(() => { $ready });
    window.benchAnswered = when(() => { $answered });""")

# One promise's value, waited for in the page.
AWAIT = "const done = arguments[arguments.length - 1]; window.%s.then(done);"


def committed(browser, url):
    """Whether the browser shows the document of this address (its scripts,
    the watch first, run in it from then on)."""
    try:
        history = browser.cdp("Page.getNavigationHistory")
    except WebDriverException:  # between two documents
        return False
    return history["entries"][history["currentIndex"]]["url"] == url


def answered_first_key(browser, url, page):
    """Opens the page, presses Right as soon as it takes keys and returns the
    seconds until its answer, by the page's own clock. The browser is one
    whose commands do not wait for the page to load (Browser(waits=False))."""
    browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                {"source": WATCH.substitute(ready=page["ready"], answered=page["answered"])})
    browser.driver.set_script_timeout(120)
    browser.driver.get(url)
    # Asked of the browser, not of the page, whose processor is the one timed.
    wait_until(lambda: committed(browser, url), timeout=120, interval=0.02, what="the page's document")
    browser.driver.execute_async_script(AWAIT % "benchReady")
    if page["focus"]:
        browser.js(page["focus"])
    for kind in ("keyDown", "keyUp"):
        browser.cdp("Input.dispatchKeyEvent", {"type": kind, "key": "ArrowRight", "code": "ArrowRight",
                                               "windowsVirtualKeyCode": 39})
    return browser.driver.execute_async_script(AWAIT % "benchAnswered") / 1000


def first_key(url, page):
    """Seconds to the first key's answer, and the bytes transferred by then."""
    browser = Browser(emulated_gpu=EMULATED_GPU, waits=False)
    try:
        browser.cdp("Network.enable")
        seconds = answered_first_key(browser, url, page)
        transferred = browser.js("return performance.getEntriesByType('resource')"
                                 ".concat(performance.getEntriesByType('navigation'))"
                                 ".reduce((sum, e) => sum + (e.transferSize || 0), 0)")
        return seconds, transferred
    finally:
        browser.close()


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    loads = int(sys.argv[4]) if len(sys.argv) == 5 else 6
    servers = {name: Server(site) for name, site in zip(PAGES, sys.argv[1:4])}
    results = {name: [] for name in servers}
    try:
        for _ in range(loads):
            for name, server in servers.items():
                results[name].append(first_key(server.url, PAGES[name]))
                time.sleep(0.5)
    finally:
        for server in servers.values():
            server.close()
    medians = {}
    for name, runs in results.items():
        seconds = [s for s, _ in runs]
        medians[name] = statistics.median(seconds)
        print(f"{name}: first key answered {medians[name]:.3f} s (range {min(seconds):.3f} to "
              f"{max(seconds):.3f} s), {statistics.median(b for _, b in runs):.0f} bytes")
    for name in ("the page", "the page before"):
        print(f"first key, {name} over the floor: {medians[name] / medians['the floor']:.2f} times")


if __name__ == "__main__":
    main()
