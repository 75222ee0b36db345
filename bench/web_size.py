#!/usr/bin/env python3
"""Where the page's WebAssembly module goes: its code and data, raw and as
brotli sends them, the code by where it comes from (the core, the page's
form, Boost's software extended type, the C and C++ runtimes), and its
largest functions.

The module must be linked with its function names kept (--profiling-funcs):
without them this says so and fails, rather than filing every function
under one heading.

Usage: web_size.py MODULE.wasm"""

import collections
import sys

import brotli

# Where a function comes from, by its name; the first that matches.
ORIGINS = (("the page's form", ("PageForm", "PageCanvas", "LabelBoxes", "t2d_", "(anonymous namespace)::Resize")),
           ("the core", ("core::",)),
           ("Boost's extended type", ("boost::",)))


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
    if data[:4] != b"\0asm":
        sys.exit("web_size.py: not a WebAssembly module")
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
        if kind == 0:
            _, at = leb128(body, at)
            functions += 1
        elif kind == 1:  # table: type, limits
            at += 1
            flags = body[at]
            _, at = leb128(body, at + 1)
            if flags & 1:
                _, at = leb128(body, at)
        elif kind == 2:  # memory: limits
            flags = body[at]
            _, at = leb128(body, at + 1)
            if flags & 1:
                _, at = leb128(body, at)
        else:  # global: type, mutability
            at += 2
    return functions


def function_names(body):
    names, at = {}, 0
    while at < len(body):
        kind = body[at]
        size, at = leb128(body, at + 1)
        if kind == 1:
            count, here = leb128(body, at)
            for _ in range(count):
                index, here = leb128(body, here)
                length, here = leb128(body, here)
                names[index] = body[here:here + length].decode(errors="replace")
                here += length
        at += size
    return names


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    data = open(sys.argv[1], "rb").read()
    found = sections(data)
    if "name" not in found:
        sys.exit("web_size.py: the module keeps no function names; link it with --profiling-funcs")
    names = function_names(found["name"])
    imported = imported_functions(found[2]) if 2 in found else 0
    code = found[10]
    count, at = leb128(code, 0)
    functions = []
    for index in range(count):
        size, start = leb128(code, at)
        name = names.get(imported + index)
        if name is None:
            sys.exit(f"web_size.py: function {imported + index} has no name")
        functions.append((start + size - at, name, code[start:start + size]))
        at = start + size
    kilobytes = lambda raw: f"{len(raw) / 1000:.1f} KB ({len(brotli.compress(raw, quality=11)) / 1000:.1f} KB brotli)"
    print(f"code: {kilobytes(code)}")
    print(f"data: {kilobytes(found.get(11, b''))}")
    by_origin = collections.defaultdict(bytearray)
    for _, name, body in functions:
        origin = next((label for label, marks in ORIGINS if any(mark in name for mark in marks)),
                      "the C and C++ runtimes")
        by_origin[origin] += body
    print("the code by where it comes from:")
    for origin, body in sorted(by_origin.items(), key=lambda item: -len(item[1])):
        print(f"  {origin}: {kilobytes(bytes(body))}")
    print("the largest functions:")
    for size, name, _ in sorted(functions, key=lambda f: -f[0])[:12]:
        print(f"  {size:6d}  {name[:110]}")


if __name__ == "__main__":
    main()
