#!/usr/bin/env bash
# The web build's core against the Linux build's over the same cases: a
# million generated ones, by block digest, and those nearest half-way between
# two pixels, in full.
#   same_numbers.sh LINUX_SCENE_CASES NODE WEB_SCENE_CASES_JS
set -euo pipefail
linux=$1 web=$3
# Without fetch(), which this Emscripten's start-up code would take for a browser's.
node=("$2" --no-experimental-fetch)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux" near-halves 20 >"$work/near-halves"
"$linux" list <"$work/near-halves" >"$work/linux-near"
"${node[@]}" "$web" list <"$work/near-halves" >"$work/web-near"
"$linux" digest 0 1000000 >"$work/linux"
"${node[@]}" "$web" digest 0 1000000 >"$work/web"
diff -q "$work/linux-near" "$work/web-near" >/dev/null || {
    echo "FAILED: cases near half-way differ:"; diff "$work/linux-near" "$work/web-near" | head; exit 1; }
diff -q "$work/linux" "$work/web" >/dev/null || {
    echo "FAILED: blocks differ:"; diff "$work/linux" "$work/web" | head; exit 1; }
echo "the same numbers: $(wc -l <"$work/linux") blocks of 10 000 cases and $(wc -l <"$work/near-halves") cases near half-way"
