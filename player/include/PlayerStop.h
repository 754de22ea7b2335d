#pragma once
// On Windows, where there are no signals, a starter asks its media player to
// stop by setting an event that it made, before the player ran, under a name
// the player finds from its own process id. The player waits on it as it plays;
// a player started by hand finds none, and Ctrl+C stops it.

#include <cstdint>
#include <string>

// "Local\kivocode-midiplayer-stop-1234" for the player whose process id is 1234.
std::wstring PlayerStopEventName(std::uint32_t processId);
