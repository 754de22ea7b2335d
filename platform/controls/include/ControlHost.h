#pragma once
// What the controls need of the program that holds them, without knowing it: the
// application object (Application.h, a layer above) is the host, and installs
// itself when it is constructed. A control runs its event handlers through
// RunEventHandler, and the OLE container names its host by HostTitle:
//
//     Connect(widget_, &QPushButton::clicked, [this] {
//         if (OnClick)
//             RunEventHandler([this] { OnClick(this); });
//     });
//
// A library of controls that needs work done at the host's start-up and end
// describes it as a TStartupWork, which the program's main block hands to the
// host (Application.h).

#include <exception>
#include <functional>
#include <string>

class TControlHost {
public:
    // The program's title.
    virtual const std::string& Title() const = 0;

    // The default error report, for an exception that escaped an event handler.
    virtual void ShowException(const std::exception& error) = 0;

protected:
    ~TControlHost() = default;
};

// Makes host the one the controls call; nullptr removes it.
void InstallControlHost(TControlHost* host);

// Runs an event handler; an exception that escapes it ends the handler and is
// shown by the host's default error report. With no host installed it goes on to
// the caller.
void RunEventHandler(const std::function<void()>& handler);

// The host's title; empty with no host installed.
std::string HostTitle();

// Start-up work of a library of controls: the host calls initialize on the main
// thread as it starts, before the toolkit; when that returned true, it calls
// finalize at its own very end.
struct TStartupWork {
    bool (*initialize)();
    void (*finalize)();
};
