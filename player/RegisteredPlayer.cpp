#include "RegisteredPlayer.h"

#include "DrivePath.h"
#include "Installation.h"

HRESULT RegisteredPlayer::Play(const std::string& windowsPath)
{
    Stop();
    std::filesystem::path file;
    if (HRESULT found = MapDrivePath(DriveRoot(), windowsPath, file); Failed(found))
        return found;
    std::filesystem::path executable = PlayerExecutable();
    if (executable.empty())
        return CO_E_APPNOTFOUND;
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

std::unique_ptr<ILinkPlayer> CreateRegisteredPlayer()
{
    return std::make_unique<RegisteredPlayer>();
}
