#pragma once
// The player that links use on this machine: maps the link's Windows path onto
// the folder standing for drive C: (DrivePath.h, Installation.h) and plays the
// file in a player process of its own (PlayerProcess.h). While it plays, the
// message loop watches for the playing's end (MessageLoop.h), and the end
// handler hears the player's last word.

#include "LinkPlayer.h"
#include "MessageLoop.h"
#include "PlayerProcess.h"

#include <memory>

class RegisteredPlayer : public ILinkPlayer {
public:
    // Stops what this player plays, then starts windowsPath from its beginning.
    HRESULT Play(const std::string& windowsPath) override;
    HRESULT Stop() override;
    void WhenEnded(EndHandler ended) override { ended_ = std::move(ended); }

    // Whether the process started by the last Play still runs.
    bool IsPlaying() const;

    // The process that plays, 0 when none was started since the last Stop.
    ProcessNumber ProcessId() const { return process_ ? process_->Id() : 0; }

private:
    void PlayingEnded();

    EndHandler ended_;
    std::unique_ptr<PlayerProcess> process_;
    std::unique_ptr<SystemWatch> watch_;  // on process_'s end sign, so it goes first
};

// Makes RegisteredPlayer the application registered for media files
// (LinkPlayer.h), the way installing a player registers it for a file type: from
// then on each link plays through a RegisteredPlayer of its own.
void UseRegisteredPlayer();
