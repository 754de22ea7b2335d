#include "RegisteredPlayer.h"

#include "DrivePath.h"
#include "Handshake.h"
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
    const HRESULT started = PlayerProcess::Start(executable, file, process_);
    if (Succeeded(started))
        watch_ = WatchInLoop(process_->EndSign(), [this] { PlayingEnded(); });
    return started;
}

HRESULT RegisteredPlayer::Stop()
{
    watch_.reset();
    process_.reset();
    return S_OK;
}

void RegisteredPlayer::PlayingEnded()
{
    const HRESULT reason = ReadEndReport(process_->ReportPipe());
    // Told once. The player ends by itself after its word, and is reaped as it
    // ends; Stop or the next Play waits for it if it has not.
    watch_.reset();
    // The handler may show a box, with a message loop of its own: a copy, in
    // case what it belongs to goes meanwhile.
    const EndHandler ended = ended_;
    if (ended)
        ended(reason);
}

bool RegisteredPlayer::IsPlaying() const
{
    return process_ && process_->Running();
}

void UseRegisteredPlayer()
{
    RegisterLinkPlayer([] { return std::make_unique<RegisteredPlayer>(); });
}
