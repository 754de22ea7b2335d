#pragma once
// The application that plays a linked media file, as a link object sees it. A
// link's primary verb asks it to play the file that the link names; closing the
// link asks it to stop. Each link object has a player of its own, so that two
// pieces can play alongside.

#include "HResult.h"

#include <functional>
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

    // Called on the main thread, from its message loop (MessageLoop.h), when a
    // playing that Play started ends by itself: S_OK at the end of the piece, or
    // the failure code that ended it early (the sound device failed, the player
    // was killed). Stop and a new Play end a playing without a call.
    using EndHandler = std::function<void(HRESULT reason)>;
    virtual void WhenEnded(EndHandler ended) = 0;
};

// The application registered on this machine for media files, as links find it
// when they first play: a program registers one at start-up (musicplay's main
// block calls UseRegisteredPlayer, RegisteredPlayer.h), a test one of its own.
// With none registered, a link's primary verb fails with "Class not registered".
using LinkPlayerFactory = std::function<std::unique_ptr<ILinkPlayer>()>;

// Makes factory the registered player and returns the one it replaces (empty if
// none); an empty factory unregisters.
LinkPlayerFactory RegisterLinkPlayer(LinkPlayerFactory factory);

// A new player of the registered application; nullptr when none is registered.
std::unique_ptr<ILinkPlayer> CreateRegisteredPlayer();
