#include "PlayerSystem.h"

#include <csignal>
#include <fcntl.h>

std::vector<std::string> PlayerArguments(int argc, char* argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}

PipeEnd KeepToItself(PipeEnd reportPipe)
{
    return reportPipe >= 0 && fcntl(static_cast<int>(reportPipe), F_SETFD, FD_CLOEXEC) == 0 ? reportPipe : -1;
}

void SurviveAClosedStandardError()
{
    std::signal(SIGPIPE, SIG_IGN);
}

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
