# The cache of Qt builds outside the clone, shared by Qt for Windows and Qt
# for WebAssembly. Each entry is Qt installed into a plain prefix, with its
# licences beside it; the unpacked source and the build tree are deleted once
# it is installed, so an entry is a few hundred files of headers, libraries and
# CMake packages. Source it; it expects common.sh and qt-source.sh first.

# Prints the folder of the entry for the given platform and what else makes
# it (a toolchain's version, configure options, patches): a change of any of
# them, or of Debian's Qt, is a new entry.
qt_cache_entry() {
    local platform=$1 key
    shift
    key=$(printf '%s\n' installed "$(debian_qt_version)" "$@" | sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/transform2d/qt-$(debian_qt_version | cut -d+ -f1)-$platform-$key"
}

# Builds and installs the entry unless it is there already:
#   qt_cache_build ENTRY WHAT DURATION CONFIGURE [PATCH...]
# CONFIGURE is a function called in the build folder with the entry and the
# unpacked source; it must configure with "-prefix ENTRY/qt". The patches are
# applied to the source first. What goes wrong is in ENTRY's logs.
#
# One build of an entry at a time: a second script that asks for it (.ci/run
# builds the caches in the background while the Windows and web stages start)
# waits for the first and then finds it installed, or fails at once if that
# build failed, rather than spending half an hour failing again.
qt_cache_build() {
    local cache=$1 what=$2 duration=$3 configure=$4
    shift 4
    [ -f "$cache/installed" ] && return 0
    local lock status=0
    mkdir -p "$(dirname "$cache")"
    exec {lock}>"$cache.lock"
    if ! flock -n "$lock"; then
        echo "Waiting for another script's build of $what" >&2
        flock "$lock"
        if [ ! -f "$cache/installed" ]; then
            echo "That build of $what failed; see the logs in $cache" >&2
            exec {lock}>&-
            return 1
        fi
    fi
    qt_cache_build_locked "$cache" "$what" "$duration" "$configure" "$@" || status=$?
    exec {lock}>&-
    return "$status"
}

# Called where a failing command does not stop the script: each is checked.
qt_cache_build_locked() {
    local cache=$1 what=$2 duration=$3 configure=$4
    shift 4
    [ -f "$cache/installed" ] && return 0
    local started=$SECONDS
    echo "Building $what from Debian's source into $cache ($duration)" >&2
    rm -rf "$cache"
    mkdir -p "$cache/build" || return 1
    local source="$cache/source" patch
    debian_qt_unpack "$source" || return 1
    for patch in "$@"; do
        patch -d "$source" -p1 --quiet --forward <"$patch" || return 1
    done
    local step
    for step in configure build install; do
        if ! qt_cache_step "$step" "$cache" "$source" "$configure" >"$cache/$step.log" 2>&1; then
            echo "The $step step of $what failed; see $cache/$step.log" >&2
            return 1
        fi
    done
    # Qt is LGPL-3: its licences go wherever the programs built with it go.
    cp -r "$source/LICENSES" "$cache/qt/LICENSES" || return 1
    # So do the fonts that Qt for WebAssembly embeds.
    mkdir -p "$cache/qt/font-licenses" || return 1
    cp "$source"/src/3rdparty/wasm/*-LICENSE "$cache/qt/font-licenses/" || return 1
    rm -rf "$source" "$cache/build"
    touch "$cache/installed" || return 1
    echo "$what built and installed in $((SECONDS - started)) s" >&2
}

qt_cache_step() {
    local step=$1 cache=$2 source=$3 configure=$4
    case "$step" in
        # Qt is built once per entry: nothing to gain from the compiler cache.
        configure) (cd "$cache/build" && unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER &&
            "$configure" "$cache" "$source") ;;
        build) cmake --build "$cache/build" --parallel "$JOBS" ;;
        install) cmake --install "$cache/build" ;;
    esac
}
