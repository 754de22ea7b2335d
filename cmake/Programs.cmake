# The programs of the set, read from the list at the top of the tree (programs):
# PROGRAMS holds their names in the list's order. A program's line names its
# folder; the folder's CMakeLists builds the program, may leave it out (musicplay
# without the media player), and delivers it with deliver_program, which finds
# its menu entry, manual page and screenshot by its name.
set(PROGRAM_LIST ${PROJECT_SOURCE_DIR}/programs)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROGRAM_LIST})
file(STRINGS ${PROGRAM_LIST} program_lines REGEX "^[^#]")
set(PROGRAMS)
foreach(line IN LISTS program_lines)
    string(REGEX MATCH "^[a-z][a-z0-9_]*" program "${line}")
    if(NOT program OR NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${program})
        message(FATAL_ERROR "programs: \"${line}\" names no folder of the tree")
    endif()
    list(APPEND PROGRAMS ${program})
    # What the line says it does, for the package's description.
    string(REGEX MATCH "^[a-z][a-z0-9_]* +(.*)$" matched "${line}")
    set(PROGRAM_DOES_${program} "${CMAKE_MATCH_1}")
endforeach()
