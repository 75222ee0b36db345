# 64-bit ARM Linux (Debian's arm64).
set(TRANSFORM2D_TRIPLET aarch64-linux-gnu)
set(TRANSFORM2D_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
set(TRANSFORM2D_DEBIAN_ARCH arm64)
