"""The page in Debian's Chromium, headless, driven through ChromeDriver and the
DevTools protocol, served from the site folder by the project's static server."""

import base64
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "web", "site_server.py")

class Server:
    """The site server on a free port, or the given one (a site that comes
    back at the same address); options as site_server.py takes them."""

    def __init__(self, site, *options, port=0):
        self.process = subprocess.Popen([sys.executable, SERVER, site, str(port), *options],
                                        stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url:
            raise RuntimeError("the site server did not start")

    @property
    def port(self):
        return urllib.parse.urlsplit(self.url).port

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.process.stdout.close()


class Browser:
    """A fresh profile each time, so nothing comes from an earlier run's cache."""

    # The tests draw through SwiftShader's emulated GPU, the same on every
    # machine; emulated_gpu=False leaves Chromium to choose, as it does for
    # its users (on a machine without a GPU: its software compositor).
    EMULATED_GPU = ("--use-angle=swiftshader", "--enable-unsafe-swiftshader")

    # waits=False: ChromeDriver's commands do not wait for a page to finish
    # loading, for a benchmark that acts on the page while it loads.
    def __init__(self, scale=1.0, size=(1000, 900), emulated_gpu=True, waits=True):
        self.profile = tempfile.TemporaryDirectory()
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        if not waits:
            options.page_load_strategy = "none"
        for argument in ("--headless=new", "--no-sandbox", *(self.EMULATED_GPU if emulated_gpu else ()),
                         "--no-first-run", "--disable-sync",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-default-apps", "--disable-extensions", "--hide-scrollbars",
                         "--disable-features=Translate,MediaRouter",
                         f"--force-device-scale-factor={scale}",
                         f"--window-size={size[0]},{size[1]}",
                         f"--user-data-dir={self.profile.name}"):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def close(self):
        self.driver.quit()
        self.profile.cleanup()

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def screenshot(self, rect=(0, 0, 722, 653)):
        """The page's pixels in the given CSS rectangle, at the device's density."""
        x, y, w, h = rect
        shot = self.cdp("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": False,
            "clip": {"x": x, "y": y, "width": w, "height": h, "scale": 1}})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")


def wait_until(condition, timeout=20.0, interval=0.05, what="the page"):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"{what}: not within {timeout} s")
        time.sleep(interval)


def differing_pixels(a, b):
    """How many pixels differ between two images of one size, and the box
    around them (None if none)."""
    if a.size != b.size:
        raise AssertionError(f"sizes differ: {a.size} and {b.size}")
    difference = ImageChops.difference(a, b).convert("L")
    return a.width * a.height - difference.histogram()[0], difference.getbbox()


def copy_of_site(test, site):
    """A copy of the site folder for the test to change; gone after it."""
    folder = tempfile.TemporaryDirectory()
    test.addCleanup(folder.cleanup)
    copy = os.path.join(folder.name, "site")
    shutil.copytree(site, copy)
    return copy


def update_site(site):
    """Makes what a site derives from its files (its index.html, its worker,
    the compressed copies) as the build makes them, by the build's own script
    (UPDATE_SITE in the environment)."""
    command = os.environ["UPDATE_SITE"].split("|")
    subprocess.run(command[:-2] + [f"-DSITE={site}"] + command[-2:], check=True)


def second_build(site, *changed):
    """Makes the site folder a second build: page.js changed so that it marks
    the page (window.secondBuild), the other files named changed too, and
    the rest made anew as a build makes it."""
    for name in ("page.js",) + changed:
        with open(os.path.join(site, name), "a", encoding="utf-8") as file:
            file.write("\nwindow.secondBuild = true;\n" if name == "page.js" else "\n")
    update_site(site)
