#include "Deadline.h"
#include "StopRequests.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SIGTERM is how a link stops its player; SIGINT and SIGHUP stop one started by hand.
sigset_t stopSignals;

}  // namespace

// The stop signals are blocked, so that the threads started later inherit the
// mask and the main thread takes them. SIGTERM must not stay ignored, as a
// program started with it ignored would pass it on.
void ListenForStopRequests()
{
    std::signal(SIGTERM, SIG_DFL);
    sigemptyset(&stopSignals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
}

bool StopRequested(std::chrono::milliseconds limit)
{
    const timespec wait{0, std::chrono::nanoseconds(limit).count()};
    return sigtimedwait(&stopSignals, nullptr, &wait) > 0;
}

// Only a shutdown, not a close, so that the threads still using a connection
// see it ended, as they would see the server go, rather than a descriptor that
// is no longer there.
void EndConnections()
{
    DIR* descriptors = opendir("/proc/self/fd");
    if (descriptors == nullptr)
        return;
    while (const dirent* entry = readdir(descriptors)) {
        const int fd = std::atoi(entry->d_name);
        struct stat status {};
        if (fd > STDERR_FILENO && fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode))
            shutdown(fd, SHUT_RDWR);
    }
    closedir(descriptors);
}

Deadline::Deadline(std::chrono::milliseconds limit, std::function<void()> expire, std::function<void()> stopped)
    : cancel_(eventfd(0, EFD_CLOEXEC))
{
    watch_ = std::thread([this, limit, expire = std::move(expire), stopped = std::move(stopped)] {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + limit;
        // Only looked at, not read: a signal that comes after the cancel stays
        // pending for the main thread.
        const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);
        pollfd ready[2] = {{static_cast<int>(cancel_), POLLIN, 0}, {signals, POLLIN, 0}};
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
    write(static_cast<int>(cancel_), &one, sizeof one);
    watch_.join();
    close(static_cast<int>(cancel_));
}
