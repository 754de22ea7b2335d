#include "ControlHost.h"

namespace {

// Constant-initialised: it is null before any static object is constructed, so
// that a host constructed early is not overwritten later.
TControlHost* host = nullptr;

} // namespace

void InstallControlHost(TControlHost* newHost)
{
    host = newHost;
}

void RunEventHandler(const std::function<void()>& handler)
{
    if (host == nullptr) {
        handler();
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        host->ShowException(error);
    }
}

std::string HostTitle()
{
    return host != nullptr ? host->Title() : std::string();
}
