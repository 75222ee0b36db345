#!/usr/bin/env bash
# The tests that drive the real program fail at once, naming its exit status,
# when the program ends while they use it, instead of waiting out their time
# limit: run here against a stand-in that aborts a second after it starts.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../packaging/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/aborts" <<'SCRIPT'
#!/bin/sh
sleep 1
kill -ABRT $$
SCRIPT
chmod +x "$work/aborts"

for test in window_test.sh small_screen_test.sh; do
    start=$(date +%s)
    status=0
    timeout 100 "$here/$test" "$work/aborts" >"$work/out" 2>&1 || status=$?
    elapsed=$(($(date +%s) - start))
    check "$test fails when the program ends" [ "$status" -ne 0 -a "$status" -ne 124 ]
    check "$test names the program's exit status" \
        grep -q 'the program ended while the test was using it (status 134, SIGABRT)' "$work/out"
    check "$test fails within 10 s (took ${elapsed} s)" [ "$elapsed" -lt 10 ]
done
report "x11 harness"
