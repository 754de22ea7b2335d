#pragma once
// How the media player hears that it is asked to stop, and how it ends its
// connections when it stops at once: StopRequests_linux.cpp (SIGTERM, SIGINT or
// SIGHUP), StopRequests_windows.cpp (the stop event its starter made, PlayerStop.h,
// or Ctrl+C). The Deadline of Deadline.h watches the same requests.

#include <chrono>

// Called first, before the synthesizer starts its threads, so that all of them
// leave the requests to the main thread, which waits for them.
void ListenForStopRequests();

// Waits at most limit for a request to stop; true when one has come.
bool StopRequested(std::chrono::milliseconds limit);

// Ends every connection of the player's at once, so that its peer (a sound
// server) sees it end as if the player had gone.
void EndConnections();
