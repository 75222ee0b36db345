# The web page's build, with Debian's Emscripten. Source it after common.sh.

WEB_PAGE_PACKAGES=(emscripten esbuild cmake make fonttools python3-brotli fonts-dejavu-core brotli librsvg2-bin nodejs
    libboost-dev)

# Emscripten's JavaScript tools look for their Node.js modules (acorn) where
# Debian puts them, which a Node.js from elsewhere does not.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Configures and builds the page into the given folder; further arguments go
# to CMake. Progress lines left out; warnings fail the build.
page_build_into() {
    local out=$1
    shift
    # A folder configured by another toolchain (the Qt program's, once) is
    # made anew.
    if [ -f "$out/CMakeCache.txt" ] && ! grep -q "^CMAKE_TOOLCHAIN_FILE:.*=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake$" "$out/CMakeCache.txt"; then
        rm -rf "$out"
    fi
    cmake -S "$ROOT" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake "$@" >/dev/null
    cmake --build "$out" --parallel "$JOBS" -- --no-print-directory |
        { grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built|Generating)' || true; }
}

# Installs an npm package folder's locked dependencies into a folder of the
# build: npm_install_into SOURCE DESTINATION. A copy of the lock file, made
# only once `npm ci` has succeeded, marks a whole install: an install cut
# short leaves none, and the next run installs again. Debian's nodejs does
# not bring npm (NodeSource's does): it is installed where it is missing.
npm_install_into() {
    local source=$1 destination=$2
    local installed="$destination/installed-package-lock.json"
    if cmp -s "$source/package-lock.json" "$installed" && [ -d "$destination/node_modules" ]; then
        return 0
    fi
    command -v npm >/dev/null || ensure_packages npm
    rm -f "$installed"
    mkdir -p "$destination"
    cp "$source/package.json" "$source/package-lock.json" "$destination/"
    (cd "$destination" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
    cp "$source/package-lock.json" "$installed"
}
