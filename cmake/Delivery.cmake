# How a program is delivered: installed into bin/, shown in the desktop's menu
# with its Greek name and the program icon, and tried end to end as a person uses
# it. A program's CMakeLists adds itself with one line:
#
#     deliver_program(tempconv)
#
# Installed layout (relative to the prefix, which may be moved as a whole):
#     bin/PROGRAM                                   the programs (and a player)
#     share/applications/kivocode-PROGRAM.desktop   one menu entry per program
#     share/man/man1/PROGRAM.1.gz                   one manual page per program
#     share/metainfo/example.kivocode.programs.metainfo.xml
#                                                   what a software centre shows
#     share/icons/hicolor/SIZE/apps/kivocode.png    the program icon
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
endif()

# Compresses the file source into output at configure time, as Debian wants its
# manual pages and change logs: the same bytes each time (-n: no file name or time
# in the header). A change of source configures afresh.
function(compress_for_debian source output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Installs the manual page package/NAME.1 of the executable target NAME, beside
# the CMakeLists that calls this, when that has been built, and tests it: groff
# reads it without a single warning. A line @OTHER_PROGRAMS@ in the page becomes
# the references to the other programs of the list (SEE ALSO).
function(deliver_manual_page name)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/package/${name}.1)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
    set(others ${PROGRAMS})
    list(REMOVE_ITEM others ${name})
    list(TRANSFORM others APPEND " (1)")
    list(TRANSFORM others PREPEND ".BR ")
    list(JOIN others ",\n" OTHER_PROGRAMS)
    configure_file(${source} ${page} @ONLY)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.1.gz)
    compress_for_debian(${page} ${compressed})
    install(CODE "
        if(EXISTS \"$<TARGET_FILE:${name}>\")
            file(INSTALL \"${compressed}\"
                 DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
        endif()")
    if(BUILD_TESTING)
        add_test(NAME ${name}_manual_page
                 COMMAND sh -c "warnings=$(\"$0\" -ww -z -k -man -Tutf8 \"$1\" 2>&1) && [ -z \"$warnings\" ] || { echo \"$warnings\"; exit 1; }"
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

    # The entry's name is the Caption of the form description the program embeds
    # (embed_form_and_icon), which form_tool reads when the description has
    # changed; what it says of the program and the words a search finds it by
    # are in package/menu.entry. The entry is made with its program.
    set(form ${CMAKE_CURRENT_BINARY_DIR}/Form1.form)
    set(details ${CMAKE_CURRENT_SOURCE_DIR}/package/menu.entry)
    set(template ${PROJECT_SOURCE_DIR}/cmake/program.desktop.in)
    set(writer ${PROJECT_SOURCE_DIR}/cmake/WriteMenuEntry.cmake)
    program_title(${name} wm_class)
    set(entry ${CMAKE_CURRENT_BINARY_DIR}/${MENU_ENTRY_PREFIX}${name}.desktop)
    add_custom_command(OUTPUT ${entry}
        COMMAND ${CMAKE_COMMAND} -DFORM_TOOL=$<TARGET_FILE:form_tool> -DFORM=${form}
                -DTEMPLATE=${template} -DDETAILS=${details} -DENTRY=${entry} -DPROGRAM_NAME=${name}
                -DPROGRAM_WM_CLASS=${wm_class} -DDELIVERY_NAME=${DELIVERY_NAME} -P ${writer}
        DEPENDS ${form} ${details} ${template} ${writer} form_tool
        COMMENT "Writing the menu entry of ${name}"
        VERBATIM)
    add_custom_target(${name}_menu_entry ALL DEPENDS ${entry})
    add_dependencies(${name} ${name}_menu_entry)
    install(CODE "
        if(EXISTS \"$<TARGET_FILE:${name}>\")
            file(INSTALL \"${entry}\"
                 DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
        else()
            message(STATUS \"Not built, so not installed: ${name} (cmake --build ${CMAKE_BINARY_DIR} --target ${name})\")
        endif()")

    if(BUILD_TESTING)
        add_test(NAME ${name}_desktop_entry COMMAND ${DESKTOP_FILE_VALIDATE} ${entry})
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
