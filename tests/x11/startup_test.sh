#!/usr/bin/env bash
# How the real program starts where there is no display, and the name it gives
# desktops to find its menu entry by: with no display, and with one that is not
# there, it says so in one line and exits with status 1; Qt's own -platform
# option still picks the platform; on Wayland (weston, headless) the window's
# app id is the desktop entry's name.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../packaging/check.sh"
id=dev.transform2d.Transform2D
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program with the given environment changes, and after "--" the
# given arguments; leaves its status in $status and its standard error in
# $work/stderr.
run() {
    local environment=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    status=0
    env "${environment[@]}" timeout 10 "$program" "$@" >/dev/null 2>"$work/stderr" || status=$?
}
one_clear_line() {
    [ "$status" -eq 1 ] && [ "$(wc -l <"$work/stderr")" -eq 1 ] &&
        grep -q "^transform2d: cannot open a display ($1" "$work/stderr" &&
        ! grep -q -i 'reinstall' "$work/stderr"
}

run -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "without a display: one line naming the variables, status 1" \
    one_clear_line "DISPLAY is not set; WAYLAND_DISPLAY is not set)"

# A display number nobody serves.
run -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4999
check "with a display that is not there: one line naming it, status 1" \
    one_clear_line "DISPLAY=:4999; WAYLAND_DISPLAY is not set)"

run -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:4999
check "on the platform asked for: one line naming its variable, status 1" one_clear_line "DISPLAY=:4999)"
run -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4999 -- -platform xcb
check "with -platform xcb: one line naming its variable, status 1" one_clear_line "DISPLAY=:4999)"
run -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4999 -- --platform xcb
check "with --platform xcb: one line naming its variable, status 1" one_clear_line "DISPLAY=:4999)"

# The platform's messages, held while the display is opened, are passed on
# once it is open: asked for here with Qt's logging rules.
start_xvfb
trap 'stop_xvfb; rm -rf "$work"' EXIT
run -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_LOGGING_RULES='qt.qpa.*=true' \
    QT_MESSAGE_PATTERN='%{category}|%{message}' XDG_RUNTIME_DIR="$work" -- -platform xcb
check "after a good start the program ran until ended" [ "$status" -eq 124 ]
check "after a good start the platform's held messages are passed on" \
    grep -q '^qt\.qpa\.xcb|Has MIT-SHM' "$work/stderr"
check "after a good start nothing says the display could not be opened" \
    test "$(grep -c 'cannot open a display' "$work/stderr")" -eq 0
stop_xvfb
unset DISPLAY

# -platform still chooses: offscreen needs no display, and the program runs.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" "$program" -platform offscreen 2>/dev/null &
offscreen_pid=$!
sleep 1
check "-platform offscreen starts without a display" kill -0 "$offscreen_pid"
kill "$offscreen_pid" 2>/dev/null || true
wait "$offscreen_pid" 2>/dev/null || true

# Wayland: the app id the program sends, read from the protocol's own trace.
runtime=$(mktemp -d)
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=transform2d-test --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 50); do [ -S "$runtime/transform2d-test" ] && break; sleep 0.1; done
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=transform2d-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    timeout 5 "$program" >/dev/null 2>"$work/wayland.log" || true
kill "$weston_pid" 2>/dev/null || true
wait "$weston_pid" 2>/dev/null || true
rm -rf "$runtime"
check "on Wayland the app id is the desktop entry's name" \
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$work/wayland.log"

report "startup"
