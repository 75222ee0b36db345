# Fills the site folder once the program is linked; run by the site target.
# The folder is made anew each time, from the page files configured into
# PAGE and the program's build, so that it holds this build's files alone.
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
get_filename_component(name ${PROGRAM} NAME_WE)

file(REMOVE_RECURSE ${SITE})
file(COPY ${PAGE}/ DESTINATION ${SITE})
file(COPY ${program_dir}/${name}.js ${program_dir}/${name}.wasm DESTINATION ${SITE})
if(STAND_IN)
    file(GLOB stand_in_pictures ${STAND_IN}/start-*x.webp)
    file(COPY ${stand_in_pictures} DESTINATION ${SITE})
endif()
# The page's progress bar counts the program's bytes as they arrive.
file(SIZE ${SITE}/${name}.wasm TRANSFORM2D_PROGRAM_BYTES)
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)

# Icons: the browser tab's, and the installed app's, all from one drawing. A
# launcher cuts a maskable icon to a shape of its own (a circle, a rounded
# square), so that one has the drawing inside the middle 80 % that every shape
# keeps, on the window's background colour.
file(COPY_FILE ${ICONS}/transform2d.svg ${SITE}/icon.svg)
file(COPY_FILE ${ICONS}/hicolor/32.png ${SITE}/icon-32.png)
foreach(size 192 512)
    execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ICONS}/transform2d.svg
        -o ${SITE}/icon-${size}.png COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(READ ${ICONS}/transform2d.svg drawing)
string(REGEX REPLACE "<\\?xml[^>]*>" "" drawing "${drawing}")
string(REPLACE "width=\"48\" height=\"48\"" "x=\"8.64\" y=\"8.64\" width=\"30.72\" height=\"30.72\""
    drawing "${drawing}")
set(maskable ${PAGE}-maskable.svg)
file(WRITE ${maskable} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">
<rect width=\"48\" height=\"48\" fill=\"#efefef\"/>${drawing}</svg>\n")
execute_process(COMMAND ${RSVG_CONVERT} -w 512 -h 512 ${maskable} -o ${SITE}/icon-maskable-512.png
    COMMAND_ERROR_IS_FATAL ANY)

# The licences, and a page listing them, since servers seldom list a folder.
set(licenses ${SITE}/licenses)
file(MAKE_DIRECTORY ${licenses})
file(COPY_FILE ${LICENSE} ${licenses}/LICENSE.txt)
if(QT_LICENSES)
    file(COPY ${QT_LICENSES}/ DESTINATION ${licenses}/Qt)
    file(COPY_FILE ${QT_SOURCE_NOTE} ${licenses}/Qt/Qt-source.txt)
endif()
if(FONT_LICENSES)
    file(GLOB font_licenses ${FONT_LICENSES}/DEJAVU-LICENSE)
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

include(${CMAKE_CURRENT_LIST_DIR}/ServiceWorker.cmake)

# Servers that keep precompressed files beside the originals (nginx's
# gzip_static, Apache's MultiViews) send these instead: brotli a third the
# size, gzip two fifths.
foreach(file ${name}.js ${name}.wasm)
    execute_process(COMMAND ${GZIP} -9 -n -f -k ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    if(BROTLI)
        execute_process(COMMAND ${BROTLI} -q 11 -f -k ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

file(REMOVE ${ZIP})
get_filename_component(site_name ${SITE} NAME)
get_filename_component(site_parent ${SITE} DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${site_name}
    WORKING_DIRECTORY ${site_parent} COMMAND_ERROR_IS_FATAL ANY)
