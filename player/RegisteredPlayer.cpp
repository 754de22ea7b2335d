#include "RegisteredPlayer.h"

#include "DrivePath.h"
#include "Installation.h"

HRESULT RegisteredPlayer::Play(const std::string& windowsPath)
{
    Stop();
    // The player first: without it, or without the program's own folder to find
    // it and the drive in, nothing can play.
    std::filesystem::path executable = PlayerExecutable();
    if (executable.empty())
        return CO_E_APPNOTFOUND;
    std::filesystem::path file;
    if (HRESULT found = MapDrivePath(DriveRoot(), windowsPath, file); Failed(found))
        return found;
    return PlayerProcess::Start(executable, file, process_);
}

HRESULT RegisteredPlayer::Stop()
{
    process_.reset();
    return S_OK;
}

bool RegisteredPlayer::IsPlaying() const
{
    return process_ && process_->Running();
}

void UseRegisteredPlayer()
{
    RegisterLinkPlayer([] { return std::make_unique<RegisteredPlayer>(); });
}
