#!/usr/bin/env bash
# Reads the real program over AT-SPI, as a screen reader does, on a real X
# server with a session bus and the accessibility bus of its own.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
start_xvfb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    trap "kill $launcher 2>/dev/null || true" EXIT
    /usr/bin/python3 "$1" "$2"
' atspi "$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py" "$program"
