# Cross-compiling for another Linux processor with Debian's cross compilers
# and the target's libraries installed beside this machine's (multiarch:
# `dpkg --add-architecture`). Included by a file that sets
# TRANSFORM2D_TRIPLET (aarch64-linux-gnu, ...) and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TRANSFORM2D_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TRANSFORM2D_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TRANSFORM2D_TRIPLET})

# The target's libraries and packages only; the programs that run during the
# build (Qt's moc, rcc and uic) are this machine's.
set(CMAKE_FIND_ROOT_PATH /usr/lib/${TRANSFORM2D_TRIPLET} /usr/${TRANSFORM2D_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_PREFIX_PATH /usr/lib/${TRANSFORM2D_TRIPLET}/cmake)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Test programs run under qemu-user, which finds the target's loader and
# libraries where multiarch put them.
set(CMAKE_CROSSCOMPILING_EMULATOR ${TRANSFORM2D_QEMU})
