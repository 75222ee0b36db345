# Qt for Windows, built once from Debian's own source of the Qt that Debian
# ships, with Debian's MinGW-w64, and installed into a cache outside the clone.
# Source it; it expects common.sh, qt-source.sh and qt-cache.sh to be sourced
# first.
#
# windows_qt_prefix prints where that Qt is installed, building it first if it
# is not there yet. A second run finds it and returns at once.

# How Qt is configured: a change of any of these is a new cache entry. The
# program ships only the Windows platform and style plugins, so no image
# format plugin is built, nor the Direct2D platform plugin (a second Windows
# plugin; Direct2D stays for fonts). Built for size, as the page's Qt is, and
# without the widgets, dialogs and document formats the program never shows,
# except those the Windows styles of Qt 6.4 name unconditionally: item views,
# tab bars and the Windows base style.
WINDOWS_QT_OPTIONS=(-release -optimize-size -no-opengl -no-icu -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
    -no-feature-tabletevent -no-feature-network -no-feature-sql
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml
    -no-feature-dbus -no-feature-gif -no-feature-ico -no-feature-jpeg
    -no-feature-direct2d1_1
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar -no-feature-hijricalendar
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-pdf -no-feature-movie -no-feature-picture -no-feature-systemtrayicon
    -no-feature-graphicsview -no-feature-mdiarea -no-feature-mainwindow
    -no-feature-menubar -no-feature-toolbox -no-feature-wizard
    -no-feature-colordialog -no-feature-progressdialog
    -no-feature-errormessage -no-feature-dial -no-feature-lcdnumber -no-feature-splashscreen
    -no-feature-commandlinkbutton -no-feature-keysequenceedit -no-feature-syntaxhighlighter
    -no-feature-textbrowser -no-feature-splitter -no-feature-calendarwidget
    -no-feature-style-stylesheet
    -xplatform win32-g++)
# Patches to Debian's source, applied before it is configured; they are part
# of the cache entry's key too.
WINDOWS_QT_PATCHES=("$ROOT/scripts/lib/qt-fewer-widgets.patch"
    "$ROOT/scripts/lib/windows-qt-without-tool-bars.patch")
WINDOWS_QT_PACKAGES=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
    ninja-build cmake dpkg-dev)

windows_qt_version() {
    debian_qt_version
}

windows_qt_cache() {
    qt_cache_entry win64 "$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || true)" \
        "${WINDOWS_QT_OPTIONS[@]}" "$(cat "${WINDOWS_QT_PATCHES[@]}")"
}

# Configures the unpacked source in the current folder.
windows_qt_configure() {
    local cache=$1 source=$2
    # The toolchain goes with the cache: the installed Qt names it.
    cp "$ROOT/cmake/mingw-w64-x86_64.cmake" "$cache/"
    "$source/configure" -prefix "$cache/qt" "${WINDOWS_QT_OPTIONS[@]}" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++
}

windows_qt_prefix() {
    local cache
    cache=$(windows_qt_cache)
    qt_cache_build "$cache" "Qt for Windows" "about 30 minutes on two cores" windows_qt_configure \
        "${WINDOWS_QT_PATCHES[@]}" || return 1
    echo "$cache/qt"
}
