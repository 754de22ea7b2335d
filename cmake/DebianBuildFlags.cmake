# Debian's default build flags, as a Debian package is built with them: the
# hardening of dpkg-buildflags (fortified functions, the stack protector,
# format checks, read-only relocations bound at start, -z relro -z now), taken
# from dpkg-buildflags itself where it is installed. The optimisation and the
# debugging information stay the build type's (-O2 -g for RelWithDebInfo), and
# the map of the source folder's name in the debugging information is left
# out: dpkg-buildflags makes it from the folder it is run in. Only an optimised
# build takes them (fortified functions need the optimiser); a build under the
# sanitizers or for fuzzing (a -fsanitize in CMAKE_CXX_FLAGS) goes without:
# fortified functions would hide from AddressSanitizer what they check. They are
# Debian's: a build for another system (Windows, with mingw) goes without.
option(DEBIAN_BUILD_FLAGS "Build with the hardening flags of dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DEBIAN_BUILD_FLAGS AND DPKG_BUILDFLAGS AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(debian_flags)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^(-O[0-9s]?|-g|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
        set(debian_${kind} ${flags})
    endforeach()
    add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS})
    add_link_options(${debian_LDFLAGS})
    list(JOIN debian_CPPFLAGS " " compiling)
    list(JOIN debian_CXXFLAGS " " more)
    list(JOIN debian_LDFLAGS " " linking)
    message(STATUS "Debian's build flags: ${compiling} ${more}; linking: ${linking}")
endif()
