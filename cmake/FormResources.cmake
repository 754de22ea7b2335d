# Embeds a program's form description and the program icon MAINICON into target,
# uncompressed: unpacking them would cost every start of the program more than
# the few kilobytes it saves.
#
# The description is put together from the source a person reads, Form1.form of
# the current folder, and the binary data that the source keeps in files beside
# it (Form1.*.hex, named where the data stands: {@Form1.Ring.hex}), by
# form_tool splice into Form1.form of the current build folder. The target
# TARGET_description makes it, for whatever else reads the program's description.
# The splice lists the files it read in a depfile, so that the description is
# made again when any of them changes, whatever its name. Ninja ends a name in a
# depfile at an apostrophe, ';', '&', '*' or a tab, however escaped, which a
# folder above the tree may well hold ("Ann's work/kivocode"): the splice runs
# at the top of the build tree and names the files relative to it, and its
# depfile goes to Ninja as it is (the policy's OLD behaviour; its NEW one has
# CMake write every name in the source tree in full).
function(embed_form_and_icon target)
    set(description ${CMAKE_CURRENT_BINARY_DIR}/Form1.form)
    cmake_policy(PUSH)
    cmake_policy(SET CMP0116 OLD)
    add_custom_command(OUTPUT ${description}
        COMMAND form_tool splice ${CMAKE_CURRENT_SOURCE_DIR}/Form1.form ${description} ${description}.d
        DEPENDS Form1.form form_tool
        DEPFILE ${description}.d
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        COMMENT "Putting the form description of ${target} together"
        VERBATIM)
    cmake_policy(POP)
    add_custom_target(${target}_description DEPENDS ${description})

    set(icon ${PROJECT_SOURCE_DIR}/icon/MAINICON.ico)
    set_source_files_properties(${icon} PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    set_source_files_properties(${description} PROPERTIES QT_RESOURCE_ALIAS Form1.form)
    qt_add_resources(${target} ${target}_resources PREFIX / FILES ${description} ${icon}
                     OPTIONS --no-compress)
endfunction()
