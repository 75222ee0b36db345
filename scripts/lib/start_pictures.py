"""Makes the page's stand-in pictures: the program's own first picture of its
window, as the page shows it in Chromium at 1, 2 and 3 device pixels per CSS
pixel, saved losslessly as WebP.

    start_pictures.py SITE FOLDER"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

from browser import WINDOW, Browser, Server, differing_pixels, wait_until  # noqa: E402

DENSITIES = (1, 2, 3)


def first_picture(url, density):
    """The window's picture once the program has drawn it and it holds still."""
    browser = Browser(float(density))
    try:
        browser.driver.get(url)
        # Chromium draws nothing of the page outside the browser's window.
        if browser.js("return innerWidth < arguments[0] || innerHeight < arguments[1]", *WINDOW):
            raise SystemExit("the browser's window is smaller than the program's")
        wait_until(lambda: browser.js("return document.body.dataset.state") == "running", timeout=60,
                   what="the program's window")
        last = browser.screenshot()

        def still():
            nonlocal last
            now = browser.screenshot()
            same = differing_pixels(now, last)[0] == 0
            last = now
            return now if same else None

        return wait_until(still, timeout=10, interval=0.2, what="a picture that holds still")
    finally:
        browser.close()


def main(site, folder):
    server = Server(site)
    try:
        for density in DENSITIES:
            picture = first_picture(server.url, density)
            expected = tuple(side * density for side in WINDOW)
            if picture.size != expected:
                raise SystemExit(f"at {density}x the window is {picture.size}, not {expected}")
            path = os.path.join(folder, f"start-{density}x.webp")
            picture.save(path, "WEBP", lossless=True, quality=100, method=6, exact=True)
            print(f"{path}: {os.path.getsize(path)} bytes")
    finally:
        server.close()


if __name__ == "__main__":
    main(*sys.argv[1:3])
