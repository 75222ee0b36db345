#!/usr/bin/env python3
"""Prints the width and height that a window's frame had when the window
manager first mapped it, read from what `xev -root -event substructure`
logged while the window opened. Usage: first_map.py LOG CLIENT_WINDOW_ID."""
import re
import sys

log, client = sys.argv[1], int(sys.argv[2], 0)
sizes = {}
frame = None
for record in open(log).read().split("\n\n"):
    kind = record.split(" ", 1)[0]
    window = re.search(r"window (0x[0-9a-f]+), (?:parent|\(|override)", record)
    if not window:
        continue
    window = int(window.group(1), 16)
    size = re.search(r"width (\d+), height (\d+)", record)
    if kind in ("CreateNotify", "ConfigureNotify") and size:
        sizes[window] = size.groups()
    elif kind == "ReparentNotify" and window == client:
        frame = int(re.search(r"parent (0x[0-9a-f]+)", record).group(1), 16)
    elif kind == "MapNotify" and window == frame:
        print(*sizes[frame])
        sys.exit(0)
sys.exit("the window was never mapped in a frame")
