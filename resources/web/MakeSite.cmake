# Fills the site folder once the program is linked; run by the site target.
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
get_filename_component(name ${PROGRAM} NAME_WE)

file(COPY ${program_dir}/${name}.js ${program_dir}/${name}.wasm ${QT_PLUGINS}/platforms/qtloader.js
    DESTINATION ${SITE})
file(COPY_FILE ${ICONS}/transform2d.svg ${SITE}/icon.svg ONLY_IF_DIFFERENT)
file(COPY_FILE ${ICONS}/hicolor/32.png ${SITE}/icon-32.png ONLY_IF_DIFFERENT)

# Servers that keep precompressed files beside the originals (nginx's
# gzip_static, Apache's MultiViews) send these instead: brotli a third the
# size, gzip two fifths.
foreach(file ${name}.js ${name}.wasm qtloader.js)
    execute_process(COMMAND ${GZIP} -9 -n -f -k ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    if(BROTLI)
        execute_process(COMMAND ${BROTLI} -q 11 -f -k ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

# The licences, and a page listing them, since servers seldom list a folder.
set(licenses ${SITE}/licenses)
file(REMOVE_RECURSE ${licenses})
file(MAKE_DIRECTORY ${licenses})
file(COPY_FILE ${LICENSE} ${licenses}/LICENSE.txt)
if(QT_LICENSES)
    file(COPY ${QT_LICENSES}/ DESTINATION ${licenses}/Qt)
    file(COPY_FILE ${QT_SOURCE_NOTE} ${licenses}/Qt/Qt-source.txt)
endif()
if(FONT_LICENSES)
    file(GLOB font_licenses ${FONT_LICENSES}/*-LICENSE)
    file(COPY ${font_licenses} DESTINATION ${licenses}/fonts)
endif()
file(GLOB_RECURSE texts RELATIVE ${licenses} ${licenses}/*)
list(SORT texts)
set(items "")
foreach(text ${texts})
    string(APPEND items "<li><a href=\"${text}\">${text}</a></li>\n")
endforeach()
file(WRITE ${licenses}/index.html "<!doctype html>
<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Licences</title></head>
<body><h1>Licences</h1>
<p>The program's licence (LICENSE.txt), and those of the Qt libraries and fonts built into it.</p>
<ul>
${items}</ul>
<p><a href=\"../\">Back</a></p></body></html>
")

file(REMOVE ${ZIP})
get_filename_component(site_name ${SITE} NAME)
get_filename_component(site_parent ${SITE} DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${site_name}
    WORKING_DIRECTORY ${site_parent} COMMAND_ERROR_IS_FATAL ANY)
