#pragma once
// The toolkit's message loop as the OLE layer's watcher (MessageLoop.h): on
// Linux a descriptor is watched until it is readable (ToolkitWatch_linux.cpp),
// on Windows a handle until it is signalled (ToolkitWatch_windows.cpp). The
// ready function runs on the main thread. A watch may be ended from its own
// call (its owner has heard what it waited for): its notifier then goes later,
// from the loop.

#include "MessageLoop.h"

// nullptr when there is no application object, and so no loop.
std::unique_ptr<SystemWatch> WatchInToolkitLoop(Watchable watched, std::function<void()> ready);
