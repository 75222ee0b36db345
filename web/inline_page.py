#!/usr/bin/env python3
"""Makes the site's index.html from its page of separate files, files.html:
the same page with everything a first visit needs in its one response. Its
style and its two scripts are put in the page, each allowed by its SHA-256
hash in the page's own Content-Security-Policy, and the form's module and the
labels' font come last, as data the page's script reads (the hexadecimal
text of their bytes, which compresses nearly as well as the bytes
themselves). Writes the policy, for a server that sends one of its own, to
POLICY_FILE if given.

    inline_page.py SITE [POLICY_FILE]
"""

import base64
import hashlib
import os
import sys

# What files.html links, and what index.html has in its place.
STYLE = '<link rel="stylesheet" href="page.css">'
SCRIPTS = ("first-input.js", "page.js")
PRELOADS = ('<link rel="preload" href="transform2d.wasm" as="fetch" type="application/wasm" crossorigin>',
            '<link rel="preload" href="labels.woff2" as="font" type="font/woff2" crossorigin>',
            '<!-- The form\'s module and the labels\' font come with the page\'s script. -->')
# The data the page's script reads (embedded.js), by file name and type.
DATA = (("transform2d.wasm", "application/wasm"), ("labels.woff2", "font/woff2"))
POLICY = "default-src 'self'; script-src 'self' {scripts} 'wasm-unsafe-eval'; style-src 'self' {style}"
POLICY_META = '<meta http-equiv="Content-Security-Policy" content="{}">'


def read(site, name):
    with open(os.path.join(site, name), encoding="utf-8") as file:
        return file.read()


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def replace_once(page, old, new):
    if page.count(old) != 1:
        sys.exit(f"inline_page.py: files.html holds {page.count(old)} of {old!r}, not one")
    return page.replace(old, new)


def inline(site):
    page = read(site, "files.html")
    style = read(site, "page.css")
    scripts = {name: read(site, name) for name in SCRIPTS}
    # The parser ends an element at the first of its end tags, and reads a
    # script that holds "<!--" differently.
    for text, end in ((style, "</style"), *((script, "</script") for script in scripts.values())):
        if end in text.lower() or "<!--" in text:
            sys.exit(f"inline_page.py: {end[2:]} text that holds {end} or <!-- cannot go in the page")
    policy = POLICY.format(scripts=" ".join(source_hash(script) for script in scripts.values()),
                           style=source_hash(style))

    start = page.index('<meta http-equiv="Content-Security-Policy"')
    page = page[:start] + POLICY_META.format(policy) + page[page.index(">", start) + 1:]
    page = replace_once(page, STYLE, f"<style>{style}</style>")
    for preload in PRELOADS:
        page = replace_once(page, preload + "\n", "")
    for name, script in scripts.items():
        page = replace_once(page, f'<script src="{name}"></script>', f"<script>{script}</script>")
    data = ""
    for name, kind in DATA:
        with open(os.path.join(site, name), "rb") as file:
            data += f'<script type="{kind}" id="{name}">{file.read().hex()}</script>\n'
    page = replace_once(page, "</body>", data + "</body>")
    return page, policy


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site = sys.argv[1]
    page, policy = inline(site)
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as file:
        file.write(page)
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as file:
            file.write(policy + "\n")


if __name__ == "__main__":
    main()
