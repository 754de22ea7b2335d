#pragma once
// A time limit for a step that cannot be interrupted, such as a library call
// that waits for a server: unless the Deadline is destroyed within its limit, a
// thread of its own calls expire, which must end the process. Destroying it in
// time cancels it.
//
//     {
//         Deadline soundStarts(3s, [] { ...say why...; _exit(1); });
//         OpenTheSound();  // may wait far longer for a server that never answers
//     }

#include <chrono>
#include <functional>
#include <thread>

class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, std::function<void()> expire);

private:
    std::jthread watch_;  // its destructor cancels the wait and joins
};
