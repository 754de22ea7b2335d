#pragma once
// A time limit for a step that cannot be interrupted, such as a library call
// that waits for a server: unless the Deadline is destroyed within its limit, a
// thread of its own calls expire, which must end the process. A request to stop
// that comes meanwhile (StopRequests.h) calls stopped instead, at once, which
// must end the process too. Destroying the Deadline in time cancels it; a
// request to stop is then left for whoever waits for it next. It is made in
// StopRequests_linux.cpp and StopRequests_windows.cpp, with the requests.
//
//     {
//         Deadline soundStarts(3s, [] { ...say why...; _exit(1); }, [] { _exit(0); });
//         OpenTheSound();  // may wait far longer for a server that never answers
//     }

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, std::function<void()> expire, std::function<void()> stopped);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::intptr_t cancel_ = -1;  // set once the owner cancels: a descriptor or a handle
    std::thread watch_;
};
