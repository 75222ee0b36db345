# Shared by the tests that drive the real program on Xvfb: counting checks
# (check.sh), the program under test, waiting for its windows, and a window
# manager. Source it after scripts/lib/common.sh.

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

# "status N", with the signal's name when a signal ended the process.
describe_status() {
    if [ "$1" -gt 128 ] && kill -l $(($1 - 128)) >/dev/null 2>&1; then
        echo "status $1, SIG$(kill -l $(($1 - 128)))"
    else
        echo "status $1"
    fi
}

# Starts the program under test in the background and sets PROGRAM_PID. From
# then on the test expects it to run until stop_program: if it ends before,
# nothing the test waits for will come (and ImageMagick's import, asked for a
# window that has gone, waits for a click instead), so the test fails at once,
# naming the program's exit status, and its helpers are ended with it.
start_program() {
    local test_pid=$$ pid_file
    pid_file=$(mktemp)
    (
        "$@" &
        echo $! >"$pid_file"
        status=0
        wait $! || status=$?
        echo "FAILED: the program ended while the test was using it ($(describe_status "$status"))" >&2
        # The test's own helpers go at once; its display goes with the test.
        kill -TERM "$test_pid"
        for child in $(pgrep -P "$test_pid"); do
            [ "$child" = "${XVFB_PID:-}" ] || [ "$child" = "$BASHPID" ] || kill -TERM "$child" 2>/dev/null || true
        done
    ) &
    PROGRAM_WATCHER=$!
    trap 'exit 1' TERM
    until [ -s "$pid_file" ]; do sleep 0.01; done
    PROGRAM_PID=$(cat "$pid_file")
    rm -f "$pid_file"
}

# Ends the program started by start_program, as the test means to.
stop_program() {
    [ -n "${PROGRAM_WATCHER:-}" ] || return 0
    kill "$PROGRAM_WATCHER" 2>/dev/null || true
    wait "$PROGRAM_WATCHER" 2>/dev/null || true
    kill "$PROGRAM_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.1; done
    PROGRAM_WATCHER=""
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
# Sets WM_PID; its log goes to the given file. An openbox that could not
# connect is started again, twice at most, and each failure is shown.
start_openbox() {
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    for _ in 1 2 3; do
        openbox --sm-disable --config-file /dev/null >"$1" 2>&1 &
        WM_PID=$!
        eventually wm_running && return 0
        echo "the window manager did not start on $DISPLAY:" >&2
        cat "$1" >&2
        stop_openbox
    done
    return 1
}

stop_openbox() {
    [ -n "${WM_PID:-}" ] || return 0
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=""
}

# Ends what the test started on its display, the display last.
end_x11_session() {
    stop_program
    stop_openbox
    stop_xvfb
}
