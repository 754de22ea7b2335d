#pragma once
// The player that links use on this machine: maps the link's Windows path onto
// the folder standing for drive C: (DrivePath.h, Installation.h) and plays the
// file in a player process of its own (PlayerProcess.h).

#include "LinkPlayer.h"
#include "PlayerProcess.h"

#include <memory>

class RegisteredPlayer : public ILinkPlayer {
public:
    // Stops what this player plays, then starts windowsPath from its beginning.
    HRESULT Play(const std::string& windowsPath) override;
    HRESULT Stop() override;

    // Whether the process started by the last Play still runs.
    bool IsPlaying() const;

    // The process that plays, 0 when none was started since the last Stop.
    pid_t ProcessId() const { return process_ ? process_->Id() : 0; }

private:
    std::unique_ptr<PlayerProcess> process_;
};

// Makes RegisteredPlayer the application registered for media files
// (LinkPlayer.h), the way installing a player registers it for a file type: from
// then on each link plays through a RegisteredPlayer of its own.
void UseRegisteredPlayer();
