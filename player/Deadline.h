#pragma once
// A time limit for a step that cannot be interrupted, such as a library call
// that waits for a server: unless the Deadline is destroyed within its limit, a
// thread of its own calls expire, which must end the process. A stop signal that
// comes meanwhile (one of the signals given, blocked in every thread of the
// process) calls stopped instead, at once, which must end the process too.
// Destroying the Deadline in time cancels it; a stop signal is then left for
// whoever waits for it next.
//
//     {
//         Deadline soundStarts(3s, stopSignals, [] { ...say why...; _exit(1); }, [] { _exit(0); });
//         OpenTheSound();  // may wait far longer for a server that never answers
//     }

#include <chrono>
#include <functional>
#include <signal.h>
#include <thread>

class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, const sigset_t& stopSignals, std::function<void()> expire,
             std::function<void()> stopped);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    int cancel_ = -1;  // readable once the owner cancels
    std::thread watch_;
};
