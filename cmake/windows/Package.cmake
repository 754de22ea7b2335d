# The Windows package of the set: the programs with what they load beside them,
# in a folder KIVOcode, as an installer whose default destination is
# C:\KIVOcode (installer.nsi, made by NSIS's makensis) and as a .zip of the
# same folder. Made by
#     cmake --build build-windows --target windows_package
#
# Debian has no deployment tool for the toolkit: what the programs load is
# named here. The toolkit's three libraries, the C++ run time of mingw-w64, the
# windows platform plug-in (platforms/) and the style plug-in (styles/), which
# the toolkit finds in those folders beside the program.
set(WINDOWS_PACKAGE_NAME KIVOcode-${CPACK_PACKAGE_VERSION}-win64)

foreach(library Core Gui Widgets)
    list(APPEND toolkit_libraries ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/Qt6${library}.dll)
endforeach()
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not find its run-time library ${library}")
    endif()
    list(APPEND toolkit_libraries ${path})
endforeach()
install(FILES ${toolkit_libraries} DESTINATION .)
# Their licences as Debian states them, in licences\PACKAGE\: the toolkit's from
# its source package, which tools/windows/build_toolkit.sh keeps beside the
# prefix it builds, and mingw-w64's from the packages that hold its run time.
file(GLOB toolkit_licence ${QT6_INSTALL_PREFIX}/../source/qt6-base-*/debian/copyright)
if(NOT toolkit_licence)
    message(FATAL_ERROR "The toolkit's licence is not beside ${QT6_INSTALL_PREFIX} (source/qt6-base-*/debian/copyright)")
endif()
install(FILES ${toolkit_licence} DESTINATION licences/qt6-base)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright DESTINATION licences/gcc-mingw-w64)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences/mingw-w64)
set(plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
install(FILES ${plugins}/platforms/qwindows.dll DESTINATION platforms)
# The style plug-in of the native look is named qwindowsvistastyle.dll up to the
# toolkit's 6.6 (Debian 12's 6.4), qmodernwindowsstyle.dll from 6.7 (Debian 13's
# 6.8); the build makes one of them.
if(Qt6_VERSION VERSION_LESS 6.7)
    install(FILES ${plugins}/styles/qwindowsvistastyle.dll DESTINATION styles)
else()
    install(FILES ${plugins}/styles/qmodernwindowsstyle.dll DESTINATION styles)
endif()

# musicplay, when it is built, brings what its media player loads: the
# libraries of FluidSynth built for Windows (tools/windows/build_fluidsynth.sh)
# beside the programs, and the General MIDI sound font the player looks for in
# sounds\ beside them, Debian's small one, as on Linux. Each library and the
# font come with their licences as Debian states them, in licences\PACKAGE\.
if(TARGET musicplay)
    if(NOT IS_DIRECTORY "${WINDOWS_FLUIDSYNTH_PREFIX}/bin")
        message(FATAL_ERROR "musicplay is built, and WINDOWS_FLUIDSYNTH_PREFIX names no FluidSynth for Windows")
    endif()
    file(GLOB fluidsynth_libraries ${WINDOWS_FLUIDSYNTH_PREFIX}/bin/*.dll)
    install(FILES ${fluidsynth_libraries} DESTINATION .)
    # share/licences names each library's licence, one a line: "NAME VERSION: FILE".
    file(STRINGS ${WINDOWS_FLUIDSYNTH_PREFIX}/share/licences licences)
    foreach(line IN LISTS licences)
        if(NOT line MATCHES "^([^ ]+) [^ ]+: (.+)$")
            message(FATAL_ERROR "${WINDOWS_FLUIDSYNTH_PREFIX}/share/licences: cannot read \"${line}\"")
        endif()
        install(FILES ${WINDOWS_FLUIDSYNTH_PREFIX}/${CMAKE_MATCH_2} DESTINATION licences/${CMAKE_MATCH_1})
    endforeach()
    set(sound_font /usr/share/sounds/sf2/TimGM6mb.sf2)
    if(NOT EXISTS ${sound_font})
        message(FATAL_ERROR "musicplay's sound font ${sound_font} is missing (Debian's timgm6mb-soundfont)")
    endif()
    install(FILES ${sound_font} DESTINATION sounds RENAME default-GM.sf2)
    install(FILES /usr/share/doc/timgm6mb-soundfont/copyright DESTINATION licences/timgm6mb-soundfont)
endif()

find_program(MAKENSIS makensis REQUIRED)
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(installer_script ${CMAKE_CURRENT_BINARY_DIR}/installer.nsi)
configure_file(${CMAKE_CURRENT_LIST_DIR}/installer.nsi.in ${installer_script} @ONLY)
get_property(programs GLOBAL PROPERTY DELIVERED_PROGRAMS)
set(entries ${programs})
list(TRANSFORM entries PREPEND ${CMAKE_BINARY_DIR}/start-menu/)
list(TRANSFORM entries APPEND .nsh)
# The folder is installed afresh, its file list written for the uninstaller
# (which removes those files and no others), then the installer and the .zip.
add_custom_target(windows_package
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}/KIVOcode
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${package_dir}/KIVOcode
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${package_dir}/KIVOcode -DOUTPUT=${package_dir}/files.nsh
            -P ${CMAKE_CURRENT_LIST_DIR}/WriteFileList.cmake
    COMMAND ${MAKENSIS} -V2 -NOCD ${installer_script}
    COMMAND ${CMAKE_COMMAND} -E chdir ${package_dir}
            ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${WINDOWS_PACKAGE_NAME}.zip --format=zip KIVOcode
    DEPENDS ${installer_script} ${entries}
    WORKING_DIRECTORY ${package_dir}
    COMMENT "Making ${WINDOWS_PACKAGE_NAME}.exe and .zip"
    VERBATIM)
file(MAKE_DIRECTORY ${package_dir})
add_dependencies(windows_package ${programs})
