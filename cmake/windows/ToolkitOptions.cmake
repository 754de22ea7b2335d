# The minimal toolkit for Windows, built from Debian's source package with
# cmake -C ToolkitOptions.cmake: Core, Gui, Widgets, Test and the windows
# platform plug-in with its style, nothing else. The toolkit is rebuilt when
# this file changes.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(BUILD_SHARED_LIBS ON CACHE BOOL "")
set(QT_BUILD_EXAMPLES OFF CACHE BOOL "")
set(QT_BUILD_TESTS OFF CACHE BOOL "")
set(QT_BUILD_BENCHMARKS OFF CACHE BOOL "")

# moc, rcc and uic are the build machine's own.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# The source's own version (Debian 12 has 6.4, Debian 13 6.8), as its .cmake.conf
# says: set(QT_REPO_MODULE_VERSION "6.4.2").
file(STRINGS ${CMAKE_SOURCE_DIR}/.cmake.conf toolkit_version REGEX "^set\\(QT_REPO_MODULE_VERSION ")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" toolkit_version "${toolkit_version}")

set(features_off
    sql network dbus opengl vulkan icu fontconfig glib printsupport concurrent xml
    openssl zstd pkg_config
    # Debian's source leaves out the tablet library.
    tabletevent
    # Debian's cross patch turns it on in every cross build.
    androiddeployqt)
if(toolkit_version VERSION_LESS 6.5)
    # In 6.4, with direct2d off the windows plug-in does not link otherwise; from
    # 6.8 on its fonts need DirectWrite 3.
    list(APPEND features_off direct2d directwrite3)
endif()
foreach(feature IN LISTS features_off)
  set(FEATURE_${feature} OFF CACHE BOOL "")
endforeach()

# No OpenGL at all: FEATURE_opengl alone leaves the dynamic one on, with which the
# windows plug-in does not compile.
set(INPUT_opengl no CACHE STRING "")

# The libraries that come with the source, not the build machine's.
foreach(library zlib pcre2 png jpeg freetype harfbuzz doubleconversion)
  set(FEATURE_system_${library} OFF CACHE BOOL "")
endforeach()
