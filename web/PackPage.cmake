# Writes the page as one file: the template with the stylesheet, the instructions picture, the
# module (its WebAssembly already inside as base64) and the page's script in their places.
# cmake -DTEMPLATE= -DSTYLE= -DSCRIPT= -DMODULE= -DPICTURE= -DOUTPUT= -DNODE= -P PackPage.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${SCRIPT} script)
file(READ ${MODULE} module)
# The picture in base64 on one line, by Node.js, which the Emscripten build runs anyway: the
# base64 commands of the systems differ in their options.
execute_process(
    COMMAND ${NODE} -e
            "process.stdout.write(require('fs').readFileSync(process.argv[1]).toString('base64'))"
            ${PICTURE}
    OUTPUT_VARIABLE picture COMMAND_ERROR_IS_FATAL ANY)

# Inside a script element, "</script" would end it early.
foreach(text module script)
    string(REPLACE "</script" "<\\/script" ${text} "${${text}}")
endforeach()

foreach(placeholder style picture module script)
    string(FIND "${page}" "@${placeholder}@" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "page template: no @${placeholder}@")
    endif()
endforeach()
string(REPLACE "@style@" "${style}" page "${page}")
string(REPLACE "@picture@" "data:image/png;base64,${picture}" page "${page}")
string(REPLACE "@module@" "${module}" page "${page}")
string(REPLACE "@script@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
