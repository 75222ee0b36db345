#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) puts the program, its
# libraries and a Start-menu entry in place, the installed program opens its
# window, and the uninstaller takes away what was installed.
set -euo pipefail
installer=$1
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/lib/common.sh"
source "$here/../x11/x11.sh"
wine() { WINEPATH="" QT_PLUGIN_PATH="" "$TRANSFORM2D_WINE" "$@"; }
prefix=$WINEPREFIX
installed="$prefix/drive_c/Program Files/Transform2D"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Transform2D"

# A copy left by an earlier run goes first.
[ -x "$installed/Uninstall.exe" ] && wine "$installed/Uninstall.exe" /S "_?=C:\\Program Files\\Transform2D" || true
rm -rf "$installed" "$menu"

wine "$installer" /S
check "the program is installed" test -f "$installed/transform2d.exe"
check "with Qt's libraries beside it" test -f "$installed/Qt6Widgets.dll"
check "with the Windows platform plugin" test -f "$installed/platforms/qwindows.dll"
check "with the licences" test -f "$installed/licenses/Qt/LGPL-3.0-only.txt"
check "with an uninstaller" test -f "$installed/Uninstall.exe"
check "the Start menu has an entry for it" test -f "$menu/Transform2D.lnk"

start_xvfb
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
wine "$installed/transform2d.exe" &
pid=$!
window=""
for _ in $(seq 10); do window=$(wait_for_window Form1); [ -n "$window" ] && break; done
check "the installed program opens its window" test -n "$window"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# Run in place (_?=) so that it ends before this script goes on.
wine "$installed/Uninstall.exe" /S "_?=C:\\Program Files\\Transform2D"
check "the uninstaller removes the program" test ! -e "$installed/transform2d.exe"
check "and its libraries" test ! -e "$installed/Qt6Widgets.dll"
check "and the Start-menu entry" test ! -e "$menu/Transform2D.lnk"
rm -f "$installed/Uninstall.exe"
report "installer"
