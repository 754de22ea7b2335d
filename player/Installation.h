#pragma once
// Where the media player and the folder standing for drive C: are, found from the
// running program's own executable, so that an installed copy and the build tree
// both work without a fixed path:
//
//     installed                              build tree
//     PREFIX/bin/musicplay                   build/musicplay/musicplay
//     PREFIX/bin/midiplayer                  build/player/midiplayer
//     PREFIX/share/kivocode/                 build/share/kivocode/
//         drive_c/WINDOWS/MEDIA/...              drive_c -> the repository's drive_c
//
// The environment variable WINDOWS_DRIVE_C names another folder for drive C:.

#include <filesystem>

// The folder of the running executable, an absolute path; empty when the system
// does not tell it (no /proc).
std::filesystem::path ExecutableFolder();

// WINDOWS_DRIVE_C when it is set and not empty, else the installed folder; empty
// when neither is known.
std::filesystem::path DriveRoot();

// The player beside the running executable, or in the build tree's player folder;
// an empty path when there is none or the executable's folder is unknown.
std::filesystem::path PlayerExecutable();
