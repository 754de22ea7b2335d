#pragma once
// While it starts, the player tells its starter of progress (Handshake.h): a
// ProgressNotes sends a note every Interval in which the player has worked, that
// is, its threads other than the one that sends have used the processor. A
// player that waits for something that never comes (a FIFO's writer, a server
// that does not answer) works nothing and sends nothing, and its starter's limit
// on silence applies; a slow one on a busy machine is waited for.
//
//     {
//         ProgressNotes notes(reportPipe);
//         ...read the piece, load the sound font...
//     }                                   // no note comes after this
//     SendReport(reportPipe, S_OK);

#include "Handshake.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The processor time that the process's threads other than the calling one
// have used.
std::chrono::nanoseconds OtherThreadsWork();

class ProgressNotes {
public:
    static constexpr std::chrono::milliseconds Interval{500};

    // Sends nothing when reportPipe is negative.
    explicit ProgressNotes(PipeEnd reportPipe);
    ~ProgressNotes();
    ProgressNotes(const ProgressNotes&) = delete;
    ProgressNotes& operator=(const ProgressNotes&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread notes_;
};
