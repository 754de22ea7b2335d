# How a program is delivered: installed into bin/, shown in the desktop's menu
# with its English and Greek names and the program icon, and tried end to end as a person uses
# it. A program's CMakeLists adds itself with one line:
#
#     deliver_program(tempconv)
#
# Installed layout (relative to the prefix, which may be moved as a whole):
#     bin/PROGRAM                                   the programs (and a player)
#     share/applications/kivocode-PROGRAM.desktop   one menu entry per program
#     share/man/man1/PROGRAM.1.gz                   one manual page per program
#     share/metainfo/example.kivocode.PROGRAM.metainfo.xml
#                                                   what a software centre shows
#     share/kivocode/screenshots/PROGRAM.png        and its screenshots
#     share/icons/hicolor/SIZE/apps/kivocode.png    the program icon, drawn for
#     share/icons/hicolor/scalable/apps/kivocode.svg  each size, and of any size
#     share/kivocode/                               data the programs read, found
#                                                   from bin/ as ../share/kivocode
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/Delivery.cmake)
    return()
endif()
include(GNUInstallDirs)

set(DELIVERY_NAME kivocode)
set(DELIVERY_DATADIR ${CMAKE_INSTALL_DATADIR}/${DELIVERY_NAME})
# A program's menu entry is MENU_ENTRY_PREFIX, the program's name and ".desktop";
# the programs give their windows the same name (platform/app/CMakeLists.txt).
set(MENU_ENTRY_PREFIX ${DELIVERY_NAME}-)

if(BUILD_TESTING)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
    find_program(GROFF groff REQUIRED)
    # The committed table is what its tool writes today.
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME greek_transliteration_is_rewritten_alike
             COMMAND sh -c "\"$0\" \"$1\" \"$2\" && cmp \"$2\" \"$3\""
                     ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_greek_transliteration.py
                     ${CMAKE_BINARY_DIR}/greek-transliteration.man ${PROJECT_SOURCE_DIR}/cmake/greek-transliteration.man)
endif()

# Writes text into the file path, unless it holds that text already (so that
# what is made from it is not made again).
function(write_if_changed path text)
    if(EXISTS ${path})
        file(READ ${path} old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${path} "${text}")
endfunction()

