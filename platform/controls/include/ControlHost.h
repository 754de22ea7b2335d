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
// The start-up work of a library of controls is listed here too: the library
// registers it while the program's static objects are constructed, and the host
// runs the list at its start-up.

#include <exception>
#include <functional>
#include <string>
#include <vector>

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

// Start-up work of a library, registered while the program's static objects
// are constructed: the host calls initialize on the main thread before the
// toolkit starts (RunInitializations); when it returns true, the host calls
// finalize at its own end, in the reverse order.
void AddInitialization(bool (*initialize)(), void (*finalize)());

// Calls initialize of every registered library, in the order of registration, and
// returns the finalize of those whose initialize returned true, in the same order.
std::vector<void (*)()> RunInitializations();
