#!/usr/bin/env python3
"""The first visit as Lighthouse measures it, on its standard phone and on its
desktop, with DevTools throttling (the phone: a processor 4 times slower,
"slow 4G"), for the page and for the page before it; and, under the same
throttling, the time until each answers its first key, measured in the page
as web_load.py measures it. The loads of the two pages alternate.

Each figure is the median of the loads, each load cold (a fresh profile),
with its range and, for the scores, each load's.
Chromium draws as web_load.py says (EMULATED_GPU).

Usage: web_lighthouse.py LIGHTHOUSE SITE BEFORE_SITE [LOADS]
  LIGHTHOUSE: the lighthouse command; LOADS of each page and preset (default 5)"""

import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402
from web_load import EMULATED_GPU, PAGES, answered_first_key  # noqa: E402

CHROME_FLAGS = " ".join(("--headless=new", "--no-sandbox", *(Browser.EMULATED_GPU if EMULATED_GPU else ()),
                         "--no-first-run", "--disable-sync", "--disable-extensions",
                         "--disable-component-update"))

# Lighthouse 12's throttling with DevTools, as its constants give it: its
# phone (a Moto G Power, 412 x 823 at 1.75) on slow 4G, and its desktop.
PRESETS = {
    "phone": {"arguments": [],
              "network": {"latency": 150 * 3.75, "downloadThroughput": 1.6 * 1024 * 1024 * 0.9 / 8,
                          "uploadThroughput": 750 * 1024 * 0.9 / 8},
              "cpu": 4, "screen": (412, 823, 1.75, True)},
    "desktop": {"arguments": ["--preset=desktop"],
                "network": {"latency": 40, "downloadThroughput": 10 * 1024 * 1024 / 8,
                            "uploadThroughput": 10 * 1024 * 1024 / 8},
                "cpu": 1, "screen": (1350, 940, 1, False)},
}

AUDITS = {
    "first contentful paint": ("first-contentful-paint", 1e-3, "s"),
    "largest contentful paint": ("largest-contentful-paint", 1e-3, "s"),
    "speed index": ("speed-index", 1e-3, "s"),
    "total blocking time": ("total-blocking-time", 1, "ms"),
    "layout shift": ("cumulative-layout-shift", 1, ""),
    "bytes": ("total-byte-weight", 1, ""),
}
CATEGORIES = ("performance", "accessibility", "best-practices")


def lighthouse(command, url, preset):
    report = subprocess.run(
        [command, url, "--quiet", "--output=json", "--output-path=stdout", "--throttling-method=devtools",
         f"--chrome-flags={CHROME_FLAGS}", "--only-categories=" + ",".join(CATEGORIES),
         *PRESETS[preset]["arguments"]],
        env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"), capture_output=True, text=True,
        timeout=300, check=True)
    result = json.loads(report.stdout)
    # A page whose only content is a canvas has no contentful paint to time.
    figures = {name: result["audits"][audit].get("numericValue", float("nan")) * scale
               for name, (audit, scale, _) in AUDITS.items()}
    for category in CATEGORIES:
        figures[category] = round(100 * (result["categories"][category]["score"] or 0))
    failed = [audit["id"] for audit in result["audits"].values()
              if audit.get("score") == 0 and audit.get("scoreDisplayMode") == "binary"]
    return figures, failed


# The largest contentful paint's element, as the page sees it (Lighthouse
# 12.2.3 cannot name it from this Chromium's trace): None where the key came
# before the browser had reported it, as a key ends the search.
LARGEST_PAINT = """
    window.largest = null;
    new PerformanceObserver(list => {
        const last = list.getEntries().pop();
        largest = last.element ? (last.element.id ? '#' + last.element.id : last.element.tagName) : 'gone';
    }).observe({type: 'largest-contentful-paint', buffered: true});"""


def first_key(url, preset, page):
    """Seconds from navigation until the page has answered a key, by the
    page's own clock, and the largest contentful paint's element."""
    settings = PRESETS[preset]
    width, height, scale, mobile = settings["screen"]
    browser = Browser(emulated_gpu=EMULATED_GPU, waits=False)
    try:
        browser.cdp("Network.enable")
        browser.cdp("Network.emulateNetworkConditions", {"offline": False, **settings["network"]})
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": settings["cpu"]})
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        if mobile:
            browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": LARGEST_PAINT})
        return answered_first_key(browser, url, page), browser.js("return largest")
    finally:
        browser.close()


def median_line(label, values, unit):
    values = [value for value in values if value == value]
    if not values:
        return f"  {label}: none"
    middle = statistics.median(values)
    text = f"{middle:.2f}" if isinstance(middle, float) and unit in ("s", "") else f"{middle:.0f}"
    return f"  {label}: {text}{' ' + unit if unit else ''} (range {min(values):.4g} to {max(values):.4g})"


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    command, loads = sys.argv[1], int(sys.argv[4]) if len(sys.argv) == 5 else 5
    servers = {"the page": Server(sys.argv[2]), "the page before": Server(sys.argv[3])}
    try:
        for preset in PRESETS:
            found = {name: {"runs": [], "keys": [], "elements": set(), "failures": set()} for name in servers}
            for _ in range(loads):
                for name, server in servers.items():
                    figures, failed = lighthouse(command, server.url, preset)
                    found[name]["runs"].append(figures)
                    found[name]["failures"].update(failed)
                    seconds, element = first_key(server.url, preset, PAGES[name])
                    found[name]["keys"].append(seconds)
                    found[name]["elements"].add(str(element))
            for name, each in found.items():
                runs = each["runs"]
                print(f"== {preset}, {name}: {loads} loads, Lighthouse's figures and the first key", flush=True)
                for label, (_, _, unit) in AUDITS.items():
                    print(median_line(label, [run[label] for run in runs], unit))
                for category in CATEGORIES:
                    print(median_line(category, [run[category] for run in runs], "") +
                          f", each: {' '.join(str(run[category]) for run in runs)}")
                print(median_line("first key answered", each["keys"], "s"))
                print(f"  largest contentful paint's element, in the page: {', '.join(sorted(each['elements']))}")
                print(f"  audits failed: {', '.join(sorted(each['failures'])) or 'none'}", flush=True)
    finally:
        for server in servers.values():
            server.close()


if __name__ == "__main__":
    main()
