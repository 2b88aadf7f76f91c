# Writes the page as one file: the template with the stylesheets, the instructions picture, the
# module (its WebAssembly already inside as base64) and the page's script in their places, under a
# Content-Security-Policy that allows exactly these scripts and styles, by their hashes.
# cmake -DTEMPLATE= -DSTYLE= -DFRAME_STYLE= -DSCRIPT= -DMODULE= -DPICTURE= -DOUTPUT= -DNODE= -P PackPage.cmake

cmake_minimum_required(VERSION 3.25)

# The base64 form of a SHA-256 digest given in hexadecimal, as a CSP source names it.
function(HexToBase64 hex result)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(out "")
    set(at 0)
    while(at LESS length)
        string(SUBSTRING "${hex}" ${at} 6 group)
        string(LENGTH "${group}" groupLength)
        # A short last group is padded with zero bits to whole 6-bit digits, then with "=".
        math(EXPR bits "${groupLength} * 4")
        math(EXPR digits "(${bits} + 5) / 6")
        math(EXPR value "0x${group} << (${digits} * 6 - ${bits})")
        set(chars "")
        foreach(i RANGE 1 ${digits})
            math(EXPR index "${value} & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 char)
            string(PREPEND chars "${char}")
            math(EXPR value "${value} >> 6")
        endforeach()
        string(APPEND out "${chars}")
        if(digits LESS 4)
            math(EXPR padding "4 - ${digits}")
            foreach(i RANGE 1 ${padding})
                string(APPEND out "=")
            endforeach()
        endif()
        math(EXPR at "${at} + 6")
    endwhile()
    set(${result} "${out}" PARENT_SCOPE)
endfunction()

# "'sha256-…'" for the exact text between an element's tags.
function(HashSource text result)
    string(SHA256 hex "${text}")
    HexToBase64(${hex} base64)
    set(${result} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${FRAME_STYLE} frameStyle)
file(READ ${SCRIPT} script)
file(READ ${MODULE} module)
# The picture in base64 on one line, by Node.js, which the Emscripten build runs anyway: the
# base64 commands of the systems differ in their options.
execute_process(
    COMMAND ${NODE} -e
            "process.stdout.write(require('fs').readFileSync(process.argv[1]).toString('base64'))"
            ${PICTURE}
    OUTPUT_VARIABLE picture COMMAND_ERROR_IS_FATAL ANY)

# Inside a script element, "</script" would end it early; inside a style element, "</style".
foreach(text module script)
    string(REPLACE "</script" "<\\/script" ${text} "${${text}}")
endforeach()
foreach(text style frameStyle)
    string(FIND "${${text}}" "</style" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "a stylesheet holds </style")
    endif()
endforeach()

foreach(text style frameStyle module script)
    HashSource("${${text}}" ${text}Hash)
endforeach()
# Nothing leaves the page: the picture is inside it, the frame's document is given as text and its
# style sheet is allowed like the page's. The module compiles its WebAssembly from bytes, which it
# first tries to read from its own data: address (connect-src data:) before decoding them itself.
# No base address and no form sent anywhere: the message box's form only closes its dialog.
set(policy "default-src 'none'; script-src ${moduleHash} ${scriptHash} 'wasm-unsafe-eval'; \
style-src ${styleHash} ${frameStyleHash}; img-src data:; connect-src data:; base-uri 'none'; \
form-action 'none'")

foreach(placeholder policy style frameStyle picture module script)
    string(FIND "${page}" "@${placeholder}@" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "page template: no @${placeholder}@")
    endif()
endforeach()
# The policy and the picture first: the texts put in later may hold anything.
string(REPLACE "@policy@" "${policy}" page "${page}")
string(REPLACE "@picture@" "data:image/png;base64,${picture}" page "${page}")
string(REPLACE "@style@" "${style}" page "${page}")
string(REPLACE "@frameStyle@" "${frameStyle}" page "${page}")
string(REPLACE "@module@" "${module}" page "${page}")
string(REPLACE "@script@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
