#!/usr/bin/env bash
# The real program on screens smaller than its window, under a window manager
# (openbox): 1366 x 768 at 125 % (1093 x 614 in Qt's units) and 1920 x 1080 at
# 200 % (960 x 540). The window opens inside the screen, frame and all; the
# wheel scrolls to the buttons, the X pointer clicks them, and the picture then
# shows what they drew.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"
work=$(mktemp -d)

# The colour of the window's pixel at (X, Y) in screen pixels, as "R,G,B".
pixel() {
    import -silent -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:
}
# Whether the 3 x 3 screen pixels around (X, Y) hold black: a one-pixel line
# at a fractional scale may fall on either side of the exact product.
black_near() {
    import -silent -window "$window" "$work/shot.png"
    [ "$(convert "$work/shot.png" -crop "3x3+$(($1 - 1))+$(($2 - 1))" +repage -format '%[fx:minima]' info:)" = "0" ]
}
white_around() {
    import -silent -window "$window" "$work/shot.png"
    [ "$(convert "$work/shot.png" -crop "7x7+$(($1 - 3))+$(($2 - 3))" +repage -format '%[fx:minima]' info:)" = "1" ]
}

# try SCREEN SCALE
try() {
    local screen=$1 scale=$2
    local screen_width=${screen%x*} screen_height=${screen#*x}
    start_xvfb "$screen"
    trap 'end_x11_session; rm -rf "$work"' EXIT
    start_openbox "$work/openbox.log"
    # Every window the window manager maps, as it maps it.
    xev -root -event substructure >"$work/xev.log" &
    xev_pid=$!
    QT_SCALE_FACTOR=$scale start_program "$program"

    window=$(wait_for_window Form1)
    check "$screen at $scale: the window opens" [ -n "$window" ]
    [ -n "$window" ] || return 0
    framed() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; }
    eventually framed
    sleep 0.5 # the program fits its frame into the screen after its first frame
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$window" |
        sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p; s/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' ')
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    check "$screen at $scale: the title bar is on the screen" [ $((y - top)) -ge 0 -a $((x - left)) -ge 0 ]
    check "$screen at $scale: the bottom edge is on the screen" [ $((y + height + bottom)) -le "$screen_height" ]
    check "$screen at $scale: the right edge is on the screen" [ $((x + width + right)) -le "$screen_width" ]

    # The window opens at the size it keeps: when it first appears its client
    # area already fits the screen's free area (the frame is the window
    # manager's, and only known once the window is mapped).
    kill "$xev_pid"
    wait "$xev_pid" 2>/dev/null || true
    local first_width first_height area_width area_height
    read -r first_width first_height < <("$(dirname "${BASH_SOURCE[0]}")/first_map.py" "$work/xev.log" "$window")
    read -r area_width area_height < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f3,4)
    fits_at_first_map() {
        [ -n "$first_width" ] && [ $((first_width - left - right)) -le "$area_width" ] &&
            [ $((first_height - top - bottom)) -le "$area_height" ]
    }
    check "$screen at $scale: at its first map the window fits the screen's free area" fits_at_first_map

    # Units of the layout to screen pixels; the layout is 653 units high and,
    # scrolled to its end, its bottom lies at the window's bottom edge.
    to_screen() { awk -v u="$1" -v s="$scale" 'BEGIN { printf "%d", u * s + 0.5 }'; }
    from_bottom() { echo $((height - $(to_screen $((653 - $1))))); }

    # It opens at the top of its layout: the picture's top edge 8 units down.
    check "$screen at $scale: the window opens at the top of its layout" \
        [ "$(pixel "$(to_screen 100)" "$(to_screen 4)")" != "255,255,255" -a \
          "$(pixel "$(to_screen 100)" "$(to_screen 12)")" = "255,255,255" ]

    # The factor 2 typed into its field, reached with Tab.
    xdotool windowfocus --sync "$window"
    xdotool key Tab Tab Tab ctrl+a
    xdotool type 2
    # The wheel over the picture scrolls to the end of the layout.
    xdotool mousemove --window "$window" "$(to_screen 300)" "$(to_screen 100)"
    xdotool click --repeat 20 --delay 20 5
    sleep 0.3
    # A click on the scale button doubles the figure: its vertex (444, 388) in
    # the picture lies at (460, 396) in the layout.
    xdotool mousemove --window "$window" "$(to_screen 68)" "$(from_bottom 628)" click 1
    check "$screen at $scale: the scale button, clicked after scrolling, doubles the figure" \
        eventually black_near "$(to_screen 460)" "$(from_bottom 396)"
    check "$screen at $scale: the figure at factor 1 is gone" \
        white_around "$(to_screen 410)" "$(from_bottom 326)"
    # The translation button leaves the axes alone.
    xdotool mousemove --window "$window" "$(to_screen 276)" "$(from_bottom 628)" click 1
    check "$screen at $scale: the translation button, clicked after scrolling, clears the figure" \
        eventually white_around "$(to_screen 460)" "$(from_bottom 396)"
    check "$screen at $scale: the vertical axis stays" black_near "$(to_screen 360)" "$(from_bottom 400)"

    end_x11_session
}

try 1366x768 1.25
try 1920x1080 2
report "small screens"
