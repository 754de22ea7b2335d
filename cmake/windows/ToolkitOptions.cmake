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

foreach(feature
    sql network dbus opengl vulkan icu fontconfig glib printsupport concurrent xml
    openssl zstd pkg_config
    # Debian's source leaves out the tablet library.
    tabletevent
    # With direct2d off the windows plug-in does not link otherwise.
    direct2d directwrite3
    # Debian's cross patch turns it on in every cross build.
    androiddeployqt)
  set(FEATURE_${feature} OFF CACHE BOOL "")
endforeach()

# No OpenGL at all: FEATURE_opengl alone leaves the dynamic one on, with which the
# windows plug-in does not compile.
set(INPUT_opengl no CACHE STRING "")

# The libraries that come with the source, not the build machine's.
foreach(library zlib pcre2 png jpeg freetype harfbuzz doubleconversion)
  set(FEATURE_system_${library} OFF CACHE BOOL "")
endforeach()
