# Runs the Windows test programs under Wine (Debian's wine64), with Qt's and
# MinGW's libraries in reach, in a Wine prefix of the build's own.
get_target_property(qt_core_location Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core_location} DIRECTORY)
get_filename_component(qt_prefix ${qt_bin} DIRECTORY)

# MinGW's runtime, as found for the shipped program (cmake/WindowsDeploy.cmake).
set(runtime_folders)
foreach(library IN LISTS TRANSFORM2D_MINGW_RUNTIME)
    get_filename_component(folder ${library} DIRECTORY)
    list(APPEND runtime_folders "Z:${folder}")
endforeach()
list(REMOVE_DUPLICATES runtime_folders)
list(JOIN runtime_folders ";" runtime_path)

# Wine reaches this machine's files through its drive Z:.
set(WINE_DLL_PATH "Z:${qt_bin};${runtime_path}")
set(WINE_QT_PLUGINS "Z:${qt_prefix}/plugins")
set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
set(wine_run ${PROJECT_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${wine_run} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_run})
