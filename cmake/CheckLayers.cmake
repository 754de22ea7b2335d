# The libraries build on one another in one direction,
#     base <- forms <- controls <- app,    base <- common,    base <- ole <- player,
# and this check fails when a file includes a header of a layer it must not see:
# a control one of the application's, the form descriptions or the base one of
# the toolkit's or of the platform's Qt layers, the number helpers anything of the
# platform, the OLE layer or the player, the OLE layer anything of the player or
# the platform, the player anything of the platform or the toolkit. Headers are known by their file name,
# which is how the sources name them (the include folders are flat).
#
#     cmake -DROOT=source-folder -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

# The file names of the headers under the given folders of ROOT.
function(headers_under out)
    set(names)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE headers "${ROOT}/${folder}/*.h")
        foreach(header IN LISTS headers)
            get_filename_component(name "${header}" NAME)
            list(APPEND names "${name}")
        endforeach()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Reports every include in the files under folder of a header under one of the
# folders after NOT_ABOVE; with NO_TOOLKIT, of a Qt header as well.
function(check_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 layer "NO_TOOLKIT" "" "NOT_ABOVE")
    headers_under(above ${layer_NOT_ABOVE})
    string(REPLACE ";" ", " layers "${layer_NOT_ABOVE}")
    if(NOT above)
        message(FATAL_ERROR "no headers found under ${layer_NOT_ABOVE} in ${ROOT}")
    endif()
    file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    if(NOT sources)
        message(FATAL_ERROR "no sources found under ${ROOT}/${folder}")
    endif()
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH where "${ROOT}" "${source}")
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
            set(header "${CMAKE_MATCH_1}")
            get_filename_component(name "${header}" NAME)
            if(name IN_LIST above)
                message(SEND_ERROR "${where} includes ${header}, a header of ${layers}")
            elseif(layer_NO_TOOLKIT AND header MATCHES "^(Qt[A-Za-z]*/)?Q[A-Za-z0-9]*$|^q[a-z0-9_]*\\.h$")
                message(SEND_ERROR "${where} includes the toolkit's ${header}")
            endif()
        endforeach()
    endforeach()
endfunction()

check_layer(platform/controls NOT_ABOVE platform/app)
check_layer(platform/forms NO_TOOLKIT NOT_ABOVE platform/controls platform/app)
check_layer(base NO_TOOLKIT NOT_ABOVE platform common ole player)
check_layer(common NO_TOOLKIT NOT_ABOVE platform ole player)
check_layer(ole NO_TOOLKIT NOT_ABOVE platform player common)
check_layer(player NO_TOOLKIT NOT_ABOVE platform)
