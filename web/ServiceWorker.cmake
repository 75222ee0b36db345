# Writes the site's service worker, sw.js, from its template: it keeps
# exactly the site's files, each with its SHA-256 digest, as one version
# named from their content and the template's, so that any change to any of
# them is a new version. Included by MakeSite.cmake once the folder is
# complete; run on its own (cmake -DSITE=... -DSERVICE_WORKER=...
# -P ServiceWorker.cmake) it makes the worker of a folder changed by hand.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(FILTER files EXCLUDE REGEX "^sw\\.js$|\\.(br|gz)$")
list(SORT files)
file(SHA256 ${SERVICE_WORKER} contents)
set(entries "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND contents "\n${file} ${digest}")
    list(APPEND entries "    \"${file}\": \"${digest}\"")
endforeach()
string(SHA256 SITE_VERSION "${contents}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
string(JOIN ",\n" SITE_FILES ${entries})
set(SITE_FILES "{\n${SITE_FILES}\n}")
configure_file(${SERVICE_WORKER} ${SITE}/sw.js @ONLY)
# Compressed copies of an earlier worker would be sent in its place.
file(REMOVE ${SITE}/sw.js.br ${SITE}/sw.js.gz)
