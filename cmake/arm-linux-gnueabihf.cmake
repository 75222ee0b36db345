# 32-bit ARM Linux with hardware floating point (Debian's armhf).
set(TRANSFORM2D_TRIPLET arm-linux-gnueabihf)
set(TRANSFORM2D_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
set(TRANSFORM2D_DEBIAN_ARCH armhf)
