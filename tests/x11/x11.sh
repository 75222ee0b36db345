# Shared by the tests that drive the real program on Xvfb: counting checks
# (check.sh), waiting for the program, and a window manager. Source it after
# scripts/lib/common.sh.

source "$(dirname "${BASH_SOURCE[0]}")/../packaging/check.sh"

# Runs the command until it succeeds, for up to five seconds: the program
# answers input in its own time.
eventually() {
    for _ in $(seq 25); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# Waits up to five seconds for the window of that name; prints its id.
wait_for_window() {
    local id=""
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# Starts openbox, which frames windows as a desktop does, and waits for it.
# Sets WM_PID; its log goes to the given file.
start_openbox() {
    openbox --sm-disable --config-file /dev/null >"$1" 2>&1 &
    WM_PID=$!
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    eventually wm_running || { echo "the window manager did not start" >&2; cat "$1" >&2; return 1; }
}
