# The packages that deliver the set: a Debian package, a .tar.gz, and a
# self-extracting archive that unpacks into a folder KIVOcode. Made by
#     cpack --config build/CPackConfig.cmake     (into the current folder)
set(CPACK_PACKAGE_NAME ${DELIVERY_NAME})
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "KIVOcode")
set(CPACK_PACKAGE_CONTACT "KIVOcode maintainers <maintainers@kivocode.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four small example programs with Greek user interfaces")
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
# Every Debian package carries its copyright and its change log, compressed
# the same way each time (-n: no file name or time in the header).
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/changelog)
execute_process(COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/changelog
                OUTPUT_FILE ${changelog} COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DELIVERY_NAME})

# The self-extracting archive: our own short header before the .tar.gz.
set(CPACK_STGZ_HEADER_FILE ${PROJECT_SOURCE_DIR}/cmake/SelfExtract.sh.in)

include(CPack)
