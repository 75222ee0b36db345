# The Windows program as it is shipped: transform2d.exe with every library and
# plugin it loads beside it, and the licences of what it carries. Install it
# into a folder (or let CPack do so) and it runs from there.

# Qt's own libraries and the two plugins the program loads: the Windows
# platform and the style Qt picks on Windows.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The runtime of MinGW's GCC with POSIX threads, where the compiler keeps it
# (TRANSFORM2D_MINGW_RUNTIME: the libraries' paths, for the tests under Wine too).
set(TRANSFORM2D_MINGW_RUNTIME)
foreach(library libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not know where ${library} is")
    endif()
    list(APPEND TRANSFORM2D_MINGW_RUNTIME ${path})
endforeach()
install(FILES ${TRANSFORM2D_MINGW_RUNTIME} DESTINATION .)

# The libraries as shipped carry no symbols: less than half the size. (CPack
# strips the program itself.)
if(CMAKE_STRIP)
    install(CODE "
        file(GLOB_RECURSE libraries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(library IN LISTS libraries)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${library}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()")
endif()

# Licences: the program's, and Qt's (LGPL-3) with where its exact source is.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
set(TRANSFORM2D_QT_LICENSES "" CACHE PATH "The LICENSES folder of the Qt source the program is built with")
set(TRANSFORM2D_QT_SOURCE "" CACHE STRING "The Debian source package Qt was built from, with its version")
if(TRANSFORM2D_QT_LICENSES)
    install(DIRECTORY ${TRANSFORM2D_QT_LICENSES}/ DESTINATION licenses/Qt)
endif()
if(TRANSFORM2D_QT_SOURCE)
    string(REPLACE " " "=" TRANSFORM2D_QT_SOURCE_APT "${TRANSFORM2D_QT_SOURCE}")
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/Qt-source.txt.in
        ${PROJECT_BINARY_DIR}/Qt-source.txt @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/Qt-source.txt DESTINATION licenses/Qt)
endif()
