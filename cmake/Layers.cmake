# The layers of the program, checked once every part is configured: the core and the HTML writer
# link the standard library alone, the converter and the web page's side of the core nothing but
# the writer, and the window's Qt pieces below the window no Qt Widgets. Of the program's
# libraries only the window's (tableauwindow) may link Qt Widgets, and the window's program
# nothing but that library; the test and benchmark programs of the window link it too. A part not
# built is not checked.

# Fails the configure when TARGET links anything that ALLOWED (a regular expression) does not
# match; WHAT says in words what it may link: tableau_check_links(TARGET ALLOWED WHAT)
function(tableau_check_links target allowed what)
    if(NOT TARGET ${target})
        return()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
        return()
    endif()
    foreach(link IN LISTS links)
        if(NOT link MATCHES "${allowed}")
            message(FATAL_ERROR "${target} links ${link}; it may link ${what}")
        endif()
    endforeach()
endfunction()

function(tableau_check_layers)
    tableau_check_links(tabulation "^$" "nothing but the standard library")
    tableau_check_links(publishing "^tabulation$" "the tabulation alone")
    tableau_check_links(tableau-absences-cli "^publishing$" "the publishing alone")
    tableau_check_links(tablegeometry "^publishing$" "the publishing alone")
    tableau_check_links(pagepublishing "^publishing$" "the publishing alone")
    tableau_check_links(windows1252text "^(tabulation|Qt6::Core)$" "the tabulation and Qt Core")
    tableau_check_links(clipboardkeeper "^(Qt6::Gui|Qt6::Core)$" "Qt Gui and Qt Core")
    tableau_check_links(tableauwindow
        "^(publishing|tablegeometry|windows1252text|clipboardkeeper|Qt6::Widgets|Qt6::Concurrent|PkgConfig::XCB)$"
        "the core, the table geometry, the window's Qt pieces, Qt Widgets, Qt Concurrent and XCB")
    tableau_check_links(tableau-absences "^tableauwindow$" "the window's library alone")
endfunction()
