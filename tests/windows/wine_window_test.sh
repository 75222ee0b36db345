#!/usr/bin/env bash
# The Windows program as shipped: unpacked from its zip and started under Wine
# on Xvfb, under a window manager, with Qt's real Windows platform, and used
# through the X keyboard: a turn, a factor of 2 applied, Перенос, a rejected
# factor. The Linux program takes the same steps in the same X server, and the
# two pictures must be the same pixel for pixel but for the labels, whose glyphs
# come from another font engine: the label boxes are painted white in both
# before they are compared, and the axes, ticks and figure are all that is left.
set -euo pipefail
zip=$1
linux_program=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/lib/common.sh"
source "$here/../x11/x11.sh"
# Wine's server keeps the display its first program found; each display here
# is new, so the server of an earlier run goes first.
stop_wine() { /usr/lib/wine/wineserver -k 2>/dev/null || true; }
work=$(mktemp -d)
unzip -q "$zip" -d "$work/unpacked"
exe=$(find "$work/unpacked" -name transform2d.exe | head -n 1)

stop_wine
start_xvfb
start_openbox "$work/openbox.log"
trap 'stop_wine; stop_openbox; stop_xvfb; rm -rf "$work"' EXIT

# The picture inside the window, labels painted out.
picture() { # WINDOW FILE
    import -silent -window "$1" "$work/shot.png"
    local masks=() i
    for i in -7 -6 -5 -4 -3 -2 -1 1 2 3 4 5 6 7; do
        # Below the horizontal axis, and left of the vertical one short of its ticks.
        masks+=(-draw "rectangle $((344 + 25 * i - 6)),256 $((344 + 25 * i + 16)),276")
        masks+=(-draw "rectangle 320,$((248 - 25 * i - 7)) 338,$((248 - 25 * i + 12))")
    done
    convert "$work/shot.png" -crop 689x497+16+8 +repage -fill white "${masks[@]}" "$2"
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

# drive NAME COMMAND...: starts the program, takes the steps, leaves the
# pictures in $work/NAME-*.png, the error box's title and message in
# $work/NAME-title and $work/NAME-message, and its exit status in $work/NAME-status.
drive() {
    local name=$1
    shift
    "$@" &
    local pid=$!
    local window
    window=$(wait_for_window Form1)
    for _ in $(seq 100); do [ -n "$window" ] && break; sleep 0.2; window=$(wait_for_window Form1); done
    [ -n "$window" ] || { echo "$name: no window captioned Form1" >&2; kill "$pid"; return 1; }
    xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | head -n 1 >"$work/$name-icon" || true
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 1
    picture "$window" "$work/$name-start.png"
    xdotool key Right
    sleep 1
    picture "$window" "$work/$name-turned.png"
    xdotool key Tab Tab Tab ctrl+a
    xdotool type 2
    xdotool key shift+Tab shift+Tab space
    sleep 1
    picture "$window" "$work/$name-doubled.png"
    xdotool key Tab space
    sleep 1
    picture "$window" "$work/$name-cleared.png"
    xdotool key Tab ctrl+a
    xdotool type 2x
    xdotool key shift+Tab shift+Tab space
    local box
    box=$(wait_for_window transform2d)
    for _ in $(seq 5); do [ -n "$box" ] && break; box=$(wait_for_window transform2d); done
    if [ -n "$box" ]; then
        xdotool getwindowname "$box" >"$work/$name-title"
        # The message as a user copies it: Tab to it, select all, copy.
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        xdotool key Tab ctrl+a ctrl+c
        sleep 0.5
        xclip -selection clipboard -o >"$work/$name-message" 2>/dev/null || true
        xdotool key Escape
        sleep 1
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key alt+F4
    local status=0
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        status=timeout
    fi
    wait "$pid" || status=$?
    echo "$status" >"$work/$name-status"
}

drive linux "$linux_program"
WINEPATH="" QT_PLUGIN_PATH="" drive windows "$TRANSFORM2D_WINE" "$exe"

message="''2x'' is not a valid integer value."
check "the window carries its icon" grep -q 'Icon' "$work/windows-icon"
for step in start turned doubled cleared; do
    check "$step: axes, ticks and figure as on Linux, pixel for pixel" \
        same "$work/linux-$step.png" "$work/windows-$step.png"
done
check "the pictures differ from step to step" \
    bash -c "! cmp -s '$work/windows-start.png' '$work/windows-turned.png'"
check "the error box is titled transform2d" grep -q -x 'transform2d' "$work/windows-title"
check "the error box shows the whole message" grep -q -x -F "$message" "$work/windows-message"
check "closing the window ends the program with status 0" grep -q -x 0 "$work/windows-status"
report "wine window"
