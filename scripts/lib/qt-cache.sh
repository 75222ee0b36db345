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
qt_cache_build() {
    local cache=$1 what=$2 duration=$3 configure=$4
    shift 4
    [ -f "$cache/installed" ] && return 0
    echo "Building $what from Debian's source into $cache ($duration)" >&2
    rm -rf "$cache"
    mkdir -p "$cache/build"
    local source="$cache/source" patch
    debian_qt_unpack "$source"
    for patch in "$@"; do
        patch -d "$source" -p1 --quiet --forward <"$patch"
    done
    local step
    for step in configure build install; do
        if ! qt_cache_step "$step" "$cache" "$source" "$configure" >"$cache/$step.log" 2>&1; then
            echo "The $step step of $what failed; see $cache/$step.log" >&2
            return 1
        fi
    done
    # Qt is LGPL-3: its licences go wherever the programs built with it go.
    cp -r "$source/LICENSES" "$cache/qt/LICENSES"
    # So do the fonts that Qt for WebAssembly embeds.
    mkdir -p "$cache/qt/font-licenses"
    cp "$source"/src/3rdparty/wasm/*-LICENSE "$cache/qt/font-licenses/"
    rm -rf "$source" "$cache/build"
    touch "$cache/installed"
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
