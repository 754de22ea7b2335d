#include "PlayerSystem.h"

#include "Installation.h"

std::string_view ReportOptionPrefix()
{
    return "--report-handle=";
}

std::string DefaultSoundFont()
{
    const std::u8string path = (ExecutableFolder() / "sounds" / "default-GM.sf2").u8string();
    return std::string(path.begin(), path.end());
}

std::vector<std::string> AudioDriversInOrder()
{
    return {"wasapi", "dsound", "waveout"};
}
