#include "MessageLoop.h"

namespace {

SystemWatcher installed;

} // namespace

void InstallSystemWatcher(SystemWatcher watcher)
{
    installed = std::move(watcher);
}

std::unique_ptr<SystemWatch> WatchInLoop(Watchable watched, std::function<void()> ready)
{
    return installed ? installed(watched, std::move(ready)) : nullptr;
}
