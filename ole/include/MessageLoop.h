#pragma once
// News from outside the program reaches the main thread through its message
// loop, as calls from other processes reach a single-threaded apartment: an
// object that waits for a server of its own (a player that may end) asks to be
// called there when something of the server's tells of news. The loop is the
// toolkit's; the OLE container control installs it (OleContainer.h), a test
// may install its own.
//
//     std::unique_ptr<SystemWatch> watch = WatchInLoop(player.EndSign(), [] { ...read the report... });
//     ...
//     watch.reset();  // before what it watches is closed

#include <cstdint>
#include <functional>
#include <memory>

// What the loop can watch, as the system names it: on Linux a descriptor,
// watched until it is readable (also at its end of file); on Windows a handle,
// watched until it is signalled (a process, when it has ended).
using Watchable = std::intptr_t;

// While it lives, the loop calls its ready function whenever what it watches
// tells of news.
class SystemWatch {
public:
    virtual ~SystemWatch() = default;
};

using SystemWatcher = std::function<std::unique_ptr<SystemWatch>(Watchable watched, std::function<void()> ready)>;

// Makes watcher the loop's; an empty one removes it.
void InstallSystemWatcher(SystemWatcher watcher);

// A watch on watched by the installed loop; nullptr when none is installed, and
// then nothing calls ready.
std::unique_ptr<SystemWatch> WatchInLoop(Watchable watched, std::function<void()> ready);
