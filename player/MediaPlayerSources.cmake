# The media player's sources, on both systems; SYSTEM is linux or windows.
set(MEDIA_PLAYER_SOURCES
    main.cpp
    FluidPlayback.cpp
    FluidSystem_${SYSTEM}.cpp
    Handshake.cpp
    HeldMessages.cpp
    HeldMessages_${SYSTEM}.cpp
    Installation_${SYSTEM}.cpp
    MediaFile_${SYSTEM}.cpp
    PlayerStop.cpp
    PlayerSystem.cpp
    PlayerSystem_${SYSTEM}.cpp
    ProgressNotes.cpp
    ReportPipe_${SYSTEM}.cpp
    StopRequests_${SYSTEM}.cpp
)
