#include "PlayerSystem.h"

std::string_view ReportOptionPrefix()
{
    return "--report-fd=";
}

std::string DefaultSoundFont()
{
    return "/usr/share/sounds/sf2/default-GM.sf2";
}

std::vector<std::string> AudioDriversInOrder()
{
    return {"pulseaudio", "alsa", "sdl2"};
}
