#!/usr/bin/env bash
# Starts the real program on a real X server (Xvfb), under a window manager that
# gives the window a frame (openbox), and uses it through the X keyboard: the
# window's caption and size, the start picture, the track bar and what its
# partial repaints leave on the screen, the error box for
# a factor that is not a whole number, and the track bar's fill in a window made
# smaller than the picture, which reaches as far as the window's frame.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

# The colour of a pixel of the window as "R,G,B".
pixel() {
    import -silent -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:
}
# The picture's own coordinates: the image control sits at (16, 8).
is_black() { [ "$(pixel $((16 + $1)) $((8 + $2)))" = "0,0,0" ]; }
is_white() { [ "$(pixel $((16 + $1)) $((8 + $2)))" = "255,255,255" ]; }

work=$(mktemp -d)
start_xvfb
trap 'end_x11_session; rm -rf "$work"' EXIT
start_openbox "$work/openbox.log"
start_program "$program"

window=$(wait_for_window Form1)
check "a window captioned Form1 opens" [ -n "$window" ]
[ -n "$window" ] || exit 1

geometry=$(xwininfo -id "$window")
check "client area is 722 x 653" \
    grep -q -E 'Width: 722$' <<<"$geometry"
check "client area is 722 x 653" \
    grep -q -E 'Height: 653$' <<<"$geometry"

check "the window's class names the desktop entry" \
    grep -q '= "transform2d", "dev.transform2d.Transform2D"$' <(xprop -id "$window" WM_CLASS)

has_icon() { grep -q 'Icon (48 x 48)' <<<"$(xprop -id "$window" _NET_WM_ICON)"; }
check "the window carries the program's icon" eventually has_icon
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
# Every size shipped but 256, which would take the property past the largest
# request an X server takes without the BIG-REQUESTS extension; Qt leaves it out.
check "the window's icon comes in every size shipped" \
    [ "$icons" = "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ]

check "start picture: horizontal axis" eventually is_black 0 248
# Where everything fits the window has no scroll bars: it shows exactly what
# the picture at the top of the README shows.
matches_readme() {
    import -silent -window "$window" "$work/window.png"
    [ "$(compare -metric AE "$work/window.png" "$(dirname "${BASH_SOURCE[0]}")/../../docs/window.png" null: 2>&1)" = "0" ]
}
check "the window shows the README's picture, pixel for pixel" eventually matches_readme
check "start picture: vertical axis" is_black 344 0
check "start picture: figure vertex" is_black 394 318
check "start picture: white elsewhere" is_white 100 100

# The picture as the first frame painted it whole, to compare with what the
# window shows after repainting only what each change touched.
picture_area() {
    import -silent -window "$window" "$work/shot.png"
    convert "$work/shot.png" -crop 689x497+16+8 +repage "$work/$1.png"
}
picture_area start
shows_start_picture() {
    picture_area now
    [ "$(compare -metric AE "$work/start.png" "$work/now.png" null: 2>&1)" = "0" ]
}
# Whether the rectangle X Y W H of the picture is white all over.
area_is_white() {
    picture_area now
    [ "$(convert "$work/now.png" -crop "$3x$4+$1+$2" +repage -format '%[fx:minima]' info:)" = "1" ]
}

xdotool windowfocus --sync "$window"
xdotool key Right
check "Right turns the figure half a turn" eventually is_black 294 178
check "Right turns the figure half a turn" is_white 394 318
check "nothing of the figure at 0 is left on the screen" area_is_white 394 278 81 41
xdotool key Left Right Left
check "back at 0, the window shows the start picture pixel for pixel" eventually shows_start_picture
xdotool key Right
check "Right turns the figure half a turn again" eventually is_black 294 178

# Tab to the factor field, type a factor that is not a whole number, back-tab to
# the scale button and press it.
xdotool key Tab Tab Tab ctrl+a
xdotool type "2x"
xdotool key shift+Tab shift+Tab space
box=$(wait_for_window transform2d)
check "the error box opens, titled with the application title" [ -n "$box" ]
check "the picture shows the axes only" eventually is_white 294 178
if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box"
    xdotool key Return
    box_closed() { [ -z "$(xdotool search --onlyvisible --name '^transform2d$' 2>/dev/null)" ]; }
    check "OK closes the error box" eventually box_closed
fi
check "the program goes on" kill -0 "$PROGRAM_PID"

# Made smaller than the picture, the window's frame ends inside it. A track bar
# change fills white as far as the frame's outer edge, while the axes it then
# draws end at the client edge: the axis pixels between the two turn white, and
# those beyond the frame keep their black. The window is then enlarged again to
# show them.
xdotool windowfocus --sync "$window"
xdotool windowsize --sync "$window" 400 300 || true
small_client() { xwininfo -id "$window" | grep -q -E 'Width: 400$'; }
check "the window can be made smaller than the picture" eventually small_client
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_width=$((400 + left + right))
outer_height=$((300 + top + bottom))
check "the window manager gives the window a frame" [ $((left + right + top + bottom)) -gt 0 ]
xdotool key shift+Tab Right
sleep 0.5
xdotool windowsize --sync "$window" 722 653 || true
large_client() { xwininfo -id "$window" | grep -q -E 'Width: 722$'; }
check "the window can be enlarged again" eventually large_client
check "the fill reaches the frame's right edge" eventually is_white $((outer_width - 1)) 248
check "the fill covers the axis beyond the client edge" is_white 400 248
check "the fill stops at the frame's right edge" is_black "$outer_width" 248
check "the fill reaches the frame's bottom edge" is_white 344 $((outer_height - 1))
check "the fill covers the axis below the client edge" is_white 344 300
check "the fill stops at the frame's bottom edge" is_black 344 "$outer_height"

report "x11 window"
