# Builds for another Linux processor with Debian's cross compilers and the
# target's own Qt, installed beside this machine's (multiarch). Source it
# after common.sh.
#
# cross_build ARCH [CMake arguments]: ARCH is a Debian architecture (arm64,
# armhf); builds into build-ARCH and prints nothing but warnings and errors.

cross_triplet() {
    case "$1" in
        arm64) echo aarch64-linux-gnu ;;
        armhf) echo arm-linux-gnueabihf ;;
        *) echo "unknown architecture '$1' (arm64 or armhf)" >&2; return 1 ;;
    esac
}

# The qemu-user program that runs that processor's code.
cross_emulator() {
    case "$1" in
        arm64) echo qemu-aarch64 ;;
        armhf) echo qemu-arm ;;
    esac
}

cross_packages() {
    local arch=$1 triplet
    triplet=$(cross_triplet "$arch")
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        as_root dpkg --add-architecture "$arch"
        as_root apt-get update -qq
    fi
    ensure_packages "${BUILD_PACKAGES[@]}" "g++-$triplet" "qt6-base-dev:$arch" "libfontconfig-dev:$arch" \
        "libgtest-dev:$arch" libboost-dev qemu-user dpkg-dev file lintian fonts-dejavu-core
}

cross_build() {
    local arch=$1
    shift
    cross_packages "$arch"
    build_into "$ROOT/build-$arch" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/$(cross_triplet "$arch").cmake" "$@"
}