# Compresses the file source into output at configure time, as Debian wants its
# manual pages and change logs: the same bytes each time (-n: no file name or time
# in the header). A change of source configures afresh.
function(compress_for_debian source output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Installs the manual page package/NAME.1 of the executable target NAME, beside
# the CMakeLists that calls this, when that has been built, and tests it: groff
# reads it without a single warning, set for a terminal in UTF-8, in Latin-1 and
# in ASCII, as man sets it under each locale. A line @OTHER_PROGRAMS@ in the page
# becomes the references to the other programs of the list (SEE ALSO), a line
# @DISPLAY_ENVIRONMENT@ the variables that choose X or Wayland
# (cmake/manual/display.man), a line @AUTHORS@ the sections REPORTING BUGS,
# AUTHOR and COPYRIGHT (cmake/manual/authors.man). After the
# page's first line (its coding) comes cmake/greek-transliteration.man, which
# gives its Greek in Latin letters where the device has no Greek letters.
function(deliver_manual_page name)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/package/${name}.1)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
    set(others ${PROGRAMS})
    list(REMOVE_ITEM others ${name})
    list(TRANSFORM others APPEND " (1)")
    list(TRANSFORM others PREPEND ".BR ")
    list(JOIN others ",\n" OTHER_PROGRAMS)
    set(transliteration ${PROJECT_SOURCE_DIR}/cmake/greek-transliteration.man)
    set(display ${PROJECT_SOURCE_DIR}/cmake/manual/display.man)
    set(authors ${PROJECT_SOURCE_DIR}/cmake/manual/authors.man)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source} ${transliteration} ${display} ${authors})
    file(READ ${display} DISPLAY_ENVIRONMENT)
    string(REGEX REPLACE "\n$" "" DISPLAY_ENVIRONMENT "${DISPLAY_ENVIRONMENT}")
    file(READ ${authors} AUTHORS)
    string(REGEX REPLACE "\n$" "" AUTHORS "${AUTHORS}")
    file(READ ${source} text)
    string(CONFIGURE "${text}" text @ONLY)
    file(READ ${transliteration} greek)
    string(FIND "${text}" "\n" first_line_end)
    math(EXPR rest "${first_line_end} + 1")
    string(SUBSTRING "${text}" 0 ${rest} first_line)
    string(SUBSTRING "${text}" ${rest} -1 text)
    write_if_changed(${page} "${first_line}${greek}${text}")
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.1.gz)
    compress_for_debian(${page} ${compressed})
    install(CODE "
        if(EXISTS \"$<TARGET_FILE:${name}>\")
            file(INSTALL \"${compressed}\"
                 DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
        endif()")
    if(BUILD_TESTING)
        add_test(NAME ${name}_manual_page
                 COMMAND sh -c "for device in utf8 latin1 ascii; do warnings=$(\"$0\" -ww -z -k -man -T$device \"$1\" 2>&1) && [ -z \"$warnings\" ] || { echo \"-T$device: $warnings\"; exit 1; }; done"
                         ${GROFF} ${page})
    endif()
endfunction()

# The program's title, which the toolkit also gives its windows as their class
# (WM_CLASS), into the variable named by result: the executable's name with the
# first letter unchanged and the others in lower case.
function(program_title name result)
    string(SUBSTRING ${name} 0 1 first)
    string(SUBSTRING ${name} 1 -1 rest)
    string(TOLOWER "${rest}" rest)
    set(${result} "${first}${rest}" PARENT_SCOPE)
endfunction()

# Installs the program target NAME, made in the current folder from Form1.form
# (embedded by embed_form_and_icon), with its manual page package/NAME.1,
# writes and installs its menu entry, and registers its tests as delivered: the
# menu entry must validate, and tests/end_to_end.py must pass on the built program.
# A program that has not been built (./dev run builds only the one it starts)
# is left out of an install, with its menu entry, and named.
function(deliver_program name)
    # What a program of the list must have beside its folder, its line in the
    # software centre's metadata aside (cmake/Packaging.cmake checks that one).
    foreach(needed package/${name}.1 package/menu.entry)
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${needed})
            message(FATAL_ERROR "${name} has no ${name}/${needed}: write it (docs/adding-a-program.md)")
        endif()
    endforeach()
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)

    deliver_manual_page(${name})

    # The entry is package/menu.entry (the program's names, what it does, the
    # words a search finds it by, its menu categories) in cmake/program.desktop.in,
    # which adds how it is started and the class of its windows.
    set(details ${CMAKE_CURRENT_SOURCE_DIR}/package/menu.entry)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${details})
    file(READ ${details} PROGRAM_DETAILS)
    string(REGEX REPLACE "\n$" "" PROGRAM_DETAILS "${PROGRAM_DETAILS}")
    set(PROGRAM_NAME ${name})
    program_title(${name} PROGRAM_WM_CLASS)
    set(entry ${CMAKE_CURRENT_BINARY_DIR}/${MENU_ENTRY_PREFIX}${name}.desktop)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/program.desktop.in ${entry} @ONLY)
    install(CODE "
        if(EXISTS \"$<TARGET_FILE:${name}>\")
            file(INSTALL \"${entry}\"
                 DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
        else()
            message(STATUS \"Not built, so not installed: ${name} (cmake --build ${CMAKE_BINARY_DIR} --target ${name})\")
        endif()")

    if(BUILD_TESTING)
        # Valid, and without a hint either (such as a second main category, which
        # shows the program twice in a menu).
        add_test(NAME ${name}_desktop_entry
                 COMMAND sh -c "said=$(\"$0\" \"$1\" 2>&1) && [ -z \"$said\" ] || { echo \"$said\"; exit 1; }"
                         ${DESKTOP_FILE_VALIDATE} ${entry})
        add_test(NAME ${name}_end_to_end
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/run
                         ${CMAKE_CURRENT_SOURCE_DIR}/tests/end_to_end.py $<TARGET_FILE:${name}>)
        set_tests_properties(${name}_end_to_end PROPERTIES LABELS end_to_end TIMEOUT 180)
    endif()
endfunction()

# Adds Debian packages that the installed programs need at run time and that the
# libraries they link do not name already (plug-ins, fonts, sound fonts).
function(deliver_requires)
    set_property(GLOBAL APPEND PROPERTY DELIVERY_REQUIRES ${ARGN})
endfunction()
