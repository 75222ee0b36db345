#!/usr/bin/env bash
# The command line, without a display: what each invocation prints where, and
# its exit status. Qt's own options still reach Qt.
set -euo pipefail
program=$1
version=$2
source "$(dirname "${BASH_SOURCE[0]}")/../packaging/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$program")
usage_hint="; see '$name --help'"

# expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGUMENT...: runs the program
# without a display and checks its status and both outputs against whole-text
# standard output against a pattern for all of it (grep -x -z -P), standard
# error against one exact line ('' for nothing).
expect() {
    local status=$1 out=$2 err=$3
    shift 3
    local actual=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@" \
        >"$work/out" 2>"$work/err" || actual=$?
    check "'$*': status $status" test "$actual" -eq "$status"
    if [ -z "$out" ]; then
        check "'$*': nothing on standard output" test ! -s "$work/out"
    else
        check "'$*': standard output" grep -q -x -z -P "$out" "$work/out"
    fi
    if [ -z "$err" ]; then
        check "'$*': nothing on standard error" test ! -s "$work/err"
    else
        printf '%s\n' "$err" >"$work/expected"
        check "'$*': one line on standard error" cmp -s "$work/expected" "$work/err"
    fi
}

help="Usage: $name \\[OPTION\\]\\.\\.\\.\\n(.*\\n)*  -h, --help .*\\n      --version .*\\n(.*\\n)*"
#      status  standard output                standard error                          arguments
expect 0 "$help" '' --help
expect 0 "$help" '' -h
expect 0 "transform2d $version\\n" '' --version
expect 0 "transform2d $version\\n" '' -platform offscreen --version
expect 0 "$help" '' --version --help
expect 2 '' "$name: unknown option '--bogus'$usage_hint" --bogus
expect 2 '' "$name: unknown option '-x'$usage_hint" -x
expect 2 '' "$name: unknown option '--platform=xcb'$usage_hint" --platform=xcb
expect 2 '' "$name: unknown option '--helpme'$usage_hint" --helpme --help
expect 2 '' "$name: unexpected argument 'picture.png'$usage_hint" picture.png
expect 2 '' "$name: unexpected argument '--help'$usage_hint" -- --help
expect 2 '' "$name: option '-style' needs a value$usage_hint" -style
# Without a display the program still says that in its one line: Qt's options pass.
expect 1 '' "$name: cannot open a display (DISPLAY is not set; WAYLAND_DISPLAY is not set)" -reverse -style fusion

# Qt takes its own options, in either form, and the window opens.
for options in "-platform offscreen -reverse -style=fusion" "--platform offscreen --qwindowgeometry 800x700+0+0" \
    "-platform offscreen -widgetcount -stylesheet=/dev/null"; do
    status=0
    # shellcheck disable=SC2086 # the options are words
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" timeout 2 "$program" $options \
        >/dev/null 2>"$work/err" || status=$?
    check "'$options' runs until ended (status $status)" test "$status" -eq 124
done

report "command line"
