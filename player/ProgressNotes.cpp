#include "ProgressNotes.h"

#include "Handshake.h"

#include <ctime>

namespace {

std::chrono::nanoseconds CpuTime(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace

std::chrono::nanoseconds OtherThreadsWork()
{
    return CpuTime(CLOCK_PROCESS_CPUTIME_ID) - CpuTime(CLOCK_THREAD_CPUTIME_ID);
}

ProgressNotes::ProgressNotes(PipeEnd reportPipe)
{
    if (reportPipe < 0)
        return;
    notes_ = std::thread([this, reportPipe] {
        std::unique_lock lock(mutex_);
        auto work = OtherThreadsWork();
        while (!stopped_.wait_for(lock, Interval, [this] { return stopping_; })) {
            const auto now = OtherThreadsWork();
            if (now != work)
                SendProgress(reportPipe);
            work = now;
        }
    });
}

ProgressNotes::~ProgressNotes()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (notes_.joinable())
        notes_.join();
}
