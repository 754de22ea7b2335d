# How a program is delivered on Windows: a Windows (GUI) program, with the
# program icon MAINICON as its executable's icon, installed at the top of the
# folder KIVOcode beside the toolkit's libraries (Package.cmake), with an entry
# in the Start menu named as its Linux menu entry: the Caption of its form. A
# program's CMakeLists adds itself with the same line as on Linux:
#
#     deliver_program(tempconv)
set(DELIVERY_NAME kivocode)
# The programs and what they start (the media player) sit at the top of the
# folder, and so does the data they read: drive_c\ for the folder standing for
# drive C:, sounds\ for the media player's sound font.
set(CMAKE_INSTALL_BINDIR .)
set(DELIVERY_DATADIR .)
# The programs name their menu entry to the desktop (platform/app/CMakeLists.txt).
set(MENU_ENTRY_PREFIX ${DELIVERY_NAME}-)

set(DELIVERY_ICON_RESOURCE ${CMAKE_BINARY_DIR}/MAINICON.rc)
file(CONFIGURE OUTPUT ${DELIVERY_ICON_RESOURCE}
     CONTENT "MAINICON ICON \"${PROJECT_SOURCE_DIR}/icon/MAINICON.ico\"\n")

function(deliver_program name)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    target_sources(${name} PRIVATE ${DELIVERY_ICON_RESOURCE})
    install(TARGETS ${name} RUNTIME DESTINATION .)

    # The installer's line for the Start-menu entry, with the form's Caption as
    # form_tool reads it when the description has changed.
    set(form ${CMAKE_CURRENT_BINARY_DIR}/Form1.form)
    set(entry ${CMAKE_BINARY_DIR}/start-menu/${name}.nsh)
    set(writer ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WriteStartMenuEntry.cmake)
    add_custom_command(OUTPUT ${entry}
        COMMAND ${CMAKE_COMMAND} -DFORM_TOOL=$<TARGET_FILE:form_tool> -DFORM=${form}
                -DENTRY=${entry} -DPROGRAM_NAME=${name} -P ${writer}
        DEPENDS ${form} ${writer} form_tool
        COMMENT "Writing the Start-menu entry of ${name}"
        VERBATIM)
    add_custom_target(${name}_start_menu ALL DEPENDS ${entry})
    add_dependencies(${name} ${name}_start_menu)
    set_property(GLOBAL APPEND PROPERTY DELIVERED_PROGRAMS ${name})
endfunction()

# The Debian packages a program needs, and its manual page, have no meaning here.
function(deliver_requires)
endfunction()
function(deliver_manual_page)
endfunction()
