#pragma once
// The application that plays a linked media file, as a link object sees it. A
// link's primary verb asks it to play the file that the link names; closing the
// link asks it to stop. Each link object has a player of its own, so that two
// pieces can play alongside.

#include "HResult.h"

#include <memory>
#include <string>

class ILinkPlayer {
public:
    virtual ~ILinkPlayer() = default;

    // Starts playing the file at windowsPath, such as "C:\WINDOWS\MEDIA\Canyon.mid";
    // a player that is already playing starts again from the beginning. Returns S_OK
    // once the file plays, or a failure code (a missing file, data that is no
    // music, no sound device).
    virtual HRESULT Play(const std::string& windowsPath) = 0;

    // Ends the playing at once; S_OK, also when nothing plays.
    virtual HRESULT Stop() = 0;

    virtual bool IsPlaying() const = 0;
};

// A new player of the application registered on this machine for media files.
// The program links exactly one definition of it.
std::unique_ptr<ILinkPlayer> CreateRegisteredPlayer();
