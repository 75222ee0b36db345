# Makes what the site derives from its other files: index.html from
# files.html (inline_page.py, which writes the page's policy to POLICY where
# that is given), the service worker with their digests, and the compressed
# copies. Included by MakeSite.cmake; run on its own it brings a site folder
# changed by hand up to date:
#
#   cmake -DSITE=... -DSERVICE_WORKER=.../sw.js.in -DPYTHON=python3 -DGZIP=gzip
#         -DBROTLI=brotli [-DPOLICY=...] -P UpdateSite.cmake
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/inline_page.py ${SITE} ${POLICY}
    COMMAND_ERROR_IS_FATAL ANY)
include(${CMAKE_CURRENT_LIST_DIR}/ServiceWorker.cmake)

# Servers that keep precompressed files beside the originals (nginx's
# gzip_static, Apache's MultiViews) send these instead: all made afresh, so
# that no copy of a file's earlier content is left to be sent in its place.
file(GLOB_RECURSE stale ${SITE}/*.br ${SITE}/*.gz)
if(stale)
    file(REMOVE ${stale})
endif()
file(GLOB texts RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.css ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.webmanifest
    ${SITE}/*.svg)
foreach(file ${texts})
    execute_process(COMMAND ${GZIP} -9 -n -f -k ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -f -k ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
