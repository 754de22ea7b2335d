# Run by cpack after it has made a package: cpack writes the self-extracting
# archive writable by everyone; it gets the mode of any other program.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.sh$")
        file(CHMOD ${package} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                          GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
