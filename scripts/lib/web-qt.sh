# Qt for WebAssembly, built once from Debian's own source of the Qt that Debian
# ships, with Debian's Emscripten, into the cache beside Qt for Windows. Source
# it; it expects common.sh and qt-source.sh to be sourced first.
#
# web_qt_prefix prints where that Qt lives, building it first if it is not
# there yet. A second run finds it and returns at once.

# How Qt is configured: a change of any of these is a new cache entry. Only
# what the program uses: widgets drawn with the raster engine, PNG for its
# icon, no threads (a page needs no special server headers then).
WEB_QT_OPTIONS=(-platform wasm-emscripten -release -static -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
    -no-feature-thread -no-feature-network -no-feature-sql -no-feature-testlib
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-dbus
    -no-feature-gif -no-feature-ico -no-feature-jpeg)
WEB_QT_PACKAGES=(emscripten qt6-base-dev qt6-base-dev-tools ninja-build cmake dpkg-dev)

# Emscripten's JavaScript tools look for their Node.js modules (acorn) where
# Debian puts them, which a Node.js from elsewhere does not. Qt's build wants
# an Emscripten SDK folder (EMSDK) whose .emscripten names where emcc lives
# inside it; Debian's emcc lives in /usr/bin, so the cache holds a small
# folder that says just that.
web_qt_environment() {
    local cache=$1
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    export EMSDK="$cache/emsdk"
    if [ ! -f "$EMSDK/.emscripten" ]; then
        mkdir -p "$EMSDK/bin"
        ln -sf /usr/bin/emcc "$EMSDK/bin/emcc"
        echo "EMSCRIPTEN_ROOT = 'bin'" >"$EMSDK/.emscripten"
    fi
}

web_qt_cache() {
    local key
    key=$(printf '%s\n' "$(debian_qt_version)" "$(dpkg-query -W -f='${Version}' emscripten)" \
        "${WEB_QT_OPTIONS[@]}" | sha256sum | cut -c1-12)
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/transform2d/qt-$(debian_qt_version | cut -d+ -f1)-wasm-$key"
}

web_qt_prefix() {
    local cache
    cache=$(web_qt_cache)
    if [ ! -f "$cache/configured" ]; then
        echo "Building Qt for WebAssembly from Debian's source into $cache (about 25 minutes on two cores)" >&2
        rm -rf "$cache"
        web_qt_environment "$cache"
        local source
        source=$(debian_qt_source)
        mkdir -p "$cache/qtbase"
        (cd "$cache/qtbase" &&
            "$source/configure" -prefix "$cache/qtbase" "${WEB_QT_OPTIONS[@]}" -- -G Ninja \
                -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
                -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
                >"$cache/configure.log" 2>&1) || {
            echo "Configuring Qt for WebAssembly failed; see $cache/configure.log" >&2
            return 1
        }
        cp -r "$source/LICENSES" "$cache/qtbase/LICENSES"
        touch "$cache/configured"
    fi
    web_qt_environment "$cache"
    # Quick when everything is built already.
    ninja -C "$cache/qtbase" -j "$JOBS" >"$cache/build.log" 2>&1 || {
        echo "Building Qt for WebAssembly failed; see $cache/build.log" >&2
        return 1
    }
    echo "$cache/qtbase"
}
