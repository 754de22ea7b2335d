#include "Deadline.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

Deadline::Deadline(std::chrono::milliseconds limit, const sigset_t& stopSignals, std::function<void()> expire,
                   std::function<void()> stopped)
    : cancel_(eventfd(0, EFD_CLOEXEC))
{
    watch_ = std::thread([this, limit, stopSignals, expire = std::move(expire), stopped = std::move(stopped)] {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + limit;
        // Only looked at, not read: a signal that comes after the cancel stays
        // pending for the main thread.
        const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);
        pollfd ready[2] = {{cancel_, POLLIN, 0}, {signals, POLLIN, 0}};
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
            const int polled = poll(ready, 2, left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled == 0)
                expire();
            else if (polled > 0 && ready[0].revents == 0)
                stopped();
            break;
        }
        close(signals);
    });
}

Deadline::~Deadline()
{
    const std::uint64_t one = 1;
    write(cancel_, &one, sizeof one);
    watch_.join();
    close(cancel_);
}
