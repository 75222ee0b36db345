# Shared by the scripts in this folder: package installation and the build.
# Source it; it expects `set -euo pipefail` in the caller.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

# Packages needed to build the program.
BUILD_PACKAGES=(cmake make g++ ccache qt6-base-dev libfontconfig-dev fonts-dejavu-core)
# And those the tests need besides.
TEST_PACKAGES=(libgtest-dev xvfb xauth x11-utils xdotool imagemagick openbox
    desktop-file-utils appstream dpkg-dev file binutils-mingw-w64-x86-64 libxml2-utils
    weston qt6-wayland lintian dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 procps)

# Compiled objects are kept beside the Qt caches and shared by every build
# folder and every clone: .ci/run builds the program six times (release,
# sanitizers, ARM twice, Windows, the page) and the core for fuzzing, and a clean
# clone would otherwise compile each file of each from nothing. Paths inside
# the clone are hashed relative to it, so another clone finds the same
# entries. CMake reads the launchers when it first configures a folder; the
# Qt builds turn them off (qt_cache_step).
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/transform2d/ccache}
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-2G}
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the named Debian packages are missing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Missing packages: ${missing[*]}. Install them with your package manager." >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    # One script at a time: .ci/run builds the Qt caches beside the tests,
    # and apt-get refuses to start while another holds its lock.
    local lock
    exec {lock}>"${TMPDIR:-/tmp}/.transform2d-apt-$(id -u).lock"
    flock "$lock"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    exec {lock}>&-
}

# Configures and builds into the given folder, warnings failing the build;
# further arguments go to CMake.
build_into() {
    local dir=$1
    shift
    build_targets_into "$dir" all "$@"
}

# The same for the named targets only ("all" for every one):
#   build_targets_into DIR "TARGET..." [CMake arguments]
# One script at a time per folder: the scripts may run side by side and share
# the release folder (build_linux_reference).
build_targets_into() {
    local dir=$1 targets=$2 lock
    shift 2
    mkdir -p "$dir"
    exec {lock}>"$dir/.transform2d-lock"
    flock "$lock"
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
    # Progress lines left out; warnings, errors and a failing status come through.
    # shellcheck disable=SC2086 # the targets are words
    cmake --build "$dir" --parallel "$JOBS" --target $targets -- --no-print-directory |
        { grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built|Automatic|Running)' || true; }
    exec {lock}>&-
}

# The Linux program and its core's numbers, which the other platforms' must
# match: built in the release folder as scripts/test configures it, so that
# after scripts/test nothing is compiled again.
LINUX_REFERENCE=$ROOT/build
build_linux_reference() { # TARGET...
    build_targets_into "$LINUX_REFERENCE" "$*" -DTRANSFORM2D_BUILD_TESTS=ON
}

# Packs the build folder's Debian package, checks it with lintian (errors
# fail) and prints its path.
pack_deb() {
    local out=$1 deb
    rm -f "$out"/transform2d_*.deb
    (cd "$out" && cpack -G DEB >/dev/null)
    deb=$(ls "$out"/transform2d_*.deb)
    lintian --fail-on error "$deb" >&2
    echo "$deb"
}

# Starts Xvfb on a free display, with a screen of the given size (1280x1024 if
# none is given), and sets DISPLAY and XVFB_PID; it ends with the calling
# script. It returns once the server has answered a client.
#
# A server that is shutting down gives up its display number before it has
# finished, and a new server takes that number while the old one is still
# cleaning up after it; a window manager then once failed to connect to the
# new server. So servers are started and stopped one at a time, each stop
# waiting until the server is gone, under a lock that the project's scripts
# share. The server does not reset when its last client leaves (-noreset), so
# that a client that connects just then is not turned away.
start_xvfb() {
    local size=${1:-1280x1024}
    local log display="" # set by start_xvfb_locked
    log=$(mktemp)
    with_xvfb_lock start_xvfb_locked "$size" "$log"
    if [ -z "$display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    export DISPLAY=":$display"
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    trap stop_xvfb EXIT
}

start_xvfb_locked() {
    local size=$1 log=$2 fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" {XVFB_LOCK}>&- >"$log" 2>&1 &
    XVFB_PID=$!
    read -r display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ] || ! DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; then
        stop_xvfb_locked
        display=""
    fi
}

# Ends the server start_xvfb started and waits until it is gone.
stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] || return 0
    with_xvfb_lock stop_xvfb_locked
}

stop_xvfb_locked() {
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

with_xvfb_lock() {
    exec {XVFB_LOCK}>"${TMPDIR:-/tmp}/.transform2d-xvfb-$(id -u).lock"
    flock "$XVFB_LOCK"
    local status=0
    "$@" || status=$?
    flock -u "$XVFB_LOCK"
    exec {XVFB_LOCK}>&-
    return "$status"
}

# Starts the program on a virtual display of its own (of the given size, or
# start_xvfb's), saves a screenshot of its window to the given file and ends
# both.
screenshot_program() {
    local program=$1 out=$2
    start_xvfb ${3:+"$3"}
    "$program" &
    local pid=$!
    for _ in $(seq 100); do
        xwininfo -name Form1 >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 0.5
    import -silent -window Form1 "$out"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    stop_xvfb
}
