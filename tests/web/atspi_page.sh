#!/usr/bin/env bash
# Reads the page over AT-SPI in a real browser window, as a screen reader
# does: on a virtual X display under a window manager, with a session bus
# and the accessibility bus of its own.
#   atspi_page.sh SITE chromium|firefox
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
start_xvfb 1280x1024
openbox >/dev/null 2>&1 &
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    trap "kill $launcher 2>/dev/null || true" EXIT
    /usr/bin/python3 "$@"
' atspi "$(dirname "${BASH_SOURCE[0]}")/atspi_page.py" "$@"
