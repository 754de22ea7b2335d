# The packages that deliver the set: a Debian package, a .tar.gz, and a
# self-extracting archive that unpacks into a folder KIVOcode. Made by
#     cpack --config build/CPackConfig.cmake     (into the current folder)
set(CPACK_PACKAGE_NAME ${DELIVERY_NAME})
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "KIVOcode")
set(CPACK_PACKAGE_CONTACT "KIVOcode maintainers <maintainers@kivocode.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four small example programs with Greek user interfaces")
# Windows has its own package: an installer and a .zip.
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/Package.cmake)
    return()
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Model programs for an introductory programming course: a temperature
converter, a number-system converter, a projectile range demonstration and
a music-piece player, each one window with a few controls.")
set(CPACK_GENERATOR DEB TGZ STGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

# Debian: the libraries the programs link are found by dpkg-shlibdeps; what
# they load by name is added by hand: the toolkit's display plug-ins, the face
# that stands in for the forms' "MS Sans Serif" and the toolkit's own sans-serif
# face (both with Greek letters), and whatever deliver_requires added.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_property(delivery_requires GLOBAL PROPERTY DELIVERY_REQUIRES)
list(PREPEND delivery_requires qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core)
list(JOIN delivery_requires ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

# The archives carry no dependencies: their users install the packages by hand,
# with one apt-get line that the self-extracting archive prints and
# docs/packaging.md shows. It names the packages of the libraries the programs link (which
# dpkg-shlibdeps finds for the Debian package; the C and C++ run-time libraries
# are on every Debian system) and, from the list above, the first of each set
# of alternatives, by the names of Debian 12, which apt-get on Debian 13 takes
# for the packages renamed there (libqt6core6t64 provides libqt6core6).
# tools/check_packages.sh compares it with the Debian package's Depends.
set(DELIVERY_LIBRARY_PACKAGES libqt6widgets6 libqt6gui6 libqt6core6 libfluidsynth3 libsdl2-2.0-0)
set(archive_packages ${DELIVERY_LIBRARY_PACKAGES})
foreach(requirement IN LISTS delivery_requires)
    string(REGEX REPLACE " *\\|.*" "" first_choice "${requirement}")
    list(APPEND archive_packages ${first_choice})
endforeach()
list(JOIN archive_packages " " archive_packages)
set(CPACK_ARCHIVE_APT_LINE "sudo apt-get install ${archive_packages}")
if(BUILD_TESTING)
    add_test(NAME readme_names_the_archive_packages
             COMMAND grep -q -x -F "    ${CPACK_ARCHIVE_APT_LINE}" ${PROJECT_SOURCE_DIR}/docs/packaging.md)
endif()
# Every Debian package carries its copyright and its change log, compressed.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
compress_for_debian(${PROJECT_SOURCE_DIR}/cmake/changelog ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DELIVERY_NAME})

# What a software centre shows of the set (AppStream metadata): one component
# with the menu entries of the programs of the list, the project's web address
# and a screenshot of each program. Each program's line in the description and
# its screenshot's captions are in PROGRAM/package/metainfo.xml. The screenshots in
# cmake/screenshots/ are made by tools/make_screenshots.py; AppStream takes them
# from the web only, from the folder screenshots/ of the web address, so they are
# not installed. The metadata gives each picture's size as read from its file.
set(DELIVERY_WEB_ADDRESS "https://kivocode.example" CACHE STRING
    "The project's web address, with the pictures of cmake/screenshots/ in screenshots/")
set(metainfo_template ${PROJECT_SOURCE_DIR}/cmake/kivocode.metainfo.xml.in)
set(PROGRAM_ITEMS)
set(PROGRAM_LAUNCHABLES)
set(PROGRAM_BINARIES)
set(PROGRAM_SCREENSHOTS)
foreach(PROGRAM IN LISTS PROGRAMS)
    set(fragment ${PROJECT_SOURCE_DIR}/${PROGRAM}/package/metainfo.xml)
    if(NOT EXISTS ${fragment})
        message(FATAL_ERROR "${PROGRAM} has no line for the software centre: write ${fragment} "
                            "(docs/adding-a-program.md)")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fragment})
    # A PNG file's width and height: the big-endian numbers at bytes 16 and 20.
    # A program without its picture yet gets sizes 0, and the test of the
    # pictures (screenshots_have_the_windows_sizes) fails, naming it.
    set(picture ${PROJECT_SOURCE_DIR}/cmake/screenshots/${PROGRAM}.png)
    set(WIDTH 0)
    set(HEIGHT 0)
    if(EXISTS ${picture})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${picture})
        file(READ ${picture} width HEX OFFSET 16 LIMIT 4)
        file(READ ${picture} height HEX OFFSET 20 LIMIT 4)
        math(EXPR WIDTH "0x${width}")
        math(EXPR HEIGHT "0x${height}")
    endif()
    file(READ ${fragment} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(REGEX MATCH "<li>[^\n]*</li>" item "${text}")
    string(REGEX MATCH "<screenshot>.*</screenshot>" screenshot "${text}")
    if(NOT item OR NOT screenshot)
        message(FATAL_ERROR "${fragment} holds no <li> line or no <screenshot>")
    endif()
    # The first program's picture is the one a software centre shows first.
    if(NOT PROGRAM_SCREENSHOTS)
        string(REPLACE "<screenshot>" "<screenshot type=\"default\">" screenshot "${screenshot}")
    endif()
    string(REPLACE "\n" "\n    " screenshot "${screenshot}")
    list(APPEND PROGRAM_ITEMS "      ${item}")
    list(APPEND PROGRAM_LAUNCHABLES "  <launchable type=\"desktop-id\">${MENU_ENTRY_PREFIX}${PROGRAM}.desktop</launchable>")
    list(APPEND PROGRAM_BINARIES "    <binary>${PROGRAM}</binary>")
    list(APPEND PROGRAM_SCREENSHOTS "    ${screenshot}")
endforeach()
foreach(part ITEMS LAUNCHABLES BINARIES SCREENSHOTS)
    list(JOIN PROGRAM_${part} "\n" PROGRAM_${part})
endforeach()
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/example.kivocode.programs.metainfo.xml)
configure_file(${metainfo_template} ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(BUILD_TESTING)
    find_program(APPSTREAMCLI appstreamcli REQUIRED)
    add_test(NAME metainfo_validates
             COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --explain ${metainfo})
    # The pictures show the windows as the programs now draw them, at least in size
    # (the exact pixels depend on the toolkit's and the fonts' versions).
    add_test(NAME screenshots_have_the_windows_sizes
             COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/run ${PROJECT_SOURCE_DIR}/tools/make_screenshots.py
                     ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/screenshots
                     ${PROJECT_SOURCE_DIR}/cmake/screenshots)
    set_tests_properties(screenshots_have_the_windows_sizes PROPERTIES LABELS end_to_end TIMEOUT 180)
endif()

# The self-extracting archive: our own short header before the .tar.gz.
set(CPACK_STGZ_HEADER_FILE ${PROJECT_SOURCE_DIR}/cmake/SelfExtract.sh.in)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ArchiveMode.cmake)

include(CPack)
