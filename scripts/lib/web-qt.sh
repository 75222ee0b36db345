# Qt for WebAssembly, built once from Debian's own source of the Qt that Debian
# ships, with Debian's Emscripten, and installed into the cache beside Qt for
# Windows. Source it; it expects common.sh, qt-source.sh and qt-cache.sh to be
# sourced first.
#
# web_qt_prefix prints where that Qt is installed, building it first if it is
# not there yet. A second run finds it and returns at once.

# How Qt is configured: a change of any of these is a new cache entry. Only
# what the program uses, built for size, since every byte is downloaded before
# the picture appears: widgets drawn with the raster engine, PNG for its icon,
# no threads (a page needs no special server headers then), none of the
# widgets, dialogs and document and image formats the program never shows,
# no regular expressions and no HTML (its texts are plain) and the smaller
# SHA-3 (nothing here hashes much). Not link-time optimised:
# with this Emscripten a program linked with such a Qt calls a null function
# as it starts (QPlatformScreen::modes, whose signature the linker finds two
# ways).
WEB_QT_OPTIONS=(-platform wasm-emscripten -release -static -optimize-size -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-harfbuzz -qt-freetype
    -no-feature-thread -no-feature-network -no-feature-sql -no-feature-testlib
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-dbus
    -no-feature-gif -no-feature-ico -no-feature-jpeg
    -no-feature-mimetype -no-feature-jalalicalendar -no-feature-islamiccivilcalendar
    -no-feature-hijricalendar
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-pdf -no-feature-movie -no-feature-picture -no-feature-systemtrayicon
    -no-feature-itemviews -no-feature-graphicsview -no-feature-mdiarea -no-feature-mainwindow
    -no-feature-menubar -no-feature-toolbox -no-feature-tabbar -no-feature-wizard
    -no-feature-colordialog -no-feature-progressdialog
    -no-feature-errormessage -no-feature-dial -no-feature-lcdnumber -no-feature-splashscreen
    -no-feature-commandlinkbutton -no-feature-keysequenceedit -no-feature-syntaxhighlighter
    -no-feature-textbrowser -no-feature-splitter -no-feature-calendarwidget
    -no-feature-style-stylesheet -no-feature-style-windows
    -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-regularexpression -no-feature-texthtmlparser
    -no-feature-sha3-fast)
# Patches to Debian's source, applied before it is configured; they are part
# of the cache entry's key too.
WEB_QT_PATCHES=("$ROOT/scripts/lib/web-qt-one-font.patch"
    "$ROOT/scripts/lib/web-qt-without-mime-database.patch"
    "$ROOT/scripts/lib/web-qt-fewer-style-images.patch"
    "$ROOT/scripts/lib/web-qt-lean-libraries.patch"
    "$ROOT/scripts/lib/web-qt-without-regular-expressions.patch"
    "$ROOT/scripts/lib/qt-fewer-widgets.patch")
# The characters the embedded font keeps: what the program writes (Latin,
# Cyrillic, digits) and what a student may type into its field: the Latin
# alphabets of Europe (Latin-1, Latin Extended-A, and Ș and Ț), Greek,
# Cyrillic with its supplement, combining accents, punctuation, currency
# signs, №, the minus sign and the replacement character. Each glyph keeps its
# outline, hinting and kerning as DejaVu Sans has them, so the text's pixels
# are those of the whole font; any other character is drawn as the font's
# empty box.
WEB_QT_FONT_CHARACTERS=U+0020-007E,U+00A0-017F,U+0218-021B,U+0300-036F,U+0370-03FF,U+0400-052F,U+2000-206F,U+20A0-20CF,U+2116,U+2212,U+FFFD
WEB_QT_PACKAGES=(emscripten qt6-base-dev qt6-base-dev-tools ninja-build cmake dpkg-dev fonttools)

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
    qt_cache_entry wasm "$(dpkg-query -W -f='${Version}' emscripten fonttools)" "${WEB_QT_OPTIONS[@]}" \
        "$(cat "${WEB_QT_PATCHES[@]}")" "$WEB_QT_FONT_CHARACTERS"
}

# Cuts the embedded font down to the characters above: a fifth of its
# size, 0.23 MB less of the program's download when compressed.
web_qt_font_subset() {
    local font=$1/src/3rdparty/wasm/DejaVuSans.ttf
    pyftsubset "$font" --output-file="$font.subset" --unicodes="$WEB_QT_FONT_CHARACTERS" \
        --drop-tables= --legacy-kern --layout-features='*' --name-IDs='*' --name-languages='*' \
        --notdef-outline --glyph-names --no-prune-unicode-ranges &&
        mv "$font.subset" "$font"
}

# Configures the unpacked source in the current folder.
web_qt_configure() {
    local cache=$1 source=$2
    web_qt_environment "$cache"
    web_qt_font_subset "$source" || return 1
    "$source/configure" -prefix "$cache/qt" "${WEB_QT_OPTIONS[@]}" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
}

web_qt_prefix() {
    local cache
    cache=$(web_qt_cache)
    # Emscripten's tools need it in every step, not only while Qt configures.
    web_qt_environment "$cache"
    qt_cache_build "$cache" "Qt for WebAssembly" "about 25 minutes on two cores" web_qt_configure \
        "${WEB_QT_PATCHES[@]}" || return 1
    echo "$cache/qt"
}

# Configures and builds the program for WebAssembly with the given Qt into
# the given folder; further arguments go to CMake. Progress lines left out.
web_build_into() {
    local out=$1 qt=$2
    shift 2
    web_qt_environment "$(dirname "$qt")"
    # CMake keeps the toolchain a folder was first configured with: one made
    # with another build of Qt is made anew.
    if [ -f "$out/CMakeCache.txt" ] && ! grep -qF "=$qt/lib/cmake/Qt6/qt.toolchain.cmake" "$out/CMakeCache.txt"; then
        rm -rf "$out"
    fi
    cmake -S "$ROOT" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DTRANSFORM2D_QT_LICENSES="$qt/LICENSES" -DTRANSFORM2D_QT_SOURCE="qt6-base $(debian_qt_version)" \
        -DTRANSFORM2D_QT_FONT_LICENSES="$qt/font-licenses" -DTRANSFORM2D_QT_PAGE=ON "$@" >/dev/null
    cmake --build "$out" --parallel "$JOBS" |
        { grep -v -E '^\[[0-9]+/[0-9]+\] (Building|Linking|Automatic|Generating)' || true; }
}
