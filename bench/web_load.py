#!/usr/bin/env python3
"""How soon a page answers its first key, on the fast network of this machine:
the page, and the page it replaced (the Qt program drawn into a canvas),
loaded cold (a fresh browser profile each time) by turns, so that a busy
machine slows both alike.

A load's time runs from navigation until the page shows the track bar's
answer to Right: the key is sent as soon as the page takes keys (the page:
once its script has run, its track bar there from the first paint; the Qt
page: its window, once the program runs), and the answer is the moment the
page shows the track bar's value 5 in the window's caption (the Qt page: in
its mirror for screen readers). Also the bytes each load transfers.

Chromium draws as it does for its users, without the tests' emulated GPU
(see EMULATED_GPU); EMULATED_GPU=1 in the environment measures with it.

Usage: web_load.py SITE QT_SITE [LOADS]   (LOADS of each, default 6)"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server, wait_until  # noqa: E402

# Whether Chromium draws through SwiftShader's emulated GPU, as the tests do.
# On a machine without a GPU it costs the page's first frame 0.3-0.6 s under
# the phone's throttling, waiting on the emulated GPU; a phone has a GPU, and
# Chromium's own choice here (its software compositor, WebGL still there for
# the Qt page) is the nearer of the two. Both pages are measured alike.
EMULATED_GPU = os.environ.get("EMULATED_GPU") == "1"

# How each page takes a key and shows its answer.
PAGES = {
    "the page": {
        "ready": "return window.benchScriptsRan === true",
        "focus": "document.getElementById('TrackBar1').focus()",
        "answered": "return document.getElementById('Label1').textContent === '5'",
    },
    "the Qt page": {
        "ready": "return document.body.dataset.state === 'running'",
        "focus": "document.querySelector('canvas').focus()",
        "answered": "const s = document.querySelector('#a11y-window [role=\"slider\"]');"
                    "return !!s && s.getAttribute('aria-valuenow') === '5'",
    },
}


# Set up in each new document before its own scripts: whether its scripts
# have run (deferred ones too), and the moment it first shows the answer.
WATCH = """
    addEventListener("DOMContentLoaded", () => { window.benchScriptsRan = true; });
    const answered = () => { try { %s } catch { return false; } };
    new MutationObserver((changes, observer) => {
        if (answered()) {
            window.benchAnsweredAt = performance.now();
            observer.disconnect();
        }
    }).observe(document, {subtree: true, childList: true, characterData: true, attributes: true});"""


def evaluate(browser, expression):
    """An expression's value in the page, through the DevTools protocol, which
    (unlike ChromeDriver's scripts) does not wait for the page to finish
    loading first."""
    return browser.cdp("Runtime.evaluate", {"expression": expression, "returnByValue": True})["result"].get("value")


def answered_first_key(browser, url, page):
    """Opens the page, presses Right as soon as it takes keys and returns the
    seconds until its answer, by the page's own clock."""
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH % page["answered"]})
    browser.cdp("Page.navigate", {"url": url})
    wait_until(lambda: evaluate(browser, f"(() => {{ {page['ready']} }})()"), timeout=120, interval=0.01,
               what="the page taking keys")
    evaluate(browser, page["focus"])
    for kind in ("keyDown", "keyUp"):
        browser.cdp("Input.dispatchKeyEvent", {"type": kind, "key": "ArrowRight", "code": "ArrowRight",
                                               "windowsVirtualKeyCode": 39})
    return wait_until(lambda: evaluate(browser, "window.benchAnsweredAt"), timeout=120, interval=0.01,
                      what="the answer") / 1000


def first_key(url, page):
    """Seconds to the first key's answer, and the bytes transferred by then."""
    browser = Browser(emulated_gpu=EMULATED_GPU)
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
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    loads = int(sys.argv[3]) if len(sys.argv) == 4 else 6
    servers = {"the page": Server(sys.argv[1]), "the Qt page": Server(sys.argv[2])}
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
    print(f"first key, the Qt page over the page: {medians['the Qt page'] / medians['the page']:.1f} times")


if __name__ == "__main__":
    main()
