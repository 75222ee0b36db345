# Debian's own source of the Qt that Debian ships, fetched once into the cache
# outside the clone and shared by every Qt the project builds from it. Source
# it; it expects common.sh to be sourced first.

# The version of this machine's own Qt package: with other architectures'
# Qt installed beside it (scripts/arm), the plain name would match them all.
debian_qt_version() {
    dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)"
}

# Fetches the source into the given folder through a private apt configuration
# with deb-src entries beside this machine's deb ones, so the machine's own
# sources stay as they are. apt checks the source against the signed archive
# index, as it does a binary package.
debian_qt_fetch_source() {
    local into=$1 apt="$1/apt"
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
    (cd "$into" && apt-get "${options[@]}" source -qq "qt6-base=$(debian_qt_version)")
}

# Prints the unpacked source's folder, fetching it first if it is not there.
debian_qt_source() {
    local version dir
    version=$(debian_qt_version)
    dir="${XDG_CACHE_HOME:-$HOME/.cache}/transform2d/qt6-base-source-${version//[^A-Za-z0-9.+-]/_}"
    if [ ! -f "$dir/fetched" ]; then
        echo "Fetching Debian's source of qt6-base $version" >&2
        rm -rf "$dir"
        mkdir -p "$dir"
        debian_qt_fetch_source "$dir" >&2
        touch "$dir/fetched"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1
}
