# The media player on Windows: FluidSynth from WINDOWS_FLUIDSYNTH_PREFIX (./dev
# windows builds it into the cache, tools/windows/build_fluidsynth.sh): its header,
# import library and DLL, with its own Windows sound outputs (PlayerSystem_windows.cpp);
# no SDL2 and no OpenMP. Without the prefix the build has the client alone.
if(NOT WINDOWS_FLUIDSYNTH_PREFIX)
    message(STATUS "musicplay and its media player are left out: WINDOWS_FLUIDSYNTH_PREFIX names no FluidSynth for Windows.")
    return()
endif()
# Its other libraries are linked into it or are DLLs of its own, which the
# player does not call.
add_library(fluidsynth_windows SHARED IMPORTED)
set_target_properties(fluidsynth_windows PROPERTIES
    IMPORTED_IMPLIB ${WINDOWS_FLUIDSYNTH_PREFIX}/lib/libfluidsynth.dll.a
    IMPORTED_LOCATION ${WINDOWS_FLUIDSYNTH_PREFIX}/bin/libfluidsynth-3.dll
    INTERFACE_INCLUDE_DIRECTORIES ${WINDOWS_FLUIDSYNTH_PREFIX}/include)

# The folder standing for drive C: beside musicplay.exe, which finds it there.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/musicplay)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/drive_c ${CMAKE_BINARY_DIR}/musicplay/drive_c SYMBOLIC)

include(${CMAKE_CURRENT_LIST_DIR}/../MediaPlayerSources.cmake)
add_executable(midiplayer ${MEDIA_PLAYER_SOURCES})
target_include_directories(midiplayer PRIVATE include)
# CommandLineToArgvW is shell32's.
target_link_libraries(midiplayer PRIVATE midi_data ole fluidsynth_windows shell32)
add_dependencies(player_client midiplayer)

# FluidSynth's DLLs beside the player, as in the package, so that it runs from
# the build tree under Wine too.
file(GLOB FLUIDSYNTH_DLLS ${WINDOWS_FLUIDSYNTH_PREFIX}/bin/*.dll)
add_custom_command(TARGET midiplayer POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FLUIDSYNTH_DLLS} $<TARGET_FILE_DIR:midiplayer>
    VERBATIM)
install(TARGETS midiplayer RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/drive_c/ DESTINATION drive_c)

# The player itself under Wine, through the client, with the Linux machine's
# sound font (drive Z: is its root).
if(BUILD_TESTING)
add_executable(midiplayer_test tests/MidiPlayerTest_windows.cpp)
target_link_libraries(midiplayer_test PRIVATE player_client GTest::gtest_main)
# Installation.h is the client's own.
target_include_directories(midiplayer_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(midiplayer_test PRIVATE MEDIA_DIR="${MEDIA_DIR_OF_TESTS}"
                                                   SOUND_FONT="Z:/usr/share/sounds/sf2/default-GM.sf2")
add_dependencies(midiplayer_test midiplayer)
endif()
