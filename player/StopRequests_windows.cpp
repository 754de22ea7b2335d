#include "Deadline.h"
#include "PlayerStop.h"
#include "StopRequests.h"

#include <windows.h>

namespace {

// Set when the player is asked to stop; it stays set.
HANDLE stopEvent = nullptr;

BOOL WINAPI StopOnCtrlC(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    SetEvent(stopEvent);
    return TRUE;
}

}  // namespace

// A player started by a link finds the event its starter made under its
// process id; one started by hand makes one of its own, which Ctrl+C sets.
void ListenForStopRequests()
{
    stopEvent = OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, PlayerStopEventName(GetCurrentProcessId()).c_str());
    if (stopEvent == nullptr)
        stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(StopOnCtrlC, TRUE);
}

bool StopRequested(std::chrono::milliseconds limit)
{
    return WaitForSingleObject(stopEvent, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
}

// The player's sound goes to the system's own audio engine, not through a
// connection of its own, and the engine drops a process's streams as it ends.
void EndConnections() {}

Deadline::Deadline(std::chrono::milliseconds limit, std::function<void()> expire, std::function<void()> stopped)
    : cancel_(reinterpret_cast<std::intptr_t>(CreateEventW(nullptr, TRUE, FALSE, nullptr)))
{
    watch_ = std::thread([this, limit, expire = std::move(expire), stopped = std::move(stopped)] {
        const HANDLE events[2] = {reinterpret_cast<HANDLE>(cancel_), stopEvent};
        const DWORD woken = WaitForMultipleObjects(2, events, FALSE, static_cast<DWORD>(limit.count()));
        if (woken == WAIT_TIMEOUT)
            expire();
        else if (woken == WAIT_OBJECT_0 + 1)
            stopped();
    });
}

Deadline::~Deadline()
{
    SetEvent(reinterpret_cast<HANDLE>(cancel_));
    watch_.join();
    CloseHandle(reinterpret_cast<HANDLE>(cancel_));
}
