# Fills the site folder once the form's module is built; run by the site
# target. The folder is made anew each time, so that it holds this build's
# files alone.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${CONFIGURED}/manifest.webmanifest ${CONFIGURED}/first-input.js ${CONFIGURED}/page.js ${PAGE}/page.css
    ${MODULE} DESTINATION ${SITE})

# The page of separate files, files.html; UpdateSite.cmake makes index.html
# of it. The build's version is its one word to fill in.
file(READ ${PAGE}/index.html.in page)
string(REPLACE "@TRANSFORM2D_VERSION@" "${VERSION}" page "${page}")
file(WRITE ${SITE}/files.html "${page}")

# The labels' font: the desktop window's, cut to the digits and the minus
# sign that the labels are written with.
execute_process(COMMAND ${PYFTSUBSET} ${LABEL_FONT} --unicodes=U+002D,U+0030-0039 --flavor=woff2
    --output-file=${SITE}/labels.woff2 COMMAND_ERROR_IS_FATAL ANY ERROR_QUIET)

# Icons: the browser tab's, and the installed app's, all from one drawing. A
# launcher cuts a maskable icon to a shape of its own (a circle, a rounded
# square), so that one has the drawing inside the middle 80 % that every shape
# keeps, on the window's face colour.
file(COPY_FILE ${ICONS}/transform2d.svg ${SITE}/icon.svg)
foreach(size 192 512)
    execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ICONS}/transform2d.svg
        -o ${SITE}/icon-${size}.png COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(READ ${ICONS}/transform2d.svg drawing)
string(REGEX REPLACE "<\\?xml[^>]*>" "" drawing "${drawing}")
string(REPLACE "width=\"48\" height=\"48\"" "x=\"8.64\" y=\"8.64\" width=\"30.72\" height=\"30.72\""
    drawing "${drawing}")
get_filename_component(work ${SITE} DIRECTORY)
set(maskable ${work}/icon-maskable.svg)
file(WRITE ${maskable} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">
<rect width=\"48\" height=\"48\" fill=\"#f0f0f0\"/>${drawing}</svg>\n")
execute_process(COMMAND ${RSVG_CONVERT} -w 512 -h 512 ${maskable} -o ${SITE}/icon-maskable-512.png
    COMMAND_ERROR_IS_FATAL ANY)

# The licences, and a page listing them, since servers seldom list a folder.
set(licenses ${SITE}/licenses)
file(MAKE_DIRECTORY ${licenses}/fonts)
file(COPY_FILE ${LICENSE} ${licenses}/LICENSE.txt)
file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright ${licenses}/fonts/DejaVu.txt)
file(WRITE ${licenses}/index.html "<!doctype html>
<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Licences</title></head>
<body><h1>Licences</h1>
<ul>
<li><a href=\"LICENSE.txt\">LICENSE.txt</a>: the program's</li>
<li><a href=\"fonts/DejaVu.txt\">fonts/DejaVu.txt</a>: the labels' font, DejaVu Sans</li>
</ul>
<p><a href=\"../\">Back</a></p></body></html>
")

include(${CMAKE_CURRENT_LIST_DIR}/UpdateSite.cmake)

file(REMOVE ${ZIP})
get_filename_component(site_name ${SITE} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${site_name}
    WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
