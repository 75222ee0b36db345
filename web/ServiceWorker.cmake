# Writes the site's service worker, sw.js, from its template: it keeps
# exactly the site's files, each with its SHA-256 digest, as one version
# named from their content and the template's, so that any change to any of
# them is a new version. Included by UpdateSite.cmake once the folder is
# complete.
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
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 version)
string(JOIN ",\n" list ${entries})
file(READ ${SERVICE_WORKER} worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@SITE_FILES@" "{\n${list}\n}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
