# Qt for Windows, built once from Debian's own source of the Qt that Debian
# ships, with Debian's MinGW-w64, into a cache outside the clone. Source it;
# it expects common.sh and qt-source.sh to be sourced first.
#
# windows_qt_prefix prints where that Qt lives, building it first if it is not
# there yet. A second run finds it and returns at once.

# How Qt is configured: a change of any of these is a new cache entry.
WINDOWS_QT_OPTIONS=(-release -no-opengl -no-icu -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
    -no-feature-tabletevent -no-feature-network -no-feature-sql
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml
    -no-feature-dbus -xplatform win32-g++)
# Only the parts the program and its tests load, and the WinMain entry point
# of a GUI program. Adding one here builds just that in the existing cache.
WINDOWS_QT_TARGETS=(Core Gui Widgets Test EntryPointImplementation QWindowsIntegrationPlugin
    QOffscreenIntegrationPlugin QWindowsVistaStylePlugin)
WINDOWS_QT_PACKAGES=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
    ninja-build cmake dpkg-dev)

windows_qt_version() {
    debian_qt_version
}

windows_qt_cache() {
    local key
    key=$(printf '%s\n' "$(windows_qt_version)" "${WINDOWS_QT_OPTIONS[@]}" |
        sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/transform2d/qt-$(windows_qt_version | cut -d+ -f1)-win64-$key"
}

windows_qt_prefix() {
    local cache
    cache=$(windows_qt_cache)
    if [ ! -f "$cache/configured" ]; then
        echo "Building Qt for Windows from Debian's source into $cache (about an hour on two cores)" >&2
        rm -rf "$cache"
        local source
        source=$(debian_qt_source)
        mkdir -p "$cache/qtbase"
        # The toolchain goes with the cache: Qt's build reads it again whenever it
        # reconfigures itself, long after this clone may be gone.
        cp "$ROOT/cmake/mingw-w64-x86_64.cmake" "$cache/"
        # Built where it is used: the build folder is its own prefix, nothing to install.
        (cd "$cache/qtbase" &&
            "$source/configure" -prefix "$cache/qtbase" "${WINDOWS_QT_OPTIONS[@]}" -- -G Ninja \
                -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
                -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
                -DQT_QMAKE_TARGET_MKSPEC=win32-g++ >"$cache/configure.log" 2>&1) || {
            echo "Configuring Qt for Windows failed; see $cache/configure.log" >&2
            return 1
        }
        cp -r "$source/LICENSES" "$cache/qtbase/LICENSES"
        touch "$cache/configured"
    fi
    # Quick when everything is built already.
    ninja -C "$cache/qtbase" -j "$JOBS" "${WINDOWS_QT_TARGETS[@]}" >"$cache/build.log" 2>&1 || {
        echo "Building Qt for Windows failed; see $cache/build.log" >&2
        return 1
    }
    echo "$cache/qtbase"
}
