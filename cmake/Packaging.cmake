# The packages that deliver the set: a Debian package, a .tar.gz, and a
# self-extracting archive that unpacks into a folder KIVOcode. Made by
#     cpack --config build/CPackConfig.cmake     (into the current folder)
set(CPACK_PACKAGE_NAME ${DELIVERY_NAME})
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "KIVOcode")
set(CPACK_PACKAGE_CONTACT "KIVOcode maintainers <maintainers@kivocode.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small example programs with Greek user interfaces")
# Windows has its own package: an installer and a .zip.
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/Package.cmake)
    return()
endif()
# The long description names each program of the list with what its line says.
set(description "Model programs for an introductory programming course, each one window with a
few controls:")
foreach(program IN LISTS PROGRAMS)
    string(APPEND description "\n - ${program}: ${PROGRAM_DOES_${program}}")
endforeach()
string(APPEND description "\nEach starts from the desktop's menu, or by its name.")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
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
# What the programs start without but a desktop user wants: the toolkit's Wayland
# plug-in, without which a Wayland session with no X beside it shows no window,
# and its GTK platform theme, through which a GNOME-like desktop's colours and
# theme (a dark one too) reach the windows.
set(DELIVERY_RECOMMENDS qt6-wayland qt6-gtk-platformtheme)
list(JOIN DELIVERY_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

# The archives carry no dependencies: their users install the packages by hand,
# with one apt-get line that the self-extracting archive prints and
# docs/packaging.md shows. It names the packages of the libraries the programs link (which
# dpkg-shlibdeps finds for the Debian package; the C and C++ run-time libraries
# are on every Debian system) and, from the list above, the first of each set
# of alternatives, by the names of Debian 12, which apt-get on Debian 13 takes
# for the packages renamed there (libqt6core6t64 provides libqt6core6), and
# then the packages the Debian package recommends.
# tools/check_packages.sh compares it with the Debian package's Depends.
set(DELIVERY_LIBRARY_PACKAGES libqt6widgets6 libqt6gui6 libqt6core6 libfluidsynth3 libsdl2-2.0-0 libgomp1)
set(archive_packages ${DELIVERY_LIBRARY_PACKAGES})
foreach(requirement IN LISTS delivery_requires)
    string(REGEX REPLACE " *\\|.*" "" first_choice "${requirement}")
    list(APPEND archive_packages ${first_choice})
endforeach()
list(APPEND archive_packages ${DELIVERY_RECOMMENDS})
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
# per program, share/metainfo/example.kivocode.PROGRAM.metainfo.xml, with the
# names and search words of its menu entry, its line and its screenshot
# (cmake/WriteMetainfo.cmake). The screenshots of cmake/screenshots/, made by
# tools/make_screenshots.py, are installed into share/kivocode/screenshots/;
# AppStream takes pictures from the web only, so the metadata names them where
# the project publishes them, in screenshots/ of its web address
# DELIVERY_WEB_ADDRESS, and names none while the project has no address.
set(DELIVERY_WEB_ADDRESS "" CACHE STRING
    "The project's web address, with the pictures of share/kivocode/screenshots/ in screenshots/ (none: no address in the metadata)")
set(metainfo_files)
foreach(PROGRAM IN LISTS PROGRAMS)
    if(NOT TARGET ${PROGRAM})
        continue()
    endif()
    set(entry ${CMAKE_BINARY_DIR}/${PROGRAM}/${MENU_ENTRY_PREFIX}${PROGRAM}.desktop)
    set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/metainfo/example.${DELIVERY_NAME}.${PROGRAM}.metainfo.xml)
    foreach(input ${PROGRAM}/package/metainfo.xml ${PROGRAM}/package/menu.entry
                  cmake/program.metainfo.xml.in cmake/WriteMetainfo.cmake cmake/screenshots/${PROGRAM}.png)
        if(EXISTS ${PROJECT_SOURCE_DIR}/${input})
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${input})
        endif()
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DPROGRAM=${PROGRAM}
                            -DENTRY=${entry} -DOUTPUT=${metainfo} -DWEB_ADDRESS=${DELIVERY_WEB_ADDRESS}
                            -P ${PROJECT_SOURCE_DIR}/cmake/WriteMetainfo.cmake
                    COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND metainfo_files ${metainfo})
    # A program's metadata and screenshot go with it: one that is not built is
    # left out of an install, as its menu entry is (and a new program's picture
    # until tools/make_screenshots.py has taken it).
    install(CODE "
        if(EXISTS \"$<TARGET_FILE:${PROGRAM}>\")
            file(INSTALL \"${metainfo}\"
                 DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/metainfo\")
            if(EXISTS \"${PROJECT_SOURCE_DIR}/cmake/screenshots/${PROGRAM}.png\")
                file(INSTALL \"${PROJECT_SOURCE_DIR}/cmake/screenshots/${PROGRAM}.png\"
                     DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${DELIVERY_DATADIR}/screenshots\")
            endif()
        endif()")
endforeach()
if(BUILD_TESTING)
    find_program(APPSTREAMCLI appstreamcli REQUIRED)
    find_program(APPSTREAM_UTIL appstream-util REQUIRED)
    # Without --no-net: every address the metadata names must answer. While the
    # project has no web address the metadata names no home page, which newer
    # validators (AppStream 1.0, Debian 13's) warn of; that one warning is then
    # only noted. Older ones know no such warning, nor its name.
    execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version)
    string(REGEX MATCH "[0-9]+\\.[0-9]+" appstream_version "${appstream_version}")
    set(no_home_page)
    if(DELIVERY_WEB_ADDRESS STREQUAL "" AND appstream_version VERSION_GREATER_EQUAL 1.0)
        set(no_home_page --override=url-homepage-missing=info)
    endif()
    add_test(NAME metainfo_validates
             COMMAND ${APPSTREAMCLI} validate --pedantic --explain ${no_home_page} ${metainfo_files})
    # appstream-util asks for a home page and screenshots, which the metadata has
    # only with a web address; the catalog's test (tests/package) checks them.
    add_test(NAME metainfo_validates_for_appstream_util
             COMMAND ${APPSTREAM_UTIL} validate-relax --nonet ${metainfo_files})
    # The licence, the menu entries' names, and no text that counts the programs.
    add_test(NAME package_texts_follow_the_list
             COMMAND ${PROJECT_SOURCE_DIR}/tests/package/package_texts.py ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    # A software centre's catalog of the installed tree, made by AppStream's compose.
    add_test(NAME catalog_lists_each_program
             COMMAND ${PROJECT_SOURCE_DIR}/tests/package/compose_catalog.py ${PROJECT_SOURCE_DIR}
                     ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/catalog)
    set_tests_properties(catalog_lists_each_program PROPERTIES TIMEOUT 120)
    # The pictures show the windows as the programs now draw them, at least in size
    # (the exact pixels depend on the toolkit's and the fonts' versions).
    add_test(NAME screenshots_have_the_windows_sizes
             COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/run ${PROJECT_SOURCE_DIR}/tools/make_screenshots.py
                     ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/screenshots
                     ${PROJECT_SOURCE_DIR}/cmake/screenshots)
    set_tests_properties(screenshots_have_the_windows_sizes PROPERTIES LABELS end_to_end TIMEOUT 180)
endif()

# A stripped install leaves no section that only the build needed: the
# compilers' and linker's names (.comment) and the notes section .note, as
# Debian's own packaging strips them. The programs (and the player) are
# installed by now; those that were not built are not there.
foreach(program IN LISTS PROGRAMS ITEMS midiplayer)
    if(TARGET ${program})
        install(CODE "
            set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
            if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"$<TARGET_FILE:${program}>\")
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                        \"\${installed}\" COMMAND_ERROR_IS_FATAL ANY)
            endif()")
    endif()
endforeach()

# The self-extracting archive: our own short header before the .tar.gz.
set(CPACK_STGZ_HEADER_FILE ${PROJECT_SOURCE_DIR}/cmake/SelfExtract.sh.in)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ArchiveMode.cmake)

include(CPack)
