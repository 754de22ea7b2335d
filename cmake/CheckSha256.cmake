# Fails unless the file FILE has the SHA-256 SHA256:
#     cmake -DFILE=... -DSHA256=... -P CheckSha256.cmake
file(SHA256 ${FILE} actual)
if(NOT actual STREQUAL SHA256)
    message(FATAL_ERROR "${FILE}: SHA-256 ${actual}, not ${SHA256}")
endif()
