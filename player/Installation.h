#pragma once
// Where the media player and the folder standing for drive C: are, found from the
// running program's own executable, so that an installed copy and the build tree
// both work without a fixed path:
//
//     installed (Linux)                      build tree
//     PREFIX/bin/musicplay                   build/musicplay/musicplay
//     PREFIX/bin/midiplayer                  build/player/midiplayer
//     PREFIX/share/kivocode/                 build/share/kivocode/
//         drive_c/WINDOWS/MEDIA/...              drive_c -> the repository's drive_c
//
// On Windows the programs are midiplayer.exe and musicplay.exe, installed
// together in one folder (C:\KIVOcode) with drive_c beside them; in the build
// tree musicplay\drive_c is the link. The environment
// variable WINDOWS_DRIVE_C names another folder for drive C:. The system's own
// calls are in Installation_linux.cpp and Installation_windows.cpp.

#include <filesystem>
#include <string>

// The folder of the running executable, an absolute path; empty when the system
// does not tell it.
std::filesystem::path ExecutableFolder();

// WINDOWS_DRIVE_C when it is set and not empty, else the installed folder; empty
// when neither is known.
std::filesystem::path DriveRoot();

// The player beside the running executable, or in the build tree's player folder;
// an empty path when there is none or the executable's folder is unknown.
std::filesystem::path PlayerExecutable();

// The file name of the program called name on this system: name itself on
// Linux, name.exe on Windows.
std::filesystem::path ProgramFileName(const std::string& name);

// Whether path names a program that may be run.
bool IsProgram(const std::filesystem::path& path);
