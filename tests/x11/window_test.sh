#!/usr/bin/env bash
# Starts the real program on a real X server (Xvfb) and uses it through the X
# keyboard: the window's caption and size, the start picture, the track bar,
# and the error box for a factor that is not a whole number.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"

passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
    fi
}

# Runs the command until it succeeds, for up to five seconds: the program
# answers input in its own time.
eventually() {
    for _ in $(seq 25); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# The colour of a pixel of the window as "R,G,B".
pixel() {
    import -silent -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:
}
# The picture's own coordinates: the image control sits at (16, 8).
is_black() { [ "$(pixel $((16 + $1)) $((8 + $2)))" = "0,0,0" ]; }
is_white() { [ "$(pixel $((16 + $1)) $((8 + $2)))" = "255,255,255" ]; }

# Waits up to five seconds for the window of that name; prints its id.
wait_for_window() {
    local id=""
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

work=$(mktemp -d)
start_xvfb
"$program" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$work"' EXIT

window=$(wait_for_window Form1)
check "a window captioned Form1 opens" [ -n "$window" ]
[ -n "$window" ] || exit 1

geometry=$(xwininfo -id "$window")
check "client area is 722 x 653" \
    grep -q -E 'Width: 722$' <<<"$geometry"
check "client area is 722 x 653" \
    grep -q -E 'Height: 653$' <<<"$geometry"

has_icon() { grep -q 'Icon (48 x 48)' <<<"$(xprop -id "$window" _NET_WM_ICON)"; }
check "the window carries the program's icon" eventually has_icon

check "start picture: horizontal axis" eventually is_black 0 248
check "start picture: vertical axis" is_black 344 0
check "start picture: figure vertex" is_black 394 318
check "start picture: white elsewhere" is_white 100 100

xdotool windowfocus --sync "$window"
xdotool key Right
check "Right turns the figure half a turn" eventually is_black 294 178
check "Right turns the figure half a turn" is_white 394 318

# Tab to the factor field, type a factor that is not a whole number, back-tab to
# the scale button and press it.
xdotool key Tab Tab Tab ctrl+a
xdotool type "2x"
xdotool key shift+Tab shift+Tab space
box=$(wait_for_window Transform2d)
check "the error box opens, titled with the application title" [ -n "$box" ]
check "the picture shows the axes only" eventually is_white 294 178
if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box"
    xdotool key Return
    box_closed() { [ -z "$(xdotool search --onlyvisible --name '^Transform2d$' 2>/dev/null)" ]; }
    check "OK closes the error box" eventually box_closed
fi
check "the program goes on" kill -0 "$program_pid"

echo "x11 window: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
