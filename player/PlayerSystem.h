#pragma once
// What the media player takes from the system it runs on: its arguments, how
// its starter names the report pipe, where the sound font is when none is named,
// and the sound outputs to try. PlayerSystem_linux.cpp, PlayerSystem_windows.cpp.

#include "Handshake.h"

#include <string>
#include <string_view>
#include <vector>

// The player's arguments, the program's name first, in UTF-8: on Windows read
// from the command line as it was given, not in the system's code page.
std::vector<std::string> PlayerArguments(int argc, char* argv[]);

// Only the player holds the pipe to its starter, so that it closes when the
// player ends: nothing the player's libraries start takes it along. Returns
// -1 for a pipe it could not keep so.
PipeEnd KeepToItself(PipeEnd reportPipe);

// A standard error that nobody reads any more gives an error, not the end.
void SurviveAClosedStandardError();

// "--report-fd=" on Linux (a descriptor), "--report-handle=" on Windows.
std::string_view ReportOptionPrefix();

// The report pipe that option names, or -1 when it is not the option with a
// number from 0 up.
PipeEnd ReportPipeOption(std::string_view option);

// On Linux the system's General MIDI font, /usr/share/sounds/sf2/default-GM.sf2;
// on Windows the one installed beside the programs, in their sounds folder.
std::string DefaultSoundFont();

// FluidSynth's audio drivers, in the order in which they are tried.
std::vector<std::string> AudioDriversInOrder();
