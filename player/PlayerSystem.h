#pragma once
// What the media player takes from the system it runs on: how its starter
// names the report pipe, where the sound font is when none is named, and the
// sound outputs to try. PlayerSystem_linux.cpp, PlayerSystem_windows.cpp.

#include "Handshake.h"

#include <string>
#include <string_view>
#include <vector>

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
