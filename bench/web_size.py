#!/usr/bin/env python3
"""Where the program's WebAssembly goes: its code by library (Qt's modules,
the libraries Qt bundles, the program's own, and the C and C++ runtimes),
its largest functions, and its data with the embedded font and images picked
out; each raw and as brotli sends it.

The program must be linked with its function names kept (--profiling-funcs);
a function is counted to the library whose archive defines its symbol.

Usage: web_size.py PROGRAM.wasm QT_PREFIX BUILD_FOLDER"""

import collections
import glob
import os
import re
import subprocess
import sys

import brotli


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    """Each section's id (or custom name) and its bytes."""
    at, found = 8, {}
    while at < len(data):
        kind = data[at]
        size, at = leb128(data, at + 1)
        body = data[at:at + size]
        if kind == 0:
            length, start = leb128(body, 0)
            found[body[start:start + length].decode()] = body[start + length:]
        else:
            found[kind] = body
        at += size
    return found


def imported_functions(body):
    count, at = leb128(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, at = leb128(body, at)
            at += length
        kind = body[at]
        at += 1
        if kind == 0:  # function: its type
            _, at = leb128(body, at)
            functions += 1
        elif kind == 1:  # table: element type, limits
            flags, at = leb128(body, at + 1)
            _, at = leb128(body, at)
            if flags & 1:
                _, at = leb128(body, at)
        elif kind == 2:  # memory: limits
            flags, at = leb128(body, at)
            _, at = leb128(body, at)
            if flags & 1:
                _, at = leb128(body, at)
        elif kind == 3:  # global: type, mutability
            at += 2
        elif kind == 4:  # tag
            at += 1
            _, at = leb128(body, at)
    return functions


def function_sizes(found):
    count, at = leb128(found[10], 0)
    sizes = []
    for _ in range(count):
        size, at = leb128(found[10], at)
        sizes.append(size)
        at += size
    names, at, body = {}, 0, found["name"]
    while at < len(body):
        kind = body[at]
        size, at = leb128(body, at + 1)
        if kind == 1:
            count, inner = leb128(body, at)
            for _ in range(count):
                index, inner = leb128(body, inner)
                length, inner = leb128(body, inner)
                names[index] = body[inner:inner + length].decode("utf-8", "replace")
                inner += length
        at += size
    first = imported_functions(found[2])
    return [(size, names.get(first + index, "?")) for index, size in enumerate(sizes)]


def owners(libraries):
    """Each defined function's name (as the name section spells it) to the
    library that defines it."""
    found = {}
    for library in libraries:
        listing = subprocess.run(["llvm-nm", "-C", "--defined-only", library],
                                 capture_output=True, text=True).stdout
        for line in listing.splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[1] in "TtWw":
                found.setdefault(parts[2], library_name(library))
    return found


def library_name(path):
    name = os.path.basename(path)
    return re.sub(r"^lib|\.a$", "", name)


def packed(data):
    return len(brotli.compress(data, quality=11))


def kb(size):
    return f"{size / 1000:8.0f} KB"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, qt, build = sys.argv[1:]
    data = open(program, "rb").read()
    found = sections(data)
    if "name" not in found:
        sys.exit(f"{program} has no function names: link it with --profiling-funcs")
    code, memory = found[10], found[11]
    print(f"{'':24}{'raw':>11}{'brotli':>11}")
    print(f"{'the whole program':24}{kb(len(data) - len(found['name']))}"
          f"{kb(packed(data.replace(found['name'], b'')))}")
    print(f"{'  code':24}{kb(len(code))}{kb(packed(code))}")
    print(f"{'  data':24}{kb(len(memory))}{kb(packed(memory))}")

    libraries = (glob.glob(os.path.join(qt, "lib", "*.a")) + glob.glob(os.path.join(qt, "plugins", "*", "*.a"))
                 + glob.glob(os.path.join(build, "**", "lib*.a"), recursive=True))
    owner = owners(libraries)
    by_library = collections.Counter()
    functions = function_sizes(found)
    for size, name in functions:
        by_library[owner.get(name, "C and C++ runtimes, and code inlined across libraries")] += size
    print("\ncode by library (function bodies, raw)")
    for library, size in by_library.most_common():
        print(f"  {kb(size)}  {library}")
    print("\nthe largest functions (raw)")
    for size, name in sorted(functions, reverse=True)[:15]:
        print(f"  {kb(size)}  {name[:100]}")

    # The embedded fonts (TrueType files, found by their table directories)
    # and images (PNG, by their signatures, each to its IEND chunk).
    print("\ndata")
    for start, size in truetype_fonts(memory):
        font = memory[start:start + size]
        print(f"  {kb(size)}{kb(packed(font))}  a TrueType font of {int.from_bytes(font[4:6], 'big')} tables")
    images = []
    for match in re.finditer(re.escape(b"\x89PNG\r\n\x1a\n"), memory):
        end = memory.find(b"IEND", match.start())
        if end > 0:
            images.append(memory[match.start():end + 8])
    print(f"  {kb(sum(map(len, images)))}{kb(packed(b''.join(images)))}  {len(images)} PNG images")


def truetype_fonts(memory):
    found = []
    for match in re.finditer(re.escape(b"\x00\x01\x00\x00"), memory):
        at = match.start()
        tables = int.from_bytes(memory[at + 4:at + 6], "big")
        if not 8 <= tables <= 40:
            continue
        records = [memory[at + 12 + 16 * i:at + 28 + 16 * i] for i in range(tables)]
        if not all(re.fullmatch(rb"[A-Za-z/ 0-9]{4}", record[:4]) for record in records):
            continue
        found.append((at, max(int.from_bytes(r[8:12], "big") + int.from_bytes(r[12:16], "big") for r in records)))
    return found


if __name__ == "__main__":
    main()
