# A Debian package of the program: `cpack -G DEB` in the build folder, or
# scripts/package. Its dependencies are read from the shared libraries the
# executable links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME transform2d)
set(CPACK_PACKAGE_VENDOR "Transform2D developers")
set(CPACK_PACKAGE_CONTACT "Transform2D developers <dev@transform2d.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn and scale a figure on the coordinate plane")
# One line of the package's long description each, as Debian wants them short.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Transform2D shows plane transformations of a figure: a parallelogram"
    "on a coordinate plane whose axes are marked from -7 to 7, turned about"
    "the origin with a slider in steps of 36 degrees and scaled from its"
    "initial shape by a whole-number factor.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Values reach CPack as they are written here, NSIS's $ and \ included.
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
    # A zip to unpack anywhere, and an installer with a Start-menu entry and an
    # uninstaller (NSIS).
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeploy.cmake)
    set(CPACK_GENERATOR ZIP NSIS)
    # (CPack overwrites its own variable with the source package's name.)
    set(TRANSFORM2D_WINDOWS_PACKAGE ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
    set(CPACK_PACKAGE_FILE_NAME ${TRANSFORM2D_WINDOWS_PACKAGE})
    set(CPACK_PACKAGE_INSTALL_DIRECTORY Transform2D)
    set(CPACK_PACKAGE_EXECUTABLES transform2d Transform2D)
    set(CPACK_NSIS_DISPLAY_NAME Transform2D)
    set(CPACK_NSIS_PACKAGE_NAME Transform2D)
    set(CPACK_NSIS_INSTALLED_ICON_NAME transform2d.exe)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/transform2d.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/transform2d.ico)
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    # A 64-bit installer for a 64-bit program, installing for the user who runs
    # it, into their own programs folder, without asking for administrator rights.
    string(JOIN "\n" CPACK_NSIS_DEFINES "RequestExecutionLevel user" "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\Programs")
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(DEFINED TRANSFORM2D_DEBIAN_ARCH)
    # Cross-built: the package is for the target's architecture, whose
    # libraries dpkg-shlibdeps finds among the multiarch packages.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TRANSFORM2D_DEBIAN_ARCH})
endif()

include(CPack)
