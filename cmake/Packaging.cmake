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

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
