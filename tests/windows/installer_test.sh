#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) puts the program, its
# libraries, its licences and a Start-menu entry in place, the installed
# program opens its window, and the uninstaller takes away what was installed.
# (Wine's user is an administrator, so the installer takes the folders for
# all users; for others it installs into their own.)
set -euo pipefail
installer=$1
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/lib/common.sh"
source "$here/../x11/x11.sh"
# Wine's server keeps the display its first program found; each display here
# is new, so the server of an earlier run goes first.
stop_wine() { /usr/lib/wine/wineserver -k 2>/dev/null || true; }
wine() { WINEPATH="" QT_PLUGIN_PATH="" QT_QPA_FONTDIR="" "$TRANSFORM2D_WINE" "$@"; }
installed_folder() { find "$WINEPREFIX/drive_c" -path '*/Programs/Transform2D/transform2d.exe' -printf '%h\n' | head -n 1; }
menu_entry() { find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Transform2D/Transform2D.lnk' | head -n 1; }
# Runs the uninstaller in place (_?=) so that it ends before this script goes on.
uninstall() {
    local folder=$1 windows
    windows=$(wine winepath -w "$folder" 2>/dev/null | tr -d '\r')
    wine "$folder/Uninstall.exe" /S "_?=$windows"
}

# A copy left by an earlier run goes first.
leftover=$(installed_folder)
[ -n "$leftover" ] && uninstall "$leftover" && rm -rf "$leftover"

wine "$installer" /S
installed=$(installed_folder)
check "the program is installed" test -n "$installed"
[ -n "$installed" ] || { report "installer"; exit 1; }
check "with Qt's libraries beside it" test -f "$installed/Qt6Widgets.dll"
check "with the Windows platform plugin" test -f "$installed/platforms/qwindows.dll"
check "with Qt's licence and where its source is" \
    test -f "$installed/licenses/Qt/LGPL-3.0-only.txt" -a -f "$installed/licenses/Qt/Qt-source.txt"
check "with an uninstaller" test -f "$installed/Uninstall.exe"
menu=$(menu_entry)
check "the Start menu has an entry for it" test -n "$menu"

stop_wine
start_xvfb
trap 'stop_wine; stop_xvfb' EXIT
wine "$installed/transform2d.exe" &
pid=$!
window=""
for _ in $(seq 10); do window=$(wait_for_window Form1); [ -n "$window" ] && break; done
check "the installed program opens its window" test -n "$window"
stop_wine
wait "$pid" 2>/dev/null || true

uninstall "$installed"
check "the uninstaller removes the program" test ! -e "$installed/transform2d.exe"
check "and its libraries" test ! -e "$installed/Qt6Widgets.dll"
check "and its licences" test ! -e "$installed/licenses"
check "and the Start-menu entry" test -z "$(menu_entry)"
rm -rf "$installed" # the uninstaller run in place stays behind
report "installer"
