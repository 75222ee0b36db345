# Debian's own source of the Qt that Debian ships. The source package is
# fetched once into the cache outside the clone; each Qt the project builds
# from it unpacks its own copy, applies its own patches and deletes the copy
# once that Qt is installed. Source it; it expects common.sh to be sourced first.

# The version of this machine's own Qt package: with other architectures'
# Qt installed beside it (scripts/arm), the plain name would match them all.
debian_qt_version() {
    dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)"
}

# Downloads the source package into the given folder through a private apt
# configuration with deb-src entries beside this machine's deb ones, so the
# machine's own sources stay as they are. apt checks the source against the
# signed archive index, as it does a binary package.
debian_qt_download_source() {
    local into=$1 apt
    apt=$(mktemp -d)
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/archives/partial"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
    fi
    local file
    for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        case "$file" in
            *.sources) sed 's/^Types: deb$/Types: deb-src/' "$file" >"$apt/parts/$(basename "$file")" ;;
            *.list) sed -n 's/^deb /deb-src /p' "$file" >"$apt/parts/$(basename "$file")" ;;
        esac
    done
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
        -o "APT::Sandbox::User=root")
    apt-get "${options[@]}" update -qq
    (cd "$into" && apt-get "${options[@]}" source --download-only -qq "qt6-base=$(debian_qt_version)")
    rm -rf "$apt"
}

# Prints the source package's .dsc, downloading the package first if it is
# not in the cache yet (about 45 MB).
# One download at a time, for scripts that run side by side.
debian_qt_source_package() {
    local version dir lock
    version=$(debian_qt_version)
    dir="${XDG_CACHE_HOME:-$HOME/.cache}/transform2d/qt6-base-source-package-${version//[^A-Za-z0-9.+-]/_}"
    if [ ! -f "$dir/fetched" ]; then
        mkdir -p "$(dirname "$dir")"
        exec {lock}>"$dir.lock"
        flock "$lock"
        if [ ! -f "$dir/fetched" ]; then
            echo "Fetching Debian's source of qt6-base $version" >&2
            rm -rf "$dir"
            mkdir -p "$dir"
            debian_qt_download_source "$dir" >&2
            touch "$dir/fetched"
        fi
        exec {lock}>&-
    fi
    ls "$dir"/*.dsc
}

# Unpacks the source, with Debian's own patches applied, into the given
# folder, which must not exist yet. (apt has checked the files already.)
debian_qt_unpack() {
    local into=$1 dsc log
    dsc=$(debian_qt_source_package)
    log=$(mktemp)
    if ! dpkg-source --no-check -x "$dsc" "$into" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    # dpkg-source leaves a copy of the upstream tarball beside the folder.
    rm -f "$(dirname "$into")"/qt6-base_*.orig.tar.*
}
