#include "ControlHost.h"

namespace {

// Constant-initialised: it is null before any static object is constructed, so
// that a host constructed early is not overwritten later.
TControlHost* host = nullptr;

struct Initialization {
    bool (*initialize)();
    void (*finalize)();
};

// Filled while static objects are constructed, in whatever order their files
// come: made on first use, so that it never waits for this file's turn.
std::vector<Initialization>& Initializations()
{
    static std::vector<Initialization> initializations;
    return initializations;
}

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

void AddInitialization(bool (*initialize)(), void (*finalize)())
{
    Initializations().push_back({initialize, finalize});
}

std::vector<void (*)()> RunInitializations()
{
    std::vector<void (*)()> finalizations;
    for (const Initialization& library : Initializations())
        if (library.initialize())
            finalizations.push_back(library.finalize);
    return finalizations;
}
